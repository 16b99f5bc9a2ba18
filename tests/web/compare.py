#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page against the desktop, digit for digit.

Seeded random worksheets and typings (cases.py) go through the desktop window
(abstand.face-dump, built from face_dump.cpp) and through the page in headless
Chromium, one after another in one window and one page load, under the comma
(de_DE / de-DE) and under the point (en_US / en-US).

A worksheet: both paste the nine texts (unfiltered, each change reported),
close the boxes the changes open, click OK and close the boxes the click
opens. Compared after each: the text of every field, the exact value of each
result (the last line of its tool tip), the section "Der Lösungsweg" as a
screen reader reads it against the core's plain text, the boxes' captions and
texts in order, and after a refused read the field that has the focus with its text
selected. A typing: a field's text pasted, a selection set, then keys typed
one by one, each box closed before the next key; compared: the text, the
caret, the beeps and the boxes. A box's text too long for it is shortened in
its middle by each face in its own font: such texts agree when both keep the
same text's ends.

    tests/web/compare.py --face-dump build/tests/web/abstand.face-dump
                         [--seed N] [--count N] [--typing N] [--show N]

A failure prints the seed, the language, the case's number and what it
typed; the same seed and counts give the same cases again.
"""

import argparse
import collections
import json
import os
import random
import subprocess
import sys
import tempfile
import time

# The modules beside this one, without leaving compiled copies in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cases as casegen  # noqa: E402
import harness  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402

LANGUAGES = [  # desktop settings, browser language, separator
    ("de_DE.UTF-8", "de-DE", ","),
    ("en_US.UTF-8", "en-US", "."),
]

# What the scripts below share: pasting a text, and reading and closing the
# boxes that open meanwhile.
HELPERS = r"""
const INPUTS = ["ax", "ay", "az", "bx", "by", "bz", "cx", "cy", "cz"].map(p => "FloatEdit_" + p);
const dialog = document.querySelector("dialog.meldung");
// As the browser pastes: the text replaced, unfiltered, then "input".
function paste(field, text) {
  if (field.value === text)
    return;
  field.value = text;
  field.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste", bubbles: true }));
}
// Longer than any timer the page sets meanwhile (at most 4 ms, as the
// browser clamps nested timers): Chromium runs timers in the order they fall
// due, so the page's have run by then.
const later = () => new Promise(resolve => setTimeout(resolve, 10));
// The boxes open once the change or the click has returned; each is read
// and closed with its OK button, the next one may follow it.
async function drain(messages) {
  for (;;) {
    await later();
    if (!dialog.open)
      return messages;
    messages.push([dialog.querySelector("#meldung-titel").textContent,
                   dialog.querySelector("#meldung-text").textContent]);
    // The box is done once its "close" event has run, which gives the focus
    // back and may open the next box; the browser fires it a frame later.
    const closed = new Promise(resolve => dialog.addEventListener("close", resolve, { once: true }));
    dialog.querySelector(".meldung-ok").click();
    await closed;
  }
}
"""

# Pastes each case's texts, clicks OK, closes every box, and gives what the
# page shows, case by case: the same record the face dump prints.
RUN_CASES = HELPERS + harness.SOLUTION_TEXT + r"""
const [cases, done] = [arguments[0], arguments[arguments.length - 1]];
function face(messages) {
  const fields = {}, exact = {};
  for (const input of document.querySelectorAll(".formular input")) {
    fields[input.id] = input.value;
    if (input.id.startsWith("FloatEdit_"))
      continue;
    const last = input.title.split("\n").pop();
    exact[input.id] = last.startsWith("exakt: ") ? last : "";
  }
  // The section stays closed, where the page writes the solution only when
  // asked for it: as before printing.
  window.dispatchEvent(new Event("beforeprint"));
  const focused = document.activeElement;
  return { fields, exact, messages, focus: focused ? focused.id : "", loesungsweg: solutionText(),
           selected: !!focused && focused.tagName === "INPUT"
             && focused.selectionStart === 0 && focused.selectionEnd === focused.value.length };
}
(async () => {
  const faces = [face([])];
  for (const texts of cases) {
    const messages = [];
    INPUTS.forEach((name, i) => paste(document.getElementById(name), texts[i]));
    await drain(messages);
    document.getElementById("Button_OK").click();
    await drain(messages);
    faces.push(face(messages));
  }
  done(faces);
})().catch(failure => done({ error: String(failure && failure.stack || failure) }));
"""

# A typing case, before its keys: the text pasted, its boxes closed, the
# field focused with the selection set and the beeps counted from 0.
PREPARE_TYPING = HELPERS + r"""
const [typing, done] = [arguments[0], arguments[arguments.length - 1]];
const field = document.getElementById(typing.field);
paste(field, typing.text);
drain([]).then(messages => {
  field.focus();
  field.setSelectionRange(typing.start, typing.end);
  window.abstandBeeps = 0;
  done(messages);
});
"""

# The boxes that a key opened, read and closed.
DRAIN = HELPERS + r"""
drain([]).then(arguments[arguments.length - 1]);
"""

# After the keys: the boxes they opened, the text, the caret and the beeps.
FINISH_TYPING = HELPERS + r"""
const [name, done] = [arguments[0], arguments[arguments.length - 1]];
drain([]).then(messages => {
  const field = document.getElementById(name);
  done({ text: field.value, beeps: window.abstandBeeps, messages,
         cursor: field.selectionDirection === "backward" ? field.selectionStart : field.selectionEnd });
});
"""

ELLIPSIS = "\u2026"


# Desktop and browser both 1280 x 1024, so that a box gives a long text the
# same room on either (shell.cpp's LineLimit, message.js's lineLimit); each
# measures it in its own font.
SCREEN = (1280, 1024)


def desktop_faces(face_dump, locale, case_list):
    with tempfile.TemporaryDirectory() as folder:
        screen = os.path.join(folder, "screen.json")
        with open(screen, "w", encoding="utf-8") as file:
            json.dump({"screens": [{"name": "desk", "x": 0, "y": 0, "width": SCREEN[0],
                                    "height": SCREEN[1], "logicalDpi": 96, "logicalBaseDpi": 96,
                                    "dpr": 1}]}, file)
        env = dict(os.environ, LC_ALL=locale, QT_QPA_PLATFORM=f"offscreen:configfile={screen}")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        env.pop("QT_STYLE_OVERRIDE", None)
        lines = "".join(json.dumps(texts, ensure_ascii=False) + "\n" for texts in case_list)
        run = subprocess.run([face_dump], input=lines, env=env, capture_output=True, text=True,
                             timeout=600, check=False)
    if run.returncode != 0:
        raise SystemExit(f"{face_dump} failed ({run.returncode}):\n{run.stderr}")
    # Lines end at "\n" alone: a text may hold U+2028, which JSON leaves as it is.
    return [json.loads(line) for line in run.stdout.split("\n") if line]


def page_faces(browser, url, case_list):
    harness.load(browser, url)
    faces = browser.driver.execute_async_script(RUN_CASES, case_list)
    if isinstance(faces, dict):
        raise SystemExit("the page failed: " + faces["error"])
    return faces


def type_key(browser, character):
    """Types one key: printable ASCII by WebDriver's keys, any other
    character as one key press with its text (ChromeDriver types no
    character beyond the BMP), as the desktop's QTest does."""
    if " " <= character < "\x7f":
        ActionChains(browser.driver).send_keys(character).perform()
    else:
        browser.cdp("Input.dispatchKeyEvent", type="keyDown", text=character,
                    unmodifiedText=character)
        browser.cdp("Input.dispatchKeyEvent", type="keyUp")


