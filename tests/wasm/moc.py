#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes tst_X.moc for a Qt Test source built against the shim in shim/.

For each class with Q_OBJECT it defines what Q_OBJECT declares there: the
class name and qt_registerSlots, which hands the runner the private slots in
the order they are declared, each test function with its _data function.

    moc.py tests/tst_fpu.cpp build/tst_fpu.moc
"""

import re
import sys

SPECIAL = {"initTestCase", "cleanupTestCase", "init", "cleanup"}


def without_comments(text):
    """The text with comments blanked out, string and character literals kept."""
    out = []
    i = 0
    while i < len(text):
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = len(text) if end < 0 else end + 2
            out.append(" ")
        elif text[i] in "\"'":
            end = literal_end(text, i)
            out.append(text[i:end])
            i = end
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def literal_end(text, start):
    """The index just past the string or character literal at start."""
    quote = text[start]
    i = start + 1
    while i < len(text) and text[i] != quote:
        i += 2 if text[i] == "\\" else 1
    return i + 1


def class_level(body):
    """The class body with everything inside nested braces (inline function
    bodies) and literals blanked out, so that only declarations remain."""
    out = []
    depth = 0
    i = 0
    while i < len(body):
        c = body[i]
        if c in "\"'":
            end = literal_end(body, i)
            out.append(" " * (end - i))
            i = end
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
        out.append(c if depth == 0 and c != "}" else " ")
        i += 1
    return "".join(out)


def test_classes(text):
    """(name, private slots in order) of each class with Q_OBJECT."""
    classes = []
    for match in re.finditer(r"\bclass\s+(\w+)\s*(?:final\s*)?:[^{;]*\{", text):
        start = match.end()
        depth = 1
        i = start
        while depth > 0:
            if text[i] in "\"'":
                i = literal_end(text, i)
                continue
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        body = class_level(text[start:i - 1])
        if not re.search(r"\bQ_OBJECT\b", body):
            continue
        slots = []
        in_slots = False
        access = re.compile(r"\b(public|protected|private)\s*(slots|Q_SLOTS)?\s*:(?!:)")
        slot = re.compile(r"\bvoid\s+(\w+)\s*\(\s*(?:void\s*)?\)")
        position = 0
        for section in list(access.finditer(body)) + [None]:
            end = section.start() if section else len(body)
            if in_slots:
                slots += slot.findall(body[position:end])
            if section:
                in_slots = section.group(1) == "private" and section.group(2) is not None
                position = section.end()
        classes.append((match.group(1), slots))
    return classes


def moc(source_name, classes):
    lines = [f"// Written by tests/wasm/moc.py from {source_name}: each test class's private",
             "// slots in the order declared, each test function with its _data function.", ""]
    for name, slots in classes:
        lines += [f'const char* {name}::qt_className()', "{", f'    return "{name}";', "}", "",
                  f"void {name}::qt_registerSlots(QTest::SlotTable& table)", "{"]
        for slot in slots:
            if slot.endswith("_data") and slot not in SPECIAL:
                continue
            data = slot + "_data"
            if data in slots and slot not in SPECIAL:
                lines.append(f'    table.add("{slot}", &{name}::{slot}, &{name}::{data});')
            else:
                lines.append(f'    table.add("{slot}", &{name}::{slot});')
        lines += ["}", ""]
    return "\n".join(lines)


def main():
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        classes = test_classes(without_comments(f.read()))
    if not classes:
        sys.exit(f"{source}: no class with Q_OBJECT")
    text = moc(source.rsplit("/", 1)[-1], classes)
    # Unchanged output keeps its time stamp, so the test is not rebuilt.
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
