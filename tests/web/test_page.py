#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page in headless Chromium, driven as a user drives it: real key
events, mouse clicks, an input method's composition, the message boxes closed
by Enter, Esc and their close button, and a second visit without a network.

The rows follow the desktop's own tests (tests/tst_window.cpp,
tests/tst_floatedit.cpp): the page must behave as the window does. What it
shows is read from expected.json, which test_firefox.mjs holds the page in
Firefox to as well.

    tests/web/test_page.py [-v] [TestClass.test_name ...]
"""

import base64
import gzip
import html.parser
import json
import os
import re
import subprocess
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# The modules beside this one, without leaving compiled copies in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

EXPECTED = harness.EXPECTED
SAME_AS_A = EXPECTED["messages"]["same_as_a"]
OVERFLOW = EXPECTED["messages"]["overflow"]
CAPTION = harness.CAPTION

SHOWN = harness.SHOWN
START_INPUTS = EXPECTED["start"]["inputs"]
START_LINE = EXPECTED["start"]["shown"][:6]
START_EXACT = EXPECTED["start"]["exact"]

_server = None
_browsers = {}


def setUpModule():
    global _server
    _server = harness.Server(harness.site_folder())


def tearDownModule():
    for browser in _browsers.values():
        browser.close()
    _browsers.clear()
    if _server:
        _server.stop()


def browser_for(language):
    """One browser per language for the whole run; each test loads the page anew."""
    if language not in _browsers:
        _browsers[language] = harness.Browser(language)
    return _browsers[language]


def start_results(separator):
    """The results of the worked example, in the order of SHOWN."""
    return [text.replace(",", separator) for text in EXPECTED["start"]["shown"][6:]]


def contrast(first, second):
    """The contrast ratio of two sRGB colours [r, g, b] of 0 to 255, as WCAG
    defines it."""
    def luminance(rgb):
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
                  for c in (v / 255 for v in rgb)]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    darker, lighter = sorted([luminance(first), luminance(second)])
    return (lighter + 0.05) / (darker + 0.05)


def png_size(path):
    """A PNG file's width and height, from its header's first chunk."""
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG picture")
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def points(a, b, c):
    return list(zip(harness.INPUTS, a + b + c))


def typed(row):
    """The texts an expected.json row of OK clicks types, field by field."""
    return points(*row["points"]) if "points" in row else [tuple(t) for t in row["typed"]]


class PageTest(unittest.TestCase):
    language = "de-DE"

    def setUp(self):
        self.browser = browser_for(self.language)
        self.driver = self.browser.driver
        # The profile keeps the service worker between tests; each test
        # starts from a fresh load of the start-up worksheet.
        harness.load(self.browser, _server.url)
        self.browser.errors()

    def tearDown(self):
        errors = self.browser.errors()
        self.assertEqual(errors, [], "the page logged errors")

    # ---- what the user does ----

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def type_into(self, name, text):
        """Replaces a field's text as a user does: Tab into it, which selects
        it all, and type over it, every key through the field's filter."""
        field = self.element(name)
        self.browser.script("arguments[0].focus(); arguments[0].select();", field)
        if text == "":
            self.keys(Keys.BACKSPACE)
        else:
            self.keys(text)
        return field.get_attribute("value")

    def settle(self):
        """Lets the timers that follow a change or a click run."""
        self.driver.execute_async_script(
            "const done = arguments[0]; setTimeout(() => setTimeout(() => done(), 0), 20);")

    def open_box(self):
        return self.browser.script("""
            const dialog = document.querySelector('dialog.meldung');
            if (!dialog.open) return null;
            return {caption: dialog.querySelector('#meldung-titel').textContent,
                    text: dialog.querySelector('#meldung-text').textContent,
                    info: dialog.classList.contains('info'),
                    focus: document.activeElement.className,
                    buttons: [...dialog.querySelectorAll('.meldung-knoepfe button')]
                               .map(b => b.textContent)};""")

    def closed_count(self):
        """How many boxes have closed since the page loaded."""
        return self.browser.script("""
            const dialog = document.querySelector('dialog.meldung');
            if (window.testClosedBoxes === undefined) {
                window.testClosedBoxes = 0;
                dialog.addEventListener('close', () => { window.testClosedBoxes += 1; });
            }
            return window.testClosedBoxes;""")

    def close_boxes(self, how="enter"):
        """Reads every box as it opens and closes it; gives them in order."""
        shown = []
        while True:
            closed = self.closed_count()
            self.settle()
            box = self.open_box()
            if box is None:
                return shown
            shown.append(box)
            if how == "enter":
                self.keys(Keys.ENTER)
            elif how == "escape":
                self.keys(Keys.ESCAPE)
            else:
                self.driver.find_element(By.CSS_SELECTOR, "dialog.meldung .meldung-zu").click()
            self.assertTrue(harness.wait_for(lambda: self.closed_count() > closed, 2),
                            f"the box {box} stayed open after {how}")

    def texts(self, names=SHOWN):
        return harness.texts(self.browser, names)

    def beeps(self):
        return self.browser.script("return window.abstandBeeps;")

    def focused(self):
        return self.browser.script("""
            const f = document.activeElement;
            return [f.id, f.tagName === 'INPUT' && f.selectionStart === 0
                    && f.selectionEnd === f.value.length];""")

    def check_start_up(self, separator):
        """The worked example, as the window shows it after start-up."""
        self.assertEqual(self.texts(harness.INPUTS), START_INPUTS)
        self.assertEqual(self.texts(), START_LINE + start_results(separator))
        # The first field has the focus, its text selected; not the close
        # button, as in the window, where Enter would leave the page.
        self.assertEqual(self.focused(), ["FloatEdit_ax", True])
        exact = self.browser.script(
            "return arguments[0].map(n => document.getElementById(n).title.split('\\n').pop());",
            harness.RESULTS)
        self.assertEqual(exact, ["exakt: " + value for value in START_EXACT])
        self.assertIsNone(self.open_box())
        # The line that said the core was loading is gone.
        self.assertIsNone(self.browser.script("return document.getElementById('laden');"))

    def click_through(self, typed, shown, messages):
        """Types the texts, clicks OK, and checks the fields and the boxes."""
        boxes = []
        for name, text in typed:
            self.assertEqual(self.type_into(name, text), text, f"{name} refused part of {text!r}")
            boxes += self.close_boxes()
        self.element("Button_OK").click()
        boxes += self.close_boxes()
        self.assertEqual(self.texts(), shown)
        self.assertEqual([box["text"] for box in boxes], messages)
        for box in boxes:
            self.assertEqual(box["caption"], CAPTION)
            self.assertEqual(box["info"], box["text"] == SAME_AS_A)
            self.assertEqual(box["buttons"], ["OK"])

    def paste(self, name, text):
        """Puts the text into the field as a paste does, past the key filter."""
        self.browser.script("""
            const field = document.getElementById(arguments[0]);
            field.value = arguments[1];
            field.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', bubbles: true}));""",
                            name, text)

    def prepare(self, text, caret, selected):
        """FloatEdit_ax focused with the text set as pasted, the selection
        [caret, caret + selected), and no beeps counted."""
        field = self.element("FloatEdit_ax")
        self.browser.script("""
            const [field, text, start, end] = arguments;
            field.focus();
            field.value = text;
            field.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', bubbles: true}));
            field.setSelectionRange(start, end);
            window.abstandBeeps = 0;""", field, text, caret, caret + selected)
        return field