def page_typing(browser, typings):
    """Each typing case: the keys one by one, every box closed before the
    next key, as the user must close it."""
    results = []
    for typing in typings:
        messages = browser.driver.execute_async_script(PREPARE_TYPING, typing)
        for character in typing["keys"]:
            type_key(browser, character)
            messages += browser.driver.execute_async_script(DRAIN, [])
        after = browser.driver.execute_async_script(FINISH_TYPING, typing["field"])
        after["messages"] = messages + after["messages"]
        results.append(after)
    return results


def typing_differences(desktop, page):
    found = []
    for key in ["text", "cursor", "beeps"]:
        if desktop[key] != page[key]:
            found.append((key, f"{key}: desktop {desktop[key]!r}, page {page[key]!r}"))
    if [m[0] for m in desktop["messages"]] != [m[0] for m in page["messages"]] or not all(
            same_text(d[1], p[1])[0] for d, p in zip(desktop["messages"], page["messages"])):
        found.append(("boxes", f"boxes: desktop {desktop['messages']!r}, page {page['messages']!r}"))
    return found


def same_text(desktop, page):
    """Boxes' texts agree when equal, or when both shorten the same text in
    its middle, each to what its own font measures. Gives (same, shortened
    differently)."""
    if desktop == page:
        return True, False
    if ELLIPSIS not in desktop + page:
        return False, False
    # Each one's kept ends must be the other's, as far as both keep them.
    d_head, _, d_tail = desktop.partition(ELLIPSIS)
    p_head, _, p_tail = page.partition(ELLIPSIS)
    heads = d_head.startswith(p_head) or p_head.startswith(d_head)
    tails = d_tail.endswith(p_tail) or p_tail.endswith(d_tail)
    return heads and tails, True


def first_difference(desktop, page):
    """The first line where two texts differ, from each."""
    d_lines, p_lines = desktop.split("\n"), page.split("\n")
    for number, (d, p) in enumerate(zip(d_lines, p_lines), 1):
        if d != p:
            return f"line {number}: desktop {d!r}, page {p!r}"
    return f"desktop {len(d_lines)} lines, page {len(p_lines)}"


