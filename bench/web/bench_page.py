#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page's weight and its time to a worksheet with results.

    bench/web/bench_page.py [RUNS]        (15 runs; the site of scripts/web)

Size: every file of the site, as a visitor transfers it: the files the first
visit's page loads itself (HTML, style sheet, script, WebAssembly, pictures,
manifest, icon), then the ones the service worker adds to its cache (the
whole site). The headline is the raw sum; the gzip and brotli sizes are those
of the compressed copies beside the files (FILE.gz, FILE.br), which a host
set up as the README says sends in their place; files without them (the
pictures) go as they are. Then index.html as the first visits received it,
its headers included, against the first window of a new connection.

Time: from navigationStart (the performance timeline's origin) to the mark
"abstand-ready", which the page sets in the first animation frame after it
has written the start-up results, so that frame paints them. Median,
quartiles and range of RUNS navigations in headless Chromium, served by
Python's http.server on 127.0.0.1: first visits (HTTP cache disabled, the
service worker and its cache cleared before each) and repeat visits (served
by the service worker). Also the first contentful paint of each first visit.
The floor, measured alike in the same run, is a bare page: one empty box of
the worksheet's size that sets the same mark in its first animation frame;
"ratio" is the page's median first visit over the floor's. The markup holds
the start-up results already, so that the first paint shows them; the second
ratio is that paint's median over the floor's.

A second floor, the markup floor, is what any page that shows the worksheet
pays before a script of its own runs: the site's own index.html, its style
sheet and pictures, without its script, setting the mark in its first
animation frame. The page's first visit against it is the cost of the
script and the core: fetching, compiling and starting them, and writing the
start-up results.
"""

import os
import pathlib
import re
import shutil
import tempfile
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The modules beside this one, without leaving compiled copies in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import harness  # noqa: E402

TIMES = """
const navigation = performance.getEntriesByType('navigation')[0];
const ready = performance.getEntriesByName('abstand-ready')[0];
const paint = performance.getEntriesByName('first-contentful-paint')[0];
const wasm = performance.getEntriesByType('resource').find(e => e.name.endsWith('.wasm'));
return {ready: ready ? ready.startTime : null, fcp: paint ? paint.startTime : null,
        sent: navigation.transferSize,
        dom: navigation.domContentLoadedEventEnd, wasm: wasm ? wasm.responseEnd : null,
        files: [navigation, ...performance.getEntriesByType('resource')]
          .map(e => new URL(e.name).pathname)};