class StartUp(PageTest):
    def test_comma(self):
        self.check_start_up(",")

    def test_focus_elsewhere_stays(self):
        """What took the focus while the core loaded keeps it: the first
        field takes it only from the page's body."""
        added = self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source="""
            addEventListener('DOMContentLoaded', () => {
                const button = document.createElement('button');
                button.id = 'vorher';
                document.body.prepend(button);
                button.focus();
            });""")
        try:
            harness.load(self.browser, _server.url)
            self.assertEqual(self.focused(), ["vorher", False])
        finally:
            self.browser.cdp("Page.removeScriptToEvaluateOnNewDocument",
                             identifier=added["identifier"])


class StartUpPoint(PageTest):
    language = "en-US"

    def test_point(self):
        self.check_start_up(".")


class StartUpUnlisted(PageTest):
    """Languages that web/src/separators.json does not list: the separator is
    the one the browser's number format gives, through the core's rule, which
    keeps a comma and takes any other as the point."""

    rows = [("en-DE", ","), ("ar-EG", ".")]  # the format gives "," and "٫"

    def test_rows(self):
        for language, separator in self.rows:
            with self.subTest(language):
                self.browser = browser_for(language)
                self.driver = self.browser.driver
                harness.load(self.browser, _server.url)
                self.check_start_up(separator)
                self.assertEqual(self.browser.errors(), [])


class ListedSeparators(unittest.TestCase):
    def test_each_language_has_the_browsers_own_separator(self):
        """The page looks the common languages' separators up in
        separators.json rather than asking the browser's number format, which
        is slow the first time: each must be what the format gives, for a
        language the browser knows rather than its default."""
        listed = json.loads((harness.ROOT / "web" / "src" / "separators.json").read_text())
        browser = browser_for("de-DE")
        browser.driver.get("about:blank")
        found = browser.script("""
            return Object.fromEntries(arguments[0].map(tag => [tag,
                Intl.NumberFormat.supportedLocalesOf(tag).length > 0
                && new Intl.NumberFormat(tag).formatToParts(1.5)
                       .find(p => p.type === 'decimal').value]));""",
                               [tag for tags in listed.values() for tag in tags])
        for separator, tags in listed.items():
            for tag in tags:
                with self.subTest(tag):
                    self.assertEqual(found[tag], separator)


class CoreLoading(PageTest):
    def test_server_without_the_wasm_type(self):
        """The core's code compiles as it streams in when it comes as
        application/wasm; from a server that gives it another type, once all
        of it is there."""
        server = harness.Server(harness.site_folder(),
                                types={".wasm": "application/octet-stream"})
        try:
            harness.load(self.browser, server.url)
            self.check_start_up(",")
        finally:
            server.stop()

    def test_core_fetched_once_the_first_paint_is_shown(self):
        """The core's code is asked for only once the first contentful paint
        is on the screen, so that nothing of it competes with that paint on a
        slow line (Lighthouse then counts it against the largest paint). On a
        slow phone's processor (four times slower) that paint reaches the
        screen a frame or more after the frame that drew it began, as often
        as not: six first visits."""
        self.browser.cdp("Network.enable")
        self.browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
        self.browser.cdp("Emulation.setCPUThrottlingRate", rate=4)
        try:
            for _ in range(6):
                self.driver.get("about:blank")
                self.browser.cdp("Storage.clearDataForOrigin", origin=_server.url.rstrip("/"),
                                 storageTypes="service_workers,cache_storage")
                harness.load(self.browser, _server.url)
                paint, wasm = self.browser.script("""
                    return [performance.getEntriesByName('first-contentful-paint')[0].startTime,
                            performance.getEntriesByType('resource')
                                .find((entry) => entry.name.endsWith('.wasm')).startTime];""")
                self.assertGreaterEqual(wasm, paint)
        finally:
            self.browser.cdp("Emulation.setCPUThrottlingRate", rate=1)
            self.browser.cdp("Network.setCacheDisabled", cacheDisabled=False)
            self.browser.cdp("Network.disable")

    def test_core_loads_without_paint_timing(self):
        """A browser without the paint's entry, or without performance
        observers at all (a privacy setting can remove them), still loads
        the core, after the load."""
        for removal in ["delete window.PerformanceObserver;",
                        "Object.defineProperty(PerformanceObserver, 'supportedEntryTypes',"
                        " { value: [] });",
                        "const observe = PerformanceObserver.prototype.observe;"
                        " PerformanceObserver.prototype.observe = function (options) {"
                        " if (options.type !== 'paint') observe.call(this, options); };"]:
            with self.subTest(removal=removal):
                script = self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=removal)
                try:
                    harness.load(self.browser, _server.url)
                    self.check_start_up(",")
                finally:
                    self.browser.cdp("Page.removeScriptToEvaluateOnNewDocument",
                                     identifier=script["identifier"])

    def test_strict_content_policy(self):
        """The page makes no code from text: under a policy that lets scripts
        come from the site alone and allows compiling WebAssembly, but no
        eval, it starts, filters what is typed, computes and reports."""
        server = harness.Server(harness.site_folder(), headers={
            "Content-Security-Policy": "script-src 'self' 'wasm-unsafe-eval'"})
        try:
            harness.load(self.browser, server.url)
            self.check_start_up(",")
            self.assertEqual(self.type_into("FloatEdit_ax", "2x,5"), "2,5")
            self.element("Button_OK").click()
            self.assertEqual([box["text"] for box in self.close_boxes()], [])
            self.assertEqual(self.element("Edit_ax").get_attribute("value"), "2,5")
        finally:
            server.stop()


class _Values(html.parser.HTMLParser):
    """The value of each <input>, by id, the attributes of <main>, and the
    texts of the elements with role status outside it."""

    def __init__(self):
        super().__init__()
        self.values = {}
        self.main = None
        self.in_main = False
        self.statuses = []
        self.status = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "input":
            self.values[attrs["id"]] = attrs.get("value")
        elif tag == "main":
            self.main = attrs
            self.in_main = True
        elif attrs.get("role") == "status" and not self.in_main:
            self.status = []

    def handle_endtag(self, tag):
        if tag == "main":
            self.in_main = False
        elif self.status is not None and tag == "p":
            self.statuses.append("".join(self.status))
            self.status = None

    def handle_data(self, data):
        if self.status is not None:
            self.status.append(data)