def differences(desktop, page):
    """What differs, as (kind, description) pairs, and how many boxes both
    shortened, each in its own way."""
    found = []
    for name in harness.FIELDS:
        if desktop["fields"].get(name) != page["fields"].get(name):
            found.append((name, f"{name}: desktop {desktop['fields'].get(name)!r}, "
                                f"page {page['fields'].get(name)!r}"))
    for name in harness.RESULTS:
        if desktop["exact"].get(name) != page["exact"].get(name):
            found.append((name + " exact", f"{name} exact: desktop {desktop['exact'].get(name)!r}, "
                                           f"page {page['exact'].get(name)!r}"))
    if desktop["loesungsweg"] != page["loesungsweg"]:
        found.append(("solution", "solution: " + first_difference(desktop["loesungsweg"],
                                                                  page["loesungsweg"])))
    elisions = 0
    d_messages, p_messages = desktop["messages"], page["messages"]
    if len(d_messages) != len(p_messages):
        found.append(("boxes", f"boxes: desktop {d_messages!r}, page {p_messages!r}"))
    else:
        for d, p in zip(d_messages, p_messages):
            if d[0] != p[0]:
                found.append(("box caption", f"box caption: desktop {d[0]!r}, page {p[0]!r}"))
            same, elided = same_text(d[1], p[1])
            elisions += elided
            if not same:
                found.append(("box text", f"box text: desktop {d[1]!r}, page {p[1]!r}"))
    # After a refused read the field that holds the text has the focus, its
    # text selected (elsewhere the focus is where the click left it, which a
    # script's click does not move).
    if desktop["focus"].startswith("FloatEdit_") and (
            desktop["focus"], desktop["selected"]) != (page["focus"], page["selected"]):
        found.append(("focus", f"focus: desktop {desktop['focus']} selected {desktop['selected']}, "
                               f"page {page['focus']} selected {page['selected']}"))
    return found, elisions


def report(language, seed, label, what, found, state):
    """Prints a case that differs (the first few) and counts what differed."""
    state["kinds"].update({kind for kind, _ in found})
    if not found:
        return
    state["different"] += 1
    if state["different"] <= state["show"]:
        print(f"DIFFERENT {language} seed {seed} {label}: {json.dumps(what, ensure_ascii=False)}")
        for _, line in found:
            print("    " + line)


def compare_language(args, seed, server, locale, language, separator):
    """Both faces under one language; True when they agree."""
    case_list = casegen.cases(seed, args.count, separator)
    typings = casegen.typing(seed, args.typing)
    started = time.monotonic()
    desktop = desktop_faces(args.face_dump, locale, case_list + typings)
    desktop_time = time.monotonic() - started
    if desktop[0].get("separator") != separator:
        raise SystemExit(f"{locale} gave the desktop {desktop[0].get('separator')!r}")
    started = time.monotonic()
    with harness.Browser(language, size=SCREEN) as browser:
        page = page_faces(browser, server.url, case_list)
        page_typed = page_typing(browser, typings)
        errors = browser.errors()
    page_time = time.monotonic() - started

    state = {"kinds": collections.Counter(), "different": 0, "show": args.show}
    elisions = 0
    for number, (d, p) in enumerate(zip(desktop, page)):
        found, elided = differences(d, p)
        elisions += elided
        report(language, seed, f"case {number}" if number else "start-up",
               case_list[number - 1] if number else [], found, state)
    desktop_typed = desktop[len(case_list) + 1:]
    for number, (d, p) in enumerate(zip(desktop_typed, page_typed), 1):
        report(language, seed, f"typing {number}", typings[number - 1], typing_differences(d, p),
               state)
    agree = state["different"] == 0
    if state["kinds"]:
        print(f"{language}: cases that differ, by what differs: "
              + ", ".join(f"{kind} {count}" for kind, count in state["kinds"].most_common()))
    if len(desktop) != len(page) + len(page_typed):
        agree = False
        print(f"DIFFERENT {language}: {len(desktop)} answers from the desktop, "
              f"{len(page) + len(page_typed)} from the page")
    if errors:
        agree = False
        print(f"{language}: the page logged errors: {errors}")
    print(f"{language}: {len(case_list)} worksheets and {len(typings)} typings, seed {seed}, "
          f"{state['different']} different, {elisions} boxes shortened differently; "
          f"desktop {desktop_time:.1f} s, page {page_time:.1f} s")
    return agree


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--face-dump", required=True)
    # One seed unless told, so that a run fails or passes again as it did;
    # "--seed 0" draws a fresh one, printed with the results.
    parser.add_argument("--seed", type=int, default=20261215)
    parser.add_argument("--count", type=int, default=300, help="random worksheets")
    parser.add_argument("--typing", type=int, default=60, help="random typings")
    parser.add_argument("--show", type=int, default=10, help="cases shown of those that differ")
    args = parser.parse_args()
    seed = args.seed or random.SystemRandom().randrange(1, 1 << 31)

    server = harness.Server(harness.site_folder())
    try:
        agree = all([compare_language(args, seed, server, *language) for language in LANGUAGES])
    finally:
        server.stop()
    if not agree:
        print(f"compare: FAILED (replay with --seed {seed} --count {args.count} "
              f"--typing {args.typing})")
        return 1
    print("compare: page and desktop agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
