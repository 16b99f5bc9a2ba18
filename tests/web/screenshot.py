#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Photographs the web page as headless Chromium shows it, in German: the
worksheet at the window's client size, beside docs/screenshot.png, and the
page as a phone's screen shows it on opening, at twice the scale, as a phone
draws it. Both are the page's own pictures in its manifest, for the browser's
dialog that installs it.

    tests/web/screenshot.py [wide.png [narrow.png]]
        (docs/screenshot-web.png and docs/screenshot-web-narrow.png)
"""

import base64
import os
import sys

# The modules beside this one, without leaving compiled copies in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


def painted(browser):
    """Takes the focus from the field the page starts in, whose selection and
    blinking caret the picture should not show, and waits for the first
    animation frame after: it has painted the results and the field."""
    browser.driver.execute_async_script("document.activeElement.blur(); requestAnimationFrame("
                                        "() => requestAnimationFrame(arguments[0]));")


def wide(server):
    """The worksheet alone, at its stored size."""
    with harness.Browser("de-DE") as browser:
        harness.load(browser, server.url)
        painted(browser)
        box = browser.script("""
            const box = document.querySelector('.formular').getBoundingClientRect();
            return {x: box.left + scrollX, y: box.top + scrollY,
                    width: box.width, height: box.height};""")
        if (round(box["width"]), round(box["height"])) != harness.WORKSHEET:
            raise SystemExit(f"the worksheet is {box['width']} x {box['height']}, "
                             f"not {harness.WORKSHEET[0]} x {harness.WORKSHEET[1]}")
        return browser.cdp("Page.captureScreenshot", format="png",
                           clip={**box, "scale": 1}, captureBeyondViewport=True)


def narrow(server):
    """The phone's whole screen, the worksheet in one column."""
    width, height = harness.PHONE
    with harness.Browser("de-DE") as browser:
        browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                    deviceScaleFactor=2, mobile=True)
        harness.load(browser, server.url)
        painted(browser)
        if browser.script("return document.documentElement.scrollWidth") > width:
            raise SystemExit(f"the page is wider than the phone's {width} pixels")
        return browser.cdp("Page.captureScreenshot", format="png")


def main():
    given = sys.argv[1:3]
    outs = given + [str(harness.ROOT / "docs" / name) for name in
                    ("screenshot-web.png", "screenshot-web-narrow.png")][len(given):]
    server = harness.Server(harness.site_folder())
    try:
        shots = [wide(server), narrow(server)]
    finally:
        server.stop()
    for out, shot in zip(outs, shots):
        with open(out, "wb") as file:
            file.write(base64.b64decode(shot["data"]))
        print(out)


if __name__ == "__main__":
    main()