class Site(unittest.TestCase):
    """The files scripts/web writes, as they lie."""

    def test_markup_holds_the_worked_example(self):
        """The first paint shows the worksheet as start-up fills it, before
        any script has run; the comma is the page's own language's."""
        parser = _Values()
        parser.feed((harness.site_folder() / "index.html").read_text(encoding="utf-8"))
        expected = dict(zip(harness.INPUTS, START_INPUTS))
        expected.update(zip(SHOWN, START_LINE + start_results(",")))
        self.assertEqual({name: parser.values.get(name) for name in expected}, expected)
        # Until the core is there, the fields take nothing that would be lost.
        self.assertIn("inert", parser.main)
        self.assertEqual(parser.main["aria-busy"], "true")
        # A status outside the inert worksheet says why, to a screen reader too.
        self.assertIn("Das Rechenwerk wird geladen …", parser.statuses)

    def manifest(self):
        folder = harness.site_folder()
        return json.loads((folder / "manifest.webmanifest").read_text(encoding="utf-8"))

    def test_manifest_icons(self):
        """An installed page takes icons of 192 and 512 pixels and a maskable
        one; each is a PNG of the size the manifest says."""
        folder = harness.site_folder()
        found = set()
        for icon in self.manifest()["icons"]:
            width, height = png_size(folder / icon["src"])
            self.assertEqual(f"{width}x{height}", icon["sizes"], icon["src"])
            found.add((icon["sizes"], icon.get("purpose", "any")))
        self.assertLessEqual({("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")},
                             found)

    def test_manifest_screenshots(self):
        """The install dialog shows one wide screenshot and one narrow one, a
        PNG each of the size the manifest says, across and upright, with a
        label; Chromium drops a picture whose sides lie outside 320 to
        3840 pixels or whose long side is more than 2.3 times its short one."""
        folder = harness.site_folder()
        manifest = self.manifest()
        shots = [(shot["form_factor"], shot) for shot in manifest["screenshots"]]
        self.assertEqual(sorted(form_factor for form_factor, _ in shots), ["narrow", "wide"])
        for form_factor, shot in shots:
            with self.subTest(form_factor):
                width, height = png_size(folder / shot["src"])
                self.assertEqual(f"{width}x{height}", shot["sizes"])
                self.assertEqual(shot["type"], "image/png")
                self.assertTrue(shot["label"])
                self.assertEqual(width > height, form_factor == "wide")
                self.assertTrue(320 <= min(width, height) and max(width, height) <= 3840)
                self.assertLessEqual(max(width, height), 2.3 * min(width, height))

    def test_service_worker_caches_every_file(self):
        """Every file of the site but the worker itself and the compressed
        copies is in one of the worker's lists, so that the page has it
        offline and a new build replaces it."""
        folder = harness.site_folder()
        worker = (folder / "sw.js").read_text(encoding="utf-8")
        for path in sorted(folder.rglob("*")):
            name = path.relative_to(folder).as_posix()
            if path.is_file() and path.suffix not in (".gz", ".br") and name != "sw.js":
                self.assertIn(json.dumps(name), worker)

    def test_compressed_copies(self):
        """Each text file and the core's code has a gzip and a brotli copy
        beside it, which a host sends in its place: each must be that file."""
        folder = harness.site_folder()
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".html", ".js", ".css", ".webmanifest", ".wasm"):
                continue
            with self.subTest(path.name):
                data = path.read_bytes()
                self.assertEqual(gzip.decompress(path.with_name(path.name + ".gz").read_bytes()),
                                 data)
                brotli = subprocess.run(["brotli", "-d", "-c", f"{path}.br"], check=True,
                                        capture_output=True)
                self.assertEqual(brotli.stdout, data)


class OkClick(PageTest):
    """tst_window.cpp okClick: typed texts, OK clicked, the fields and boxes
    (expected.json)."""

    def test_rows(self):
        for i, row in enumerate(EXPECTED["ok_click"]["rows"]):
            with self.subTest(row["name"]):
                if i > 0:
                    harness.load(self.browser, _server.url)
                self.click_through(typed(row), row["shown"], row["messages"])


class OkClickPoint(PageTest):
    language = "en-US"

    def test_decimal_points(self):
        self.click_through(points(["0", "0", "0"], ["1", "1", "1"], ["0.5", "0.5", "0.5"]),
                           ["0", "0", "0", "1", "1", "1", "3", "-3", "0.75", "1.5", "3", "0.5",
                            "0", "0"], [])

    def test_comma_under_point(self):
        self.click_through([("FloatEdit_cx", "2,5")], START_LINE + start_results("."),
                           ["'2,5' ist kein gültiger Fließkommawert."])


class OkByKey(PageTest):
    def test_keys(self):
        # WebDriver's RETURN is the main Enter key, its ENTER the keypad's.
        for name, key in [("Space", Keys.SPACE), ("Return", Keys.RETURN),
                          ("keypad Enter", Keys.ENTER)]:
            with self.subTest(name):
                harness.load(self.browser, _server.url)
                self.type_into("FloatEdit_ax", "5")
                self.browser.script("document.getElementById('Button_OK').focus();")
                self.keys(key)
                self.assertTrue(harness.wait_for(lambda: self.texts(["Edit_ax"]) == ["5"], 2))
                self.assertEqual(self.texts(["Edit_ux"]), ["-7"])


class RefusedTextIsSelected(PageTest):
    """After the box, the field with the refused text has the focus and its
    text selected, whatever had the focus before, whichever way the box closed."""

    rows = [
        ("point under comma", [("FloatEdit_by", "2.5")], "FloatEdit_by", "enter"),
        ("empty field", [("FloatEdit_cz", "")], "FloatEdit_cz", "escape"),
        ("first of two", [("FloatEdit_cx", "1.5"), ("FloatEdit_ay", "-")], "FloatEdit_ay",
         "close button"),
        ("beyond the double range", [("FloatEdit_bz", "1e400")], "FloatEdit_bz", "enter"),
    ]

    def test_rows(self):
        for name, typed, refused, how in self.rows:
            with self.subTest(name):
                harness.load(self.browser, _server.url)
                for field, text in typed:
                    self.type_into(field, text)
                self.close_boxes(how)
                self.browser.script("document.getElementById('BitBtn_Ende').focus();")
                self.element("Button_OK").click()
                self.assertNotEqual(self.close_boxes(how), [])
                self.assertEqual(self.focused(), [refused, True])


class ExactValues(PageTest):
    def test_typed_result_loses_its_exact_value(self):
        rmin = self.element("Edit_rmin")
        # The number is wider than its field: the tool tip shows it whole.
        self.assertEqual(rmin.get_attribute("title"), "0,953271028037383\nexakt: 102/107")
        rmin.click()
        self.browser.script("arguments[0].select();", rmin)
        self.keys("12")
        self.assertEqual(rmin.get_attribute("value"), "12")
        self.assertEqual(rmin.get_attribute("title"), "")
        self.element("Button_OK").click()
        self.close_boxes()
        self.assertEqual(rmin.get_attribute("value"), "0,953271028037383")
        self.assertEqual(rmin.get_attribute("title"), "0,953271028037383\nexakt: 102/107")

    def test_each_click_gives_its_own_exact_lines(self):
        """The exact line is the last click's, also where a field shows the
        same text as before."""
        rows = [
            (points(["4,7", "0,7", "1"], ["8", "0,5", "6"], ["-0,91", "1,04", "-7,5"]),
             {"Edit_rmin": "exakt: -17/10", "Edit_dmin": "exakt: 0", "Edit_Flaeche": "exakt: 0"}),
            (points(["0", "0", "0"], ["1", "0", "0"], ["0", "1", "0"]),
             {"Edit_dmin": "exakt: 1", "Edit_Flaeche": "exakt: 1/2"}),
            # dmin and the area read "1" and "0,5" again.
            ([("FloatEdit_cz", "1e-10")],
             {"Edit_dmin": "exakt: 1/10000000000 · √100000000000000000001",
              "Edit_Flaeche": "exakt: 1/20000000000 · √100000000000000000001"}),
        ]
        for typed, lines in rows:
            for name, text in typed:
                self.type_into(name, text)
            self.element("Button_OK").click()
            self.assertEqual(self.close_boxes(), [])
            self.assertEqual(self.browser.script(
                "return arguments[0].map(n => document.getElementById(n).title);", list(lines)),
                list(lines.values()))
        self.assertEqual(self.texts(["Edit_dmin", "Edit_Flaeche"]), ["1", "0,5"])

    def test_rmin_beyond_the_double_range(self):
        """rmin overflows at its store: the coefficients are written, the rest stay."""
        for name, text in points(["0", "0", "0"], ["5E-155", "0", "0"], ["-1E154", "0", "0"]):
            self.type_into(name, text)
        self.element("Button_OK").click()
        boxes = self.close_boxes()
        self.assertEqual([box["text"] for box in boxes], [OVERFLOW])
        self.assertEqual(self.texts(harness.RESULTS),
                         ["1E308", "1", "2,5E-309", "102", "107", "0,953271028037383",
                          "8,76164112139883", "45,3155602414888"])
        exact = self.browser.script(
            "return arguments[0].map(n => document.getElementById(n).title.split('\\n').pop());",
            harness.RESULTS)
        self.assertEqual(exact, ["exakt: ganze Zahl mit 309 Ziffern", "exakt: 1",
                                 "exakt: Bruch mit 1 Ziffer im Zähler und 309 im Nenner"]
                         + ["exakt: " + value for value in START_EXACT[3:]])


