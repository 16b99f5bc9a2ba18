#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What each script that needs root says to a user who is not root, on a
# machine without sudo: before it builds anything, the one command to run as
# root, and it fails; and so where sudo does not let them. The user, the
# missing packages and sudo are made up: PATH holds only the commands the
# scripts' first steps need, with id, dpkg and its tools answering as on a
# machine where nothing is installed, and a cmake that records being called.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
. "$source/scripts/common.sh"
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT

for tool in bash env grep dirname cat seq sleep; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || echo "uid=1000(lehrerin)"\n' >"$bin/id"
# Every package missing, but for those scripts/package needs before the
# Build-Depends.
printf '#!/bin/sh\ncase "$3" in dpkg-dev|git) echo "install ok installed";; *) exit 1;; esac\n' >"$bin/dpkg-query"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-checkbuilddeps"
printf '#!/bin/sh\n[ "$1" = --print-foreign-architectures ] || exit 1\n' >"$bin/dpkg"
printf '#!/bin/sh\ntouch "%s/built"\nexit 1\n' "$bin" >"$bin/cmake"
chmod +x "$bin"/*

quoted=$(printf %q "$source")
# script, then the line it must end its word with.
cases=(
  "scripts/run|  su -c 'apt-get update && apt-get install --no-install-recommends ${desktop_packages[*]}'"
  "scripts/package|  su -c 'apt-get update && apt-get build-dep --no-install-recommends $quoted'"
  "scripts/package-check|  su -c '$quoted/scripts/package-check'"
  "scripts/cross-test|  su -c 'dpkg --add-architecture arm64 '"
)
failed=0
# Without sudo, and with a sudo that does not let the user (not in sudoers).
for machine in "there is no sudo here" "sudo does not let you"; do
  rm -f "$bin/sudo"
  if [ "$machine" = "sudo does not let you" ]; then
    printf '#!/bin/sh\necho "lehrerin is not in the sudoers file." >&2\nexit 1\n' >"$bin/sudo"
    chmod +x "$bin/sudo"
  fi
  for case in "${cases[@]}"; do
    script=${case%%|*} expected=${case#*|}
    rm -f "$bin/built"
    status=0
    said=$(cd "$bin" && PATH=$bin "$source/$script" 2>&1 >/dev/null) || status=$?
    last=$(tail -n 1 <<<"$said")
    if [ $status -eq 0 ] || [ "$last" != "$expected" ] || [ -e "$bin/built" ] \
      || ! grep -q "$machine" <<<"$said"; then
      echo "FAIL: $script where $machine (status $status$([ ! -e "$bin/built" ] || echo ", and it built")) said:"
      sed 's/^/  | /' <<<"$said"
      echo "  expected \"$machine\", and its last line: $expected"
      failed=1
    fi
  done
done
[ $failed -eq 0 ] && echo "PASS: ${#cases[@]} scripts, each without sudo and with a sudo that refuses"
exit $failed