"""


def wait_ready(browser):
    if not browser.driver.execute_async_script(harness.READY.replace(
            "window.abstandReady === true",
            "performance.getEntriesByName('abstand-ready').length > 0")):
        raise SystemExit("the page set no mark abstand-ready")


def summary(name, values):
    values = sorted(values)
    q = statistics.quantiles(values, n=4, method="inclusive") if len(values) > 1 else values * 3
    return (f"{name:<26} median {statistics.median(values):7.1f} ms   quartiles "
            f"{q[0]:6.1f} - {q[2]:6.1f}   range {values[0]:6.1f} - {values[-1]:6.1f}")


def kib(size):
    return f"{size / 1024:7.1f} KiB"


def sizes(folder, first_visit):
    files = sorted(p for p in folder.rglob("*") if p.is_file() and p.suffix not in (".gz", ".br"))
    rows = []
    for path in files:
        relative = "/" + path.relative_to(folder).as_posix()
        raw = path.stat().st_size
        sent = [path.with_name(path.name + suffix) for suffix in (".gz", ".br")]
        packed = [copy.stat().st_size if copy.is_file() else None for copy in sent]
        rows.append((relative, raw, *packed,
                     relative in first_visit or (relative == "/index.html" and "/" in first_visit)))
    print("Size (raw, gzip -9n, brotli; - = sent as it is), * = loaded by the page on the first"
          " visit itself:")
    for relative, raw, gz, br, first in rows:
        print(f"  {'*' if first else ' '} {relative:<34} {raw:9d} B "
              + " ".join(f"{size:9d} B" if size is not None else f"{'-':>11}" for size in (gz, br)))

    def total(selected, label, count):
        size = [sum(r[1] if r[i] is None else r[i] for r in selected) for i in (1, 2, 3)]
        print(f"  {label:<21} {kib(size[0])} raw  {kib(size[1])} gzip  {kib(size[2])} brotli"
              f"  ({len(selected)} files{count})")
    total([r for r in rows if r[4]], "first visit's page", "")
    total(rows, "whole site", ", the service worker's cache")


BARE_PAGE = """<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Abstand</title></head>
<body><div style="width: 783px; height: 569px; background: #efefef"></div>
<script>requestAnimationFrame(() => performance.mark("abstand-ready"));</script>
</body></html>
"""


def markup_floor(folder, into):
    """The site in folder as the markup floor, in the folder into: index.html
    without its script, and the mark in its first animation frame; the
    other files linked."""
    for path in folder.iterdir():
        if path.name != "index.html":
            (into / path.name).symlink_to(path.resolve())
    page = (folder / "index.html").read_text(encoding="utf-8")
    without = re.sub(r'<script type="module" src="[^"]*"></script>', "", page)
    if without == page:
        raise SystemExit(f"{folder}/index.html: no module script to leave out")
    (into / "index.html").write_text(without.replace(
        "</body>", '<script>requestAnimationFrame(() => performance.mark("abstand-ready"));</script>'
        "\n</body>"), encoding="utf-8")


def first_visit(browser, server):
    """One first visit: HTTP cache off, no service worker, no cache storage.
    Gives the ready mark's time, the first contentful paint's and the files
    the page loaded."""
    browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
    browser.driver.get("about:blank")
    browser.cdp("Storage.clearDataForOrigin", origin=server.url.rstrip("/"),
                storageTypes="service_workers,cache_storage")
    browser.driver.get(server.url)
    wait_ready(browser)
    times = browser.script(TIMES)
    return times, set(times["files"])


def repeat_visit(browser, server):
    """One visit served by the service worker that the last visit left."""
    browser.driver.get("about:blank")
    browser.driver.get(server.url)
    wait_ready(browser)
    if not browser.script("return !!navigator.serviceWorker.controller;"):
        raise SystemExit("the repeat visit was not served by the service worker")
    return browser.script(TIMES)["ready"]


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    folder = harness.site_folder()
    bare_folder = pathlib.Path(tempfile.mkdtemp(prefix="abstand-bare-"))
    markup_folder = pathlib.Path(tempfile.mkdtemp(prefix="abstand-markup-"))
    servers = []
    try:
        (bare_folder / "index.html").write_text(BARE_PAGE, encoding="utf-8")
        markup_floor(folder, markup_folder)
        server, bare_server, markup_server = servers = [
            harness.Server(f) for f in (folder, bare_folder, markup_folder)]
        with harness.Browser("de-DE") as browser:
            browser.cdp("Network.enable")
            # One unmeasured visit of each first: Chromium's own start. Then
            # the page and the floor alternately, so that a change of the
            # machine's load falls on both.
            first_visit(browser, server)
            first_visit(browser, bare_server)
            first_visit(browser, markup_server)
            visits, files, bare, markup = [], set(), [], []
            for _ in range(runs):
                times, loaded = first_visit(browser, server)
                visits.append(times)
                files |= loaded
                bare.append(first_visit(browser, bare_server)[0]["ready"])
                markup.append(first_visit(browser, markup_server)[0]["ready"])
            # The page registers its service worker on every visit.
            files.add("/sw.js")
            browser.cdp("Network.setCacheDisabled", cacheDisabled=False)
            first_visit(browser, server)
            browser.driver.execute_async_script(
                "navigator.serviceWorker.ready.then(() => arguments[0]());")
            repeat_visit(browser, server)
            repeat = [repeat_visit(browser, server) for _ in range(runs)]
    finally:
        for running in servers:
            running.stop()
        shutil.rmtree(bare_folder, ignore_errors=True)
        shutil.rmtree(markup_folder, ignore_errors=True)

    sizes(folder, files)
    # A new connection's first window: ten segments of 1460 bytes (RFC 6928),
    # the model of Lighthouse's simulation too. A first response that fits
    # arrives one round trip earlier.
    sent = statistics.median(times["sent"] for times in visits)
    print(f"  index.html as sent, headers included: {sent:.0f} B, "
          + ("within" if sent <= 14600 else "beyond") + " the first window of a new connection"
          " (14600 B), sent uncompressed")
    print(f"Time from navigationStart to the painted start-up results, {runs} runs "
          f"(load average {os.getloadavg()[0]:.1f}):")
    first = [times["ready"] for times in visits]
    print("  " + summary("first visit", first))
    # Where a first visit's time goes, each median on its own.
    for name, key in [("  DOMContentLoaded", "dom"), ("  wasm received", "wasm"),
                      ("  first contentful paint", "fcp")]:
        values = [times[key] for times in visits if times[key] is not None]
        if values:
            print("  " + summary(name, values))
    print("  " + summary("repeat visit (worker)", repeat))
    print("  " + summary("bare page (floor)", bare))
    print("  " + summary("markup floor", markup))
    print(f"  ratio first visit / bare page  {statistics.median(first) / statistics.median(bare):.2f}")
    print(f"  ratio first visit / markup floor  {statistics.median(first) / statistics.median(markup):.2f}"
          f"   (markup floor / bare page {statistics.median(markup) / statistics.median(bare):.2f})")
    paints = [times["fcp"] for times in visits if times["fcp"] is not None]
    if paints:
        print(f"  ratio first paint / bare page  "
              f"{statistics.median(paints) / statistics.median(bare):.2f}   (the start-up results"
              " are in the markup)")


if __name__ == "__main__":
    started = time.monotonic()
    main()
    print(f"({time.monotonic() - started:.0f} s)")