# How a field of the page carries out the core's key filter
# (numtext::FilterKey, whose rules tst_numtext.cpp tests): which keys and
# commits reach it, and as what; where the page puts the core's edit, and the
# caret after it; the beeps. Each row: the field's text before, "|" marking
# the caret or "[...]" the selection; the stroke; the text after, marked the
# same way; the beeps. The rows of real keys are expected.json's, which
# test_firefox.mjs types in Firefox too: there a stroke is ("keys", [key,
# ...]), each a character, a key's name (KEY_NAMES) or a chord joined by "+".
# The rows below add what only the DevTools protocol types: ("key", text) for
# one key that types a whole text (ChromeDriver types only single BMP
# characters), or ("commit", text) for an input method's commit.
KEY_NAMES = {"Backspace": Keys.BACKSPACE, "Delete": Keys.DELETE, "ArrowLeft": Keys.LEFT,
             "Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "NumpadDecimal": Keys.DECIMAL,
             "Control": Keys.CONTROL, "Shift": Keys.SHIFT, "Insert": Keys.INSERT}
KEY_FILTER = [(name, before, ("keys", keys), after, beeps)
              for group in EXPECTED["key_filter"]["groups"]
              for name, before, keys, after, beeps in group["rows"]] + [
    ("control character", "12|", ("key", "\x16"), "12|", 1),
    # Every code point that reaches the field, by whatever path, is one
    # decision; the accepted ones go in one after another as if typed.
    ("two letters in one key", "12|", ("key", "ab"), "12|", 2),
    ("two digits in one key", "5|", ("key", "12"), "512|", 0),
    ("emoji key", "12|", ("key", "😀"), "12|", 1),
    ("compose acute and e", "12|", ("commit", "é"), "12|", 1),
    ("mathematical digit one", "12|", ("commit", "𝟏"), "12|", 1),
    ("committed emoji and letter", "12|", ("commit", "😀x"), "12|", 2),
    ("committed digits around a letter", "|", ("commit", "1x2"), "12|", 1),
    ("committed number", "|", ("commit", "-1,5e-3"), "-1,5e-3|", 0),
    ("committed second mark", "1|", ("commit", ",."), "1,|", 1),
    ("commit replaces selection", "[123]", ("commit", "7"), "7|", 0),
]


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def unmarked(marked):
    """The text of a KEY_FILTER row's field and its selection [start, end),
    counted in UTF-16 units as the field counts them."""
    if "|" in marked:
        before, after = marked.split("|")
        return before + after, utf16_length(before), utf16_length(before)
    before, rest = marked.split("[")
    selected, after = rest.split("]")
    return before + selected + after, utf16_length(before), utf16_length(before + selected)


class KeyFilter(PageTest):
    """The core's key filter carried out in a field of the worksheet."""

    def stroke(self, stroke):
        if isinstance(stroke, tuple) and stroke[0] == "key":
            # One key press that types the whole text.
            self.browser.cdp("Input.dispatchKeyEvent", type="keyDown", text=stroke[1],
                             unmodifiedText=stroke[1])
            self.browser.cdp("Input.dispatchKeyEvent", type="keyUp")
        elif isinstance(stroke, tuple) and stroke[0] == "commit":
            # An input method's commit without a composition shown before it.
            self.browser.cdp("Input.insertText", text=stroke[1])
        else:
            for key in stroke[1]:
                *held, last = key.split("+") if len(key) > 1 else [key]
                chain = ActionChains(self.driver)
                for name in held:
                    chain.key_down(KEY_NAMES[name])
                chain.send_keys(KEY_NAMES.get(last, last))
                for name in reversed(held):
                    chain.key_up(KEY_NAMES[name])
                chain.perform()

    def test_rows(self):
        for name, before, stroke, after, beeps in KEY_FILTER:
            with self.subTest(name):
                text, start, end = unmarked(before)
                field = self.prepare(text, start, end - start)
                self.assertEqual(self.close_boxes(), [])
                self.stroke(stroke)
                self.settle()
                shown = self.browser.script(
                    "const f = arguments[0]; return [f.value, f.selectionStart, f.selectionEnd];",
                    field)
                self.assertEqual((*shown, self.beeps()), (*unmarked(after), beeps))
                self.assertIsNone(self.open_box())

    def test_keypad_decimal_key(self):
        """The keypad's decimal key types the regional separator (a comma here)."""
        for name, text, expected, beeps in [("after a digit", "1", "1,", 0),
                                            ("after a mark", "1.5", "1.5", 1),
                                            ("into an empty field", "", "", 1)]:
            with self.subTest(name):
                field = self.prepare(text, len(text), 0)
                self.keys(Keys.DECIMAL)
                self.assertEqual((field.get_attribute("value"), self.beeps()), (expected, beeps))

    def test_main_period_key(self):
        field = self.prepare("1", 1, 0)
        self.keys(".")
        self.assertEqual((field.get_attribute("value"), self.beeps()), ("1.", 0))

    def test_tab_selects_all_then_typing_replaces(self):
        """Tab into a field selects its text, so the next key replaces it; a
        click places the caret instead."""
        self.prepare("12", 0, 0)
        self.keys(Keys.TAB, "7")
        self.assertEqual(self.texts(["FloatEdit_ay"]), ["7"])
        field = self.element("FloatEdit_az")
        ActionChains(self.driver).move_to_element_with_offset(field, 0, 0).click().perform()
        self.assertEqual(self.browser.script(
            "const f = arguments[0]; return f.selectionEnd - f.selectionStart;", field), 0)


class KeyFilterPoint(PageTest):
    language = "en-US"

    def test_keypad_decimal_key(self):
        field = self.prepare("1", 1, 0)
        self.keys(Keys.DECIMAL)
        self.assertEqual((field.get_attribute("value"), self.beeps()), ("1.", 0))


