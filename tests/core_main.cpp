// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// doctest's runner, for every test of the core: its options (--help) choose
// test cases (-tc) and rows (-sc) by name; it exits with a failure status
// when any check failed.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
