#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Lighthouse's scores for the web page, in its two profiles.

    bench/web/lighthouse.py [--runs N] [--compressed] [--keep DIR] [SITE]

Serves the site scripts/web builds (or SITE) with Python's http.server on
127.0.0.1 and runs Lighthouse on it with Debian's Chromium, headless: the
default profile, a mid-range phone on a slow 4G network and a CPU slowed
four times (simulated), and --preset=desktop. Prints, for each run, the four
category scores (performance, accessibility, best practices, SEO), the
metrics the performance score is made of, and the main thread's work by
kind, with the machine's load average at the start of the run.

Lighthouse's simulation takes the main thread's tasks as long as they took
here, four times longer for the phone: on a busy machine a task waits for a
core and its time grows, and with it the total blocking time. So each run
also gives the tasks from the first contentful paint on by the CPU time the
main thread spent in them (the trace's thread time, which waiting does not
count), and the total blocking time they would make at that length: the sum
of what each, times the profile's slowdown, lasts over 50 ms. That figure
is what an idle machine would show, near enough, and the performance score
follows with it in place of the measured one.

--compressed serves the .br and .gz copies beside the files with their
Content-Encoding, as a host set up as the README says does; by default the
files go as they are, as `python3 -m http.server` sends them.

Lighthouse comes from npm exactly as bench/web/npm/package-lock.json pins it
and all it needs, every file by its hash (12.x is the last line that runs on
Node 20), installed by `npm ci --ignore-scripts`, which runs no package's
scripts and checks the lock and every download on each run, into a folder of
its own outside the repository: ${XDG_CACHE_HOME:-~/.cache}/abstand/lighthouse.
It needs npm and Debian's chromium. On demand only: no test runs it.
"""

import argparse
import functools
import http.server
import json
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading

NPM = pathlib.Path(__file__).resolve().parent / "npm"
CHROMIUM = "/usr/bin/chromium"
ROOT = pathlib.Path(__file__).resolve().parents[2]
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]
METRICS = [
    ("first-contentful-paint", "FCP", "ms"),
    ("largest-contentful-paint", "LCP", "ms"),
    ("total-blocking-time", "TBT", "ms"),
    ("cumulative-layout-shift", "CLS", ""),
    ("speed-index", "SI", "ms"),
]


def install():
    """The pinned Lighthouse, installed as its lock says; gives its command line."""
    cache = pathlib.Path(os.environ.get("XDG_CACHE_HOME", pathlib.Path.home() / ".cache"))
    folder = cache / "abstand" / "lighthouse"
    cli = folder / "node_modules" / "lighthouse" / "cli" / "index.js"
    if not shutil.which("npm"):
        raise SystemExit("lighthouse.py needs npm (apt-get install npm) and chromium")
    folder.mkdir(parents=True, exist_ok=True)
    for name in ("package.json", "package-lock.json"):
        shutil.copyfile(NPM / name, folder / name)
    subprocess.run(["npm", "ci", "--prefix", str(folder), "--ignore-scripts", "--prefer-offline",
                    "--no-audit", "--no-fund"], check=True, stdout=subprocess.DEVNULL)
    if not os.access(CHROMIUM, os.X_OK):
        raise SystemExit("lighthouse.py needs Debian's chromium (apt-get install chromium)")
    return ["node", str(cli)]


class PlainHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def accepted_encodings(header):
    """The codings an Accept-Encoding header takes: those named without
    q=0 (a coding with q=0 is refused)."""
    accepted = set()
    for item in header.split(","):
        coding, *parameters = (part.strip() for part in item.split(";"))
        refused = any(p.replace(" ", "").lower() in ("q=0", "q=0.0", "q=0.00", "q=0.000")
                      for p in parameters)
        if coding and not refused:
            accepted.add(coding.lower())
    return accepted


class CompressedHandler(PlainHandler):
    """Sends FILE.br or FILE.gz for FILE where the browser takes that
    encoding, as nginx's brotli_static and gzip_static do."""

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                body = open(path + suffix, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Vary", "Accept-Encoding")
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.end_headers()
                return body
        return super().send_head()


def serve(folder, compressed):
    handler = functools.partial(CompressedHandler if compressed else PlainHandler,
                                directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run(command, url, preset, keep):
    """Lighthouse's report and the trace of the page's load. Headless
    Chromium now and then reports no paint at all on a busy machine: such a
    run is tried once more."""
    for attempt in (1, 2):
        report = pathlib.Path(tempfile.mkdtemp(prefix="abstand-lighthouse-")) / "report.json"
        profile = report.parent / "chromium"
        arguments = command + [
            url, "--output=json", f"--output-path={report}", "--quiet", "--save-assets",
            f"--chrome-flags=--headless=new --no-sandbox --user-data-dir={profile}",
        ]
        if preset:
            arguments.append(f"--preset={preset}")
        environment = dict(os.environ, CHROME_PATH=CHROMIUM)
        try:
            if subprocess.run(arguments, env=environment).returncode != 0:
                if attempt == 1:
                    print("(Lighthouse failed; once more)", file=sys.stderr)
                    continue
                raise SystemExit("Lighthouse failed twice")
            result = json.loads(report.read_text(encoding="utf-8"))
            trace = json.loads((report.parent / "report-0.trace.json").read_text(encoding="utf-8"))
            if keep:
                keep.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(report, keep / f"lighthouse-{preset or 'mobile'}.json")
            return result, trace
        finally:
            shutil.rmtree(report.parent, ignore_errors=True)


def cpu_tasks(trace):
    """The main thread's tasks from the first contentful paint on, as the
    CPU time each took in milliseconds."""
    events = trace["traceEvents"] if isinstance(trace, dict) else trace
    paint = next((e for e in events if e.get("name") == "firstContentfulPaint"), None)
    if paint is None:
        raise SystemExit("the trace holds no first contentful paint: the page painted nothing")
    thread = (paint["pid"], paint["tid"])
    return [e["tdur"] / 1000 for e in events
            if (e.get("pid"), e.get("tid")) == thread and e.get("ph") == "X"
            and e.get("name") in ("RunTask", "ThreadControllerImpl::RunTask")
            and e["ts"] >= paint["ts"] and "tdur" in e]


def metric_score(audit, value):
    """An audit's score for a value, on Lighthouse's log-normal curve: 0.5 at
    its median, 0.9 at its tenth percentile; rounded as Lighthouse rounds."""
    options = audit["scoringOptions"]
    if value <= 0:
        return 1.0
    # Lighthouse's constant: erfc^-1(1/5), which puts the tenth percentile at 0.9.
    standard = (math.log(value / options["median"]) * 0.9061938024368232
                / -math.log(options["p10"] / options["median"]))
    return round((1 - math.erf(standard)) / 2, 2)


def performance_with(result, audit_id, value):
    """The performance score with one metric's value replaced."""
    references = [r for r in result["categories"]["performance"]["auditRefs"] if r["weight"]]
    audits = result["audits"]
    total = sum(r["weight"] * (metric_score(audits[r["id"]], value) if r["id"] == audit_id
                               else audits[r["id"]]["score"]) for r in references)
    return total / sum(r["weight"] for r in references)


def show(name, result, trace, load):
    scores = "  ".join(f"{c} {result['categories'][c]['score']:.2f}" for c in CATEGORIES)
    print(f"{name:<8} {scores}   (load average {load:.1f})")
    audits = result["audits"]
    metrics = []
    for key, short, unit in METRICS:
        value = audits[key]["numericValue"]
        metrics.append(f"{short} {value:.0f} {unit}".rstrip() if unit else f"{short} {value:.3f}")
    print("         " + "  ".join(metrics))
    work = audits["mainthread-work-breakdown"]
    items = sorted(work["details"]["items"], key=lambda i: -i["duration"])
    print(f"         main thread {work['numericValue']:.0f} ms: "
          + ", ".join(f"{i['groupLabel']} {i['duration']:.0f}" for i in items))
    slowdown = result["configSettings"]["throttling"]["cpuSlowdownMultiplier"]
    tasks = cpu_tasks(trace)
    blocking = sum(max(0.0, slowdown * task - 50) for task in tasks)
    print(f"         by CPU time, from the first paint on: {len(tasks)} tasks, {sum(tasks):.0f} ms,"
          f" longest {max(tasks, default=0):.1f} ms; total blocking time at {slowdown:g}x"
          f" {blocking:.0f} ms, performance with it"
          f" {performance_with(result, 'total-blocking-time', blocking):.2f}")
    # The scripts' own share, which the page can change.
    boot = audits["bootup-time"]["details"]["items"]
    if boot:
        print("         scripts: " + ", ".join(
            f"{pathlib.PurePosixPath(i['url']).name or i['url']} {i['total']:.0f} "
            f"(run {i['scripting']:.0f}, parse {i['scriptParseCompile']:.0f})" for i in boot))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", nargs="?", type=pathlib.Path, default=ROOT / "build-web" / "site")
    parser.add_argument("--runs", type=int, default=1, help="runs of each profile")
    parser.add_argument("--compressed", action="store_true",
                        help="serve the .br and .gz copies with their Content-Encoding")
    parser.add_argument("--keep", type=pathlib.Path, help="a folder for the last JSON reports")
    args = parser.parse_args()
    if not (args.site / "index.html").is_file():
        raise SystemExit(f"no site at {args.site}: run scripts/web first")
    command = install()
    server = serve(args.site, args.compressed)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    try:
        for _ in range(args.runs):
            for name, preset in (("phone", None), ("desktop", "desktop")):
                load = os.getloadavg()[0]
                show(name, *run(command, url, preset, args.keep), load)
    finally:
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