class Composition(PageTest):
    """An input method's composition shows in the field while it lasts; what
    it commits goes through the filter, over the selection it began on."""

    rows = [
        ("digits around a letter", "", 0, 0, "1x2", "12", 1),
        ("over a selection", "123", 0, 3, "7", "7", 0),
        ("refused over a selection", "123", 0, 3, "é", "123", 1),
        ("a sign that replaces a sign", "+2", 0, 0, "-", "-2", 0),
        ("second mark", "1", 1, 0, ",.", "1,", 1),
    ]

    def test_rows(self):
        for name, text, caret, selected, composed, expected, beeps in self.rows:
            with self.subTest(name):
                field = self.prepare(text, caret, selected)
                self.browser.cdp("Input.imeSetComposition", text=composed,
                                 selectionStart=len(composed), selectionEnd=len(composed))
                # The preedit shows while composing.
                self.assertIn(composed, field.get_attribute("value"))
                self.browser.cdp("Input.insertText", text=composed)
                self.settle()
                self.assertEqual((field.get_attribute("value"), self.beeps()), (expected, beeps))


class Paste(PageTest):
    def test_pasted_text_is_not_filtered(self):
        """What the browser pastes goes in as it is, as on the desktop; the
        click then names it."""
        # The clipboard filled by the browser's own copy, from a scratch field.
        self.browser.script("""
            const scratch = document.createElement('textarea');
            scratch.id = 'scratch';
            scratch.value = '2.5x';
            document.body.append(scratch);
            scratch.focus();
            scratch.select();""")
        self.browser.cdp("Input.dispatchKeyEvent", type="rawKeyDown", commands=["copy"])
        self.browser.script("document.getElementById('scratch').remove();")
        field = self.prepare("7", 0, 1)
        self.browser.cdp("Input.dispatchKeyEvent", type="rawKeyDown", commands=["paste"])
        self.settle()
        self.assertEqual((field.get_attribute("value"), self.beeps()), ("2.5x", 0))
        self.element("Button_OK").click()
        boxes = self.close_boxes()
        self.assertEqual([box["text"] for box in boxes],
                         ["'2.5x' ist kein gültiger Fließkommawert."])


class Boxes(PageTest):
    def test_focus_ring_in_both_schemes(self):
        """The focus ring of each of the box's buttons stands out at least
        3:1 against the button's face and against what lies around it, in
        the light and the dark scheme."""
        try:
            for scheme in ["light", "dark"]:
                self.browser.cdp("Emulation.setEmulatedMedia", features=[
                    {"name": "prefers-color-scheme", "value": scheme}])
                harness.load(self.browser, _server.url)
                self.paste("FloatEdit_ax", "y")
                self.element("Button_OK").click()
                self.settle()
                # To the close button and back to OK, as the keyboard goes.
                for shift in [True, False]:
                    chain = ActionChains(self.driver)
                    if shift:
                        chain.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
                    else:
                        chain.send_keys(Keys.TAB)
                    chain.perform()
                    # Each colour as the canvas paints it, whatever CSS form
                    # the browser gives it in.
                    name, ring, face, around = self.browser.script("""
                        const paint = document.createElement('canvas').getContext('2d',
                            {willReadFrequently: true});
                        const rgb = (colour) => {
                            paint.clearRect(0, 0, 1, 1);
                            paint.fillStyle = colour;
                            paint.fillRect(0, 0, 1, 1);
                            const [r, g, b, a] = paint.getImageData(0, 0, 1, 1).data;
                            return a === 0 ? null : [r, g, b];
                        };
                        const button = document.activeElement;
                        let outer = button.parentElement;
                        while (!rgb(getComputedStyle(outer).backgroundColor))
                            outer = outer.parentElement;
                        return [button.className, rgb(getComputedStyle(button).outlineColor),
                                rgb(getComputedStyle(button).backgroundColor),
                                rgb(getComputedStyle(outer).backgroundColor)];""")
                    for against in [face, around]:
                        if against is None:
                            continue
                        with self.subTest(scheme=scheme, button=name, against=against):
                            self.assertGreaterEqual(contrast(ring, against), 3)
                self.close_boxes()
        finally:
            self.browser.cdp("Emulation.setEmulatedMedia", features=[])

    def test_each_way_closes_the_box(self):
        """Enter, Esc and the close button each close the box; while it is
        open the worksheet takes no keys."""
        for how in ["enter", "escape", "close button"]:
            with self.subTest(how):
                harness.load(self.browser, _server.url)
                for name, text in points(["1", "2", "3"], ["1", "2", "3"], ["0", "0", "0"]):
                    self.type_into(name, text)
                self.element("Button_OK").click()
                self.settle()
                box = self.open_box()
                self.assertEqual((box["caption"], box["text"], box["info"]),
                                 (CAPTION, SAME_AS_A, True))
                # The box has the focus, on its OK button.
                self.assertEqual(box["focus"], "meldung-ok")
                self.assertEqual(len(self.close_boxes(how)), 1)
                self.assertIsNone(self.open_box())

    def test_long_text_is_shortened_in_its_middle(self):
        digits = "1234567890" * 60 + "x"
        self.paste("FloatEdit_cx", digits)
        self.element("Button_OK").click()
        [box] = self.close_boxes()
        text = box["text"]
        self.assertIn("…", text)
        head, _, tail = text.partition("…")
        self.assertTrue(head.startswith("'123456789"))
        self.assertTrue(tail.endswith("890x' ist kein gültiger Fließkommawert."))
        self.assertLess(len(text), len(digits))


class Installing(PageTest):
    def test_manifest_read_whole(self):
        """Chromium takes every member of the manifest (a member it cannot
        read, it drops with a note) and finds nothing that keeps the page from
        being installed; the page is known by its own id, which the folder it
        is served from does not change."""
        manifest = self.browser.cdp("Page.getAppManifest")
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(self.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"],
                         [])
        self.assertEqual(self.browser.cdp("Page.getAppId")["appId"], _server.url + "abstand/")


class Offline(PageTest):
    def test_second_visit_without_network(self):
        """Once visited, the page comes from its service worker: with the
        server stopped and the network off it loads and computes."""
        ready = self.driver.execute_async_script("""
            const done = arguments[0];
            navigator.serviceWorker.ready.then(() => done(true), () => done(false));
            setTimeout(() => done(false), 15000);""")
        self.assertTrue(ready, "no service worker became active")
        self.browser.cdp("Network.enable")
        self.browser.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
        _server.stop()
        try:
            harness.load(self.browser, _server.url)
            self.assertEqual(self.texts(), START_LINE + start_results(","))
            for name, text in points(["0", "0", "0"], ["1", "1", "1"], ["2", "2", "2"]):
                self.type_into(name, text)
            self.element("Button_OK").click()
            self.assertEqual(self.close_boxes(), [])
            self.assertEqual(self.texts(), ["0", "0", "0", "1", "1", "1", "3", "-12", "12", "6",
                                            "3", "2", "0", "0"])
        finally:
            self.browser.cdp("Network.emulateNetworkConditions", offline=False, latency=0,
                             downloadThroughput=-1, uploadThroughput=-1)
            _server.start()


# The worksheet's fields and buttons as one reads the page: the points row by
# row, OK, the results as their group reads, dmin, the area, the close button.
READING_ORDER = (harness.INPUTS + ["Button_OK"] + harness.LINE
                 + ["Edit_rquadrat", "Edit_r", "Edit_konst", "Edit_Zaehler", "Edit_Nenner",
                    "Edit_rmin", "Edit_dmin", "Edit_Flaeche", "BitBtn_Ende",
                    "Loesungsweg_anzeigen"])
