// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exact values as doubles: rounded once to the nearest, and the test whether
// a computed double lies near enough to stand for one.

#include "exact/exact.h"

namespace exact {

// The value rounded once to the nearest double, ties to even, subnormals
// included; plus or minus infinity for a value beyond the double range.
double Gerundet(const cpp_rational& value);
double Gerundet(const TWurzel& value);

// Whether |m - e| <= 2^-bits * |e| for the exact value e, with no rounding in
// the comparison. An infinite or NaN m is never near; where e is 0 only 0 is.
bool Nahe(double m, const cpp_rational& e, unsigned bits);
bool Nahe(double m, const TWurzel& e, unsigned bits);

// A double as the fraction it is.
cpp_rational Bruch(double x);

}  // namespace exact
