#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# debian/rules' configure step as dpkg-buildpackage would run it, dry
# (make -n): it refuses the flags that would change the arithmetic, by
# whichever of dpkg-buildflags' ways they come in; it builds the core's tests
# unless nocheck; and it compiles through a launcher (ccache) only when
# ABSTAND_COMPILER_LAUNCHER asks. Needs dpkg-dev.
set -euo pipefail
cd "$(dirname "$0")/.."

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# configure [NAME=VALUE...]: the commands of the configure step, or the
# refusal, under those settings alone.
configure()
{
    env -u DEB_BUILD_OPTIONS -u ABSTAND_COMPILER_LAUNCHER "$@" \
        make -s -n -f debian/rules override_dh_auto_configure 2>&1
}

for setting in DEB_CXXFLAGS_APPEND=-ffast-math DEB_CXXFLAGS_MAINT_APPEND=-Ofast \
    DEB_CPPFLAGS_APPEND=-ffp-contract=fast "DEB_CXXFLAGS_SET=-O2 -fno-signed-zeros" \
    DEB_LDFLAGS_APPEND=-ffinite-math-only; do
    if out=$(configure "$setting"); then
        fail "$setting: debian/rules configures: $out"
    fi
    grep -q 'would change the arithmetic' <<<"$out" || fail "$setting: not refused as it should be: $out"
done

# What a plain Debian build runs, and what nocheck and scripts/package change.
while IFS='|' read -r setting expected; do
    out=$(configure ${setting:+"$setting"}) || fail "${setting:-a plain build}: $out"
    grep -Fq -- "$expected" <<<"$out" || fail "${setting:-a plain build}: no \"$expected\" in: $out"
    if [ -z "$setting" ] && grep -q LAUNCHER <<<"$out"; then
        fail "a plain build asks for a compiler launcher: $out"
    fi
done <<'CASES'
|dh_auto_configure -- -DBUILD_TESTING=ON -DABSTAND_BENCHMARKS=OFF
DEB_BUILD_OPTIONS=nocheck|-DBUILD_TESTING=OFF
ABSTAND_COMPILER_LAUNCHER=env;CCACHE_NOHASHDIR=1;ccache|'-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_NOHASHDIR=1;ccache'
CASES
echo PASS
