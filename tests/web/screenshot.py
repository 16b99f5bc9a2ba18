#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Photographs the web page's worksheet as headless Chromium shows it, in
German, at the window's client size, beside docs/screenshot.png:

    tests/web/screenshot.py [output.png]        (docs/screenshot-web.png)
"""

import base64
import os
import sys

# The modules beside this one, without leaving compiled copies in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else str(harness.ROOT / "docs" / "screenshot-web.png")
    server = harness.Server(harness.site_folder())
    try:
        with harness.Browser("de-DE") as browser:
            harness.load(browser, server.url)
            # The first animation frame after the results has painted them.
            browser.driver.execute_async_script("requestAnimationFrame(() => "
                                                "requestAnimationFrame(arguments[0]));")
            box = browser.script("""
                const box = document.querySelector('.formular').getBoundingClientRect();
                return {x: box.left + scrollX, y: box.top + scrollY,
                        width: box.width, height: box.height};""")
            if (round(box["width"]), round(box["height"])) != harness.WORKSHEET:
                raise SystemExit(f"the worksheet is {box['width']} x {box['height']}, "
                                 f"not {harness.WORKSHEET[0]} x {harness.WORKSHEET[1]}")
            shot = browser.cdp("Page.captureScreenshot", format="png",
                               clip={**box, "scale": 1}, captureBeyondViewport=True)
    finally:
        server.stop()
    with open(out, "wb") as file:
        file.write(base64.b64decode(shot["data"]))
    print(out)


if __name__ == "__main__":
    main()
