// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exact values beside the decimals. Every typed number is a finite decimal,
// so the points the user meant have exact rational coordinates, and so do
// the coefficients of f and rmin; dmin and the area are a fraction times the
// square root of a square-free integer. This layer computes them by the
// formulas of the computation; exact/zeilen.h, included here, writes them in
// school notation, exact/runden.h rounds them to doubles, and
// exact/zahlentheorie.h holds the factorisation the roots need.

#include <string_view>

#include "fpu/cpp_int.h"

#include "exact/zeilen.h"
#include "numtext/numtext.h"

namespace exact {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

// A finite decimal, mantisse * 10^exponent; every typed number is one.
// ReadExact leaves no trailing zero in the mantissa, and zero as 0 * 10^0.
struct TDezimal {
    cpp_int mantisse;
    long exponent = 0;

    cpp_rational Wert() const;
};

// The nine coordinates as the user typed them. Decimals rather than fractions: the
// common denominator of the nine is then a power of ten, and no step has to
// reduce a fraction by a greatest common divisor until the results.
struct TPunkte {
    TDezimal ax, ay, az;  // point A
    TDezimal bx, by, bz;  // point B
    TDezimal cx, cy, cz;  // point C
};

// The exact value of a text that numtext::ParseNumber reads (the same
// grammar, the regional separator, the exponent capped the same way). A
// text that ParseNumber refuses for its grammar raises numtext::EConvertError;
// there is no range.
TDezimal ReadExact(std::string_view text);
// The same for a text numtext::ScanNumber has already scanned.
TDezimal ReadExact(const numtext::DecimalText& number);

// faktor * sqrt(radikand), radikand >= 1. Wurzel takes out of the numerator
// and out of the denominator of its value, each on its own (radikand is the
// product of the two rests):
//   - every square factor of 2 and of the odd primes below
//     clamp(200000 / w, 100, 1024), w the number of 64-bit words of the
//     number once its factors 2 are out: below 1024 up to 195 words (about
//     3750 decimal digits), below 100 from 2000 words (about 38500 digits);
//   - every square factor at all, once what is left fits into 64 bits;
//   - what is left as a whole if it is a square.
// Otherwise the square factors of larger primes stay under the root.
struct TWurzel {
    cpp_rational faktor;
    cpp_int radikand = 1;
};

// The square root of a value >= 0, with the square factors taken out.
TWurzel Wurzel(const cpp_rational& value);

// The eight results of the computation, exactly. hatMinimum is false when A
// equals B: then only the three coefficients have values.
struct TErgebnisse {
    cpp_rational konst, r, rquadrat;
    bool hatMinimum = false;
    cpp_rational Zaehler, Nenner, rmin;
    TWurzel dmin, Flaeche;
};

TErgebnisse Berechne(const TPunkte& punkte);

}  // namespace exact
