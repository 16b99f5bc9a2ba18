#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs two builds of one program and compares their output line by line.

    compare.py NATIVE_PROGRAM -- NODE WASM_PROGRAM.js
"""

import subprocess
import sys


def output(command):
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({result.returncode}):\n{result.stderr}")
    return result.stdout.splitlines()


def main():
    split = sys.argv.index("--")
    native, wasm = output(sys.argv[1:split]), output(sys.argv[split + 1:])
    differences = [(i, a, b) for i, (a, b) in enumerate(zip(native, wasm), 1) if a != b]
    for i, a, b in differences[:10]:
        print(f"line {i}:\n  native: {a}\n  wasm:   {b}")
    if len(native) != len(wasm):
        print(f"native wrote {len(native)} lines, wasm {len(wasm)}")
    if differences or len(native) != len(wasm):
        sys.exit(f"{len(differences)} of {len(native)} lines differ")
    print(f"{len(native)} lines, the same in both builds")


if __name__ == "__main__":
    main()