# The phone the page is tried on, and the stored width.
PHONE = harness.PHONE
STORED = harness.WORKSHEET


class Reading(PageTest):
    def test_document_and_tab_order(self):
        """The markup holds the fields in reading order, each in the group
        that frames it, with no tabindex above 0; Tab goes the same way, and
        every stop shows a focus ring at least two pixels wide."""
        order = self.browser.script("""
            return [...document.querySelectorAll('input, button, [tabindex]')]
                .filter(e => !e.closest('dialog, [hidden]'))
                .map(e => [e.id, e.tabIndex, e.closest('[role=group]')?.id ?? '']);""")
        self.assertEqual([row[0] for row in order], READING_ORDER)
        self.assertEqual([row[0] for row in order if row[1] > 0], [])
        groups = {name: group for name, _, group in order}
        for name in READING_ORDER:
            with self.subTest(name):
                expected = ("GroupBox_Eingaben" if name in harness.INPUTS + ["Button_OK"]
                            else "" if name in ["BitBtn_Ende", "Loesungsweg_anzeigen"]
                            else "GroupBox_Ergebnisse")
                self.assertEqual(groups[name], expected)
        stops = []
        for _ in READING_ORDER[1:]:
            self.keys(Keys.TAB)
            stops.append(self.browser.script("""
                const f = document.activeElement, style = getComputedStyle(f);
                return [f.id, style.outlineStyle, parseFloat(style.outlineWidth)];"""))
        self.assertEqual([stop[0] for stop in stops], READING_ORDER[1:])
        for name, style, width in stops:
            self.assertEqual((name, style), (name, "solid"))
            self.assertGreaterEqual(width, 2, name)


class Announcements(PageTest):
    """After OK the status line tells a screen reader the results; a message's
    box says itself, named by its kind and described by its text as shown,
    and the status line, which said the results of an OK before, is empty.
    Texts longer than 1000 characters are pasted."""

    rows = [
        ("results", [], "Der kürzeste Abstand dmin ist 8,76164112139883, die Fläche des "
                        "Dreiecks ABC ist 45,3155602414888.", None),
        ("A equals B", points(["1", "2", "3"], ["1", "2", "3"], ["0", "0", "0"]),
         "", ("Hinweis: abstand", SAME_AS_A)),
        ("unreadable bx", [("FloatEdit_bx", "2.5")],
         "", ("Fehler: abstand", "'2.5' ist kein gültiger Fließkommawert.")),
        # Shortened on the screen, and for the screen reader alike.
        ("long ax", [("FloatEdit_ax", "x" * 100000)],
         "", ("Fehler: abstand",
              "'" + "x" * 45 + "…" + "x" * 45 + "' ist kein gültiger Fließkommawert.")),
    ]

    def dialog(self):
        """The open box's accessible name and description, as the browser
        gives them to assistive technology."""
        for node in self.browser.cdp("Accessibility.getFullAXTree")["nodes"]:
            if node.get("role", {}).get("value") == "dialog" and not node.get("ignored"):
                return (node.get("name", {}).get("value"),
                        node.get("description", {}).get("value"))
        return None

    def test_rows(self):
        for name, typed, said, box in self.rows:
            with self.subTest(name):
                harness.load(self.browser, _server.url)
                self.element("Button_OK").click()
                for field, text in typed:
                    if len(text) > 1000:
                        self.paste(field, text)
                    else:
                        self.type_into(field, text)
                self.element("Button_OK").click()
                self.settle()
                self.assertEqual(self.dialog(), box)
                if box:
                    self.assertEqual(self.open_box()["text"], box[1])
                self.close_boxes()
                self.assertTrue(harness.wait_for(lambda: self.browser.script(
                    "return document.getElementById('ansage').textContent;") == said, 2),
                    self.browser.script("return document.getElementById('ansage').textContent;"))
                self.assertEqual(self.browser.script(
                    "return document.getElementById('ansage').getAttribute('role');"), "status")


class Leaving(unittest.TestCase):
    """The close button and Alt+S leave the page at once while nothing was
    changed; once a field was, leaving asks first through the browser's own
    prompt, which a page asks for by cancelling beforeunload. (Headless
    Chromium under WebDriver leaves without showing that prompt, so the
    rows read whether the page asks for it; "stay" stands in for the user
    who answers it by staying: going back announces leaving as the browser
    does before it asks, and goes nowhere. The page must then stay, neither
    asking again nor leaving another way.)"""

    rows = [
        ("close button unchanged", None, "button"),
        ("Alt+S unchanged", None, "alt+s"),
        ("after typing a coordinate", "FloatEdit_ay", None),
        ("after typing into a result", "Edit_dmin", None),
        ("staying when asked", "FloatEdit_ay", "stay"),
    ]

    def test_rows(self):
        with harness.Browser("de-DE") as browser:
            driver = browser.driver
            for name, changed, how in self.rows:
                with self.subTest(name):
                    # A page with one before it in the history, which
                    # window.close() leaves open.
                    driver.get(_server.url + "?vorher")
                    harness.load(browser, _server.url)
                    if changed:
                        driver.find_element(By.ID, changed).click()
                        ActionChains(driver).send_keys(Keys.END, "5").perform()
                    asks = browser.script("""
                        const leaving = new Event('beforeunload', {cancelable: true});
                        dispatchEvent(leaving);
                        return leaving.defaultPrevented;""")
                    self.assertEqual(asks, changed is not None)
                    if how == "stay":
                        browser.script("""
                            window.testBacks = 0;
                            history.back = () => {
                                window.testBacks += 1;
                                dispatchEvent(new Event('beforeunload', {cancelable: true}));
                            };""")
                        driver.find_element(By.ID, "BitBtn_Ende").click()
                        harness.wait_for(lambda: False, 1)
                        self.assertEqual(driver.current_url, _server.url)
                        self.assertEqual(browser.script("return window.testBacks;"), 1)
                        continue
                    if how == "button":
                        driver.find_element(By.ID, "BitBtn_Ende").click()
                    elif how:
                        ActionChains(driver).key_down(Keys.ALT).send_keys("s").key_up(
                            Keys.ALT).perform()
                    if how:
                        self.assertTrue(harness.wait_for(
                            lambda: driver.current_url != _server.url, 3), "the page stayed")


