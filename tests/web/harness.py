# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The site served on a free port and headless Chromium to look at it.

Shared by the browser tests, the comparison with the desktop and the
benchmark. The site is the folder scripts/web builds (build-web/site), or the
one ABSTAND_SITE names.

Run as a program, it serves the site for the tests written for Node.js
(tests/web/test_firefox.mjs) just as for these: it prints the site's address
and serves until its standard input closes.
"""

import contextlib
import functools
import http.server
import json
import os
import pathlib
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parents[2]

# What the page's tests in both browsers share (test_firefox.mjs reads it too).
EXPECTED = json.loads((ROOT / "tests" / "web" / "expected.json").read_text(encoding="utf-8"))
# The worksheet's client size, as the desktop's form stores it, and a phone's
# screen, in CSS pixels.
WORKSHEET = tuple(EXPECTED["screens"]["worksheet"])
PHONE = tuple(EXPECTED["screens"]["phone"])

INPUTS = EXPECTED["fields"]["inputs"]
LINE = EXPECTED["fields"]["line"]
# In the order the computation writes them.
RESULTS = EXPECTED["fields"]["results"]
# The line equation and the results, top to bottom, as tst_window.cpp lists them.
SHOWN = EXPECTED["fields"]["shown"]
FIELDS = INPUTS + LINE + RESULTS

# The caption of the worksheet's boxes on the desktop: the title of the
# program file, "abstand" (shell::ApplicationTitle).
CAPTION = EXPECTED["caption"]


def site_folder():
    folder = pathlib.Path(os.environ.get("ABSTAND_SITE", ROOT / "build-web" / "site"))
    if not (folder / "index.html").is_file():
        raise SystemExit(f"no site at {folder}: run scripts/web first")
    return folder


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".json": "application/json",
        ".svg": "image/svg+xml",
    }

    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every load reads the files anew unless the service worker answers.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class Server:
    """http.server on 127.0.0.1 (a secure context, so the service worker
    registers) in a thread of its own. stop() and start() again keep the
    port, so that the page's origin and its service worker stay the same.
    types: content types by file suffix, in place of the usual ones;
    headers: more headers for every answer."""

    def __init__(self, folder, types=None, headers=None):
        self.folder = str(folder)
        self.port = 0
        self.requests = []
        self.types = types or {}
        self.headers = headers or {}
        self._httpd = None
        self.start()

    def start(self):
        requests = self.requests
        types = self.types
        headers = self.headers

        class Handler(_QuietHandler):
            extensions_map = {**_QuietHandler.extensions_map, **types}

            def do_GET(self):
                requests.append(self.path)
                super().do_GET()

            def end_headers(self):
                for name, value in headers.items():
                    self.send_header(name, value)
                super().end_headers()

        handler = functools.partial(Handler, directory=self.folder)
        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self._httpd.daemon_threads = True
        self.port = self._httpd.server_address[1]
        threading.Thread(target=self._httpd.serve_forever, daemon=True).start()

    def stop(self):
        if self._httpd:
            self._httpd.shutdown()
            self._httpd.server_close()
            self._httpd = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"


CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--hide-scrollbars", "--force-device-scale-factor=1"]


class Browser:
    """One headless Chromium in the given language (de-DE gives the page
    the comma, en-US the point), with a profile of its own."""

    def __init__(self, language, size=(1000, 800)):
        self.profile = tempfile.mkdtemp(prefix="abstand-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + [f"--user-data-dir={self.profile}", f"--lang={language}",
                                      f"--window-size={size[0]},{size[1]}"]:
            options.add_argument(flag)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(600)

    def close(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def script(self, source, *args):
        return self.driver.execute_script(source, *args)

    def errors(self):
        """The console's errors since the last call (uncaught exceptions among them)."""
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]


# Resolves once the page has shown its start-up results: it sets
# window.abstandReady in the animation frame after writing them.
READY = """
const done = arguments[arguments.length - 1];
const started = performance.now();
(function poll() {
  if (window.abstandReady === true) { done(true); return; }
  if (performance.now() - started > 20000) { done(false); return; }
  setTimeout(poll, 10);
})();
"""


# A script function, solutionText(), that gives the section "Der Lösungsweg"
# as a screen reader reads it and a copy takes it (solution_text.js).
SOLUTION_TEXT = pathlib.Path(__file__).with_name("solution_text.js").read_text(encoding="utf-8")


def load(browser, url):
    browser.driver.get(url)
    if not browser.driver.execute_async_script(READY):
        raise AssertionError(f"the page at {url} showed no results within 20 s: "
                             + json.dumps(browser.errors()))


def texts(browser, names=FIELDS):
    return browser.script("return arguments[0].map(n => document.getElementById(n).value);",
                          list(names))


def wait_for(predicate, timeout=5.0, step=0.01):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


if __name__ == "__main__":
    server = Server(site_folder())
    print(server.url, flush=True)
    sys.stdin.read()
    server.stop()