class Phone(unittest.TestCase):
    """A phone's screen: the worksheet in one column, every result within
    the screen's width and nothing to scroll sideways, targets at least
    44 pixels high, and a tap on a result shows its exact value."""

    @classmethod
    def setUpClass(cls):
        cls.browser = harness.Browser("de-DE")
        width, height = PHONE
        cls.browser.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                        deviceScaleFactor=2, mobile=True)
        cls.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        harness.load(cls.browser, _server.url)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def tap(self, x, y):
        self.browser.cdp("Input.dispatchTouchEvent", type="touchStart",
                         touchPoints=[{"x": x, "y": y}])
        self.browser.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def test_fraction_centred(self):
        """rmin's numerator, bar and denominator share one centre, as in the
        stored layout."""
        centres = self.browser.script("""
            return arguments[0].map(n => {
                const box = document.getElementById(n).getBoundingClientRect();
                return box.left + box.width / 2;
            });""", ["Edit_Zaehler", "Panel_Bruchstrich", "Edit_Nenner"])
        self.assertLessEqual(max(centres) - min(centres), 1, centres)

    def test_ok_brings_the_results_into_sight(self):
        """The results lie below the screen's edge at the top of the page: a
        tap on OK scrolls dmin and the area into sight."""
        harness.load(self.browser, _server.url)
        x, y, below = self.browser.script("""
            const box = document.getElementById('Button_OK').getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2,
                    document.getElementById('Edit_Flaeche').getBoundingClientRect().bottom
                        > innerHeight];""")
        self.assertTrue(below, "the area is in sight before OK: the test shows nothing")
        self.tap(x, y)
        self.assertTrue(harness.wait_for(lambda: self.browser.script("""
            return arguments[0].every(n => {
                const box = document.getElementById(n).getBoundingClientRect();
                return box.top >= 0 && box.bottom <= innerHeight;
            });""", ["Edit_dmin", "Edit_Flaeche"]), 2))

    def test_one_column(self):
        layout = self.browser.script("""
            const box = n => document.getElementById(n).getBoundingClientRect();
            return {scroll: document.documentElement.scrollWidth, width: innerWidth,
                    fields: arguments[0].map(n => [n, box(n).left, box(n).right, box(n).height]),
                    buttons: ['Button_OK', 'BitBtn_Ende'].map(n => [n, box(n).height])};""",
                                     harness.FIELDS)
        self.assertLessEqual(layout["scroll"], layout["width"])
        for name, left, right, height in layout["fields"]:
            with self.subTest(name):
                self.assertGreaterEqual(left, 0)
                self.assertLessEqual(right, PHONE[0])
                self.assertGreaterEqual(height, 44)
        for name, height in layout["buttons"]:
            self.assertGreaterEqual(height, 44, name)

    def test_tap_shows_the_exact_value(self):
        """Each tap shows the tapped result's own, within the screen."""
        for name, exact in [("Edit_dmin", "exakt: 37/107 · √642"),
                            ("Edit_Flaeche", "exakt: 37/2 · √6")]:
            with self.subTest(name):
                x, y = self.browser.script("""
                    const f = document.getElementById(arguments[0]);
                    f.scrollIntoView({block: 'center'});
                    const box = f.getBoundingClientRect();
                    return [box.left + box.width / 2, box.top + box.height / 2];""", name)
                self.tap(x, y)
                tip = self.browser.script("""
                    const tip = document.querySelector('.hinweisfenster');
                    const box = tip.getBoundingClientRect();
                    return [tip.hidden, tip.textContent.split('\\n').pop(), box.left, box.right];""")
                self.assertEqual(tip[:2], [False, exact])
                self.assertGreaterEqual(tip[2], 0)
                self.assertLessEqual(tip[3], PHONE[0])


class TextSpacing(PageTest):
    """Text grown by wider spacing or a larger font leaves the stored layout
    for the one column, where no text is cut off."""

    rows = [
        ("text spacing", "* { line-height: 1.5 !important; letter-spacing: 0.12em !important;"
                         " word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }"),
        ("20 pixel text", ".formular * { font-size: 20px !important; }"),
    ]

    def test_rows(self):
        self.browser.cdp("Emulation.setDeviceMetricsOverride", width=STORED[0], height=STORED[1],
                         deviceScaleFactor=1, mobile=False)
        try:
            for name, css in self.rows:
                with self.subTest(name):
                    harness.load(self.browser, _server.url)
                    self.assertFalse(self.flowing())
                    self.browser.script("""
                        const style = document.createElement('style');
                        style.textContent = arguments[0];
                        document.head.append(style);""", css)
                    self.assertTrue(harness.wait_for(self.flowing, 2))
                    cut = self.browser.script("""
                        return [...document.querySelectorAll('.beschriftung:not([role=img])')]
                            .filter(label => {
                                const outer = label.getBoundingClientRect();
                                const inner = label.firstElementChild.getBoundingClientRect();
                                return inner.left < outer.left - 1 || inner.right > outer.right + 1
                                    || inner.right > innerWidth;
                            }).map(label => label.id);""")
                    self.assertEqual(cut, [])
        finally:
            self.browser.cdp("Emulation.clearDeviceMetricsOverride")

    def flowing(self):
        return self.browser.script(
            "return document.querySelector('.formular').classList.contains('fliessend');")


class Solution(PageTest):
    """The section "Der Lösungsweg" below the worksheet: its button shows and
    hides it; it reads as the core's plain text (tests/web/compare.py holds it
    to the desktop's on the seeded cases), its fractions set over a bar and its
    roots under one; it is written when it opens and on each OK while it is
    open; its button "Kopieren" and a copy by selection give its plain text;
    on paper it follows the worksheet, and no button is printed."""

    def solution(self):
        return self.browser.script(harness.SOLUTION_TEXT + "return solutionText();").split("\n")

    def state(self):
        opener = self.element("Loesungsweg_anzeigen")
        return [self.element("loesungsweg").is_displayed(), opener.get_attribute("aria-expanded"),
                opener.text, self.focused()[0]]

    def copied(self, copy):
        """What the clipboard holds after copy(), pasted into a scratch field."""
        copy()
        self.settle()
        self.browser.script("""
            const scratch = document.createElement('textarea');
            scratch.id = 'scratch';
            document.body.append(scratch);
            scratch.focus();""")
        self.browser.cdp("Input.dispatchKeyEvent", type="rawKeyDown", commands=["paste"])
        return self.browser.script("""
            const scratch = document.getElementById('scratch');
            scratch.remove();
            return scratch.value;""")

    def test_button_shows_and_hides_it(self):
        opener = self.element("Loesungsweg_anzeigen")
        self.assertEqual(opener.get_attribute("aria-controls"), "loesungsweg")
        self.assertEqual(self.state(), [False, "false", "Lösungsweg anzeigen", "FloatEdit_ax"])
        # Not written before it is first opened.
        self.assertEqual(self.solution(), ["Der Lösungsweg", ""])
        opener.click()
        # A screen reader goes on from the section's heading.
        self.assertEqual(self.state(), [True, "true", "Lösungsweg ausblenden", "loesungsweg-titel"])
        lines = self.solution()
        self.assertEqual(lines[:3], ["Lösungsweg: A(3 | -4 | 1), B(-2 | 5 | 2), C(1 | 7 | -6)", "",
                                     "1. Die Punkte und die Gerade g"])
        for line in ["rmin = 102/107 ≈ 0,953271028037383",
                     "dmin = √f(rmin) = 37/107 · √642 ≈ 8,76164112139883",
                     "F = 1/2 · √107 · 37/107 · √642 = 37/2 · √6 ≈ 45,3155602414888"]:
            self.assertIn(line, lines)
        # The numerator over its bar and the denominator, the radicand under
        # its bar.
        self.assertEqual(self.browser.script("""
            const fraction = document.querySelector('#loesungsweg .bruch > [data-zaehler="102"]');
            const [over, under] = ['::before', '::after'].map(p => getComputedStyle(fraction, p));
            const radicand = document.querySelector('#loesungsweg .wurzel .radikand');
            return [getComputedStyle(fraction).flexDirection, over.content, over.borderBottomStyle,
                    under.content, getComputedStyle(radicand).borderTopStyle];
            """), ["column", '"102"', "solid", '"107"', "solid"])
        # The button again hides it, the focus staying on the button; Esc in
        # the section or on the button hides it and gives the focus to the button.
        opener.click()
        self.assertEqual(self.state(), [False, "false", "Lösungsweg anzeigen", "Loesungsweg_anzeigen"])
        for start in ["loesungsweg-titel", "Loesungsweg_kopieren", "Loesungsweg_anzeigen"]:
            with self.subTest(start):
                if self.element("loesungsweg").is_displayed():
                    opener.click()
                self.browser.script("arguments[0].focus();", self.element(start))
                self.keys(Keys.ESCAPE)
                self.assertEqual(self.state(),
                                 [False, "false", "Lösungsweg anzeigen", "Loesungsweg_anzeigen"])

    def test_written_on_each_click_while_open(self):
        for name, text in points(["1", "2", "3"], ["4", "6", "8"], ["0", "0", "0"]):
            self.type_into(name, text)
        self.element("Button_OK").click()
        self.assertEqual(self.close_boxes(), [])
        self.element("Loesungsweg_anzeigen").click()
        self.assertIn("rmin = -26/50 = -13/25 = -0,52", self.solution())
        # B onto A.
        for name, text in zip(harness.INPUTS[3:6], ["1", "2", "3"]):
            self.type_into(name, text)
        self.element("Button_OK").click()
        self.assertEqual([box["text"] for box in self.close_boxes()], [SAME_AS_A])
        lines = self.solution()
        self.assertEqual(lines[-3:], ["Meldung: " + SAME_AS_A, "Die Rechnung endet hier.", ""])
        # Hidden, a click leaves it as it was; it is written anew when it opens.
        self.element("Loesungsweg_anzeigen").click()
        for name, text in zip(harness.INPUTS[3:6], ["4", "6", "8"]):
            self.type_into(name, text)
        self.element("Button_OK").click()
        self.assertEqual(self.close_boxes(), [])
        self.assertEqual(self.solution(), lines)
        self.element("Loesungsweg_anzeigen").click()
        self.assertIn("rmin = -26/50 = -13/25 = -0,52", self.solution())

    def test_copied(self):
        """The button copies the core's plain text, through the clipboard API
        or, where that is refused, the copy command; a copy by selection
        gives each line whole, with no blank line between lines."""
        self.browser.cdp("Browser.grantPermissions",
                         permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.element("Loesungsweg_anzeigen").click()
        text = "\n".join(self.solution())
        copier = self.element("Loesungsweg_kopieren")
        self.assertEqual(self.copied(copier.click), text)
        self.assertEqual(self.element("loesungsweg").find_element(
            By.CSS_SELECTOR, "[role=status]").text, "Der Lösungsweg ist in der Zwischenablage.")
        self.browser.script("""
            navigator.clipboard.writeText = () => Promise.reject(new DOMException('', 'NotAllowedError'));
            const scratch = document.createElement('textarea');
            document.body.append(scratch);
            scratch.value = 'vorher';
            scratch.select();
            document.execCommand('copy');
            scratch.remove();""")
        focus = []

        def click():
            copier.click()
            self.settle()
            focus.append(self.focused()[0])
        self.assertEqual(self.copied(click), text)
        self.assertEqual(focus, ["Loesungsweg_kopieren"])

        def select_steps():
            self.browser.script("""
                const range = document.createRange();
                range.selectNodeContents(document.querySelector('#loesungsweg .loesungsweg-schritte'));
                getSelection().removeAllRanges();
                getSelection().addRange(range);""")
            self.browser.cdp("Input.dispatchKeyEvent", type="rawKeyDown", commands=["copy"])
        selected = self.copied(select_steps).strip("\n").split("\n")
        lines = text.strip("\n").split("\n")[2:]
        self.assertEqual([line for line in selected if line], [line for line in lines if line])
        self.assertLessEqual(len(selected), len(lines))

    def test_printed(self):
        """Printed on A4 across: the worksheet in its stored layout, the
        solution after it though it was never opened, and none of the
        buttons, the loading line or the boxes."""
        self.browser.cdp("Emulation.setEmulatedMedia", media="print")
        try:
            seen = self.browser.script("""
                const loading = document.createElement('p');
                loading.className = 'laden';
                document.body.append(loading);
                const seen = e => e.checkVisibility({ checkVisibilityCSS: true, visibilityProperty: true });
                const result = {
                    buttons: [...document.querySelectorAll('button')].filter(seen).map(b => b.id || b.className),
                    loading: seen(loading),
                    solution: seen(document.getElementById('loesungsweg')),
                    fields: [...document.querySelectorAll('.formular input')].every(seen),
                    width: document.querySelector('.formular').getBoundingClientRect().width };
                loading.remove();
                return result;""")
            self.assertEqual(seen, {"buttons": [], "loading": False, "solution": True,
                                    "fields": True, "width": harness.WORKSHEET[0]})
        finally:
            self.browser.cdp("Emulation.setEmulatedMedia", media="")
        self.assertEqual(self.solution(), ["Der Lösungsweg", ""])
        pdf = self.browser.cdp("Page.printToPDF", preferCSSPageSize=True)["data"]
        pdf = base64.b64decode(pdf)
        # Written for the print.
        self.assertIn("rmin = 102/107 ≈ 0,953271028037383", self.solution())
        # A4 across, in points, on every page; the worksheet on the first
        # page, the solution from the second on.
        boxes = {tuple(round(float(n)) for n in box.split())
                 for box in re.findall(rb"/MediaBox \[([\d. ]+)\]", pdf)}
        self.assertEqual(boxes, {(0, 0, 842, 595)})
        self.assertGreaterEqual(len(re.findall(rb"/Type\s*/Page(?![s\w])", pdf)), 2)


class Axe(PageTest):
    """axe-core finds no violation, at the stored width and on a phone, with
    the solution hidden and shown.
    tests/web/run installs the pinned axe-core, names it in ABSTAND_AXE and
    sets ABSTAND_REQUIRE_AXE, which makes a missing one a failure; run by
    hand without it, the test is skipped."""

    def test_no_violations(self):
        path = os.environ.get("ABSTAND_AXE")
        if not path or not os.path.isfile(path):
            if os.environ.get("ABSTAND_REQUIRE_AXE") == "1":
                self.fail(f"no axe-core at {path!r} (ABSTAND_AXE)")
            self.skipTest("no axe-core (ABSTAND_AXE)")
        with open(path, encoding="utf-8") as source:
            axe = source.read()
        try:
            for width, height in (STORED, PHONE):
                with self.subTest(f"{width}x{height}"):
                    self.browser.cdp("Emulation.setDeviceMetricsOverride", width=width,
                                     height=height, deviceScaleFactor=1, mobile=width < STORED[0])
                    harness.load(self.browser, _server.url)
                    self.browser.script(axe)
                    # With the solution hidden, then shown.
                    for _ in range(2):
                        violations = self.driver.execute_async_script("""
                            const done = arguments[0];
                            axe.run(document).then(result => done(result.violations.map(
                                v => [v.id, v.nodes.map(n => n.target.join(' '))])));""")
                        self.assertEqual(violations, [])
                        self.element("Loesungsweg_anzeigen").click()
        finally:
            self.browser.cdp("Emulation.clearDeviceMetricsOverride")


if __name__ == "__main__":
    unittest.main()
