// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The integer arithmetic beneath the exact values: dividing a prime out of a
// long integer, a prime test and the prime factors of a 64-bit word, and the
// square factors a square root takes out of an integer.

#include <cstdint>
#include <utility>
#include <vector>

#include "fpu/cpp_int.h"

namespace exact {

using boost::multiprecision::cpp_int;
using Wort = std::uint64_t;

// Divides the prime p out of n != 0 as often as it goes, but at most limit
// times, and returns how often it did.
long Entferne(cpp_int& n, Wort p, long limit);

// Whether n is a prime, decided for every n: no probability, no exception.
bool IstPrimzahl(Wort n);

// p^k in a factorisation.
struct TPrimpotenz {
    Wort p;
    unsigned k;

    bool operator==(const TPrimpotenz&) const = default;
};

// The prime factors of n >= 1, ascending, each with its exponent; none for 1.
std::vector<TPrimpotenz> Primfaktoren(Wort n);

// n = s^2 * t for n >= 0, returned as { s, t }, t >= 1 (0 gives { 0, 1 }).
// Out of t are the squares of 2 and of the odd primes below
// clamp(200000 / w, 100, 1024), w the 64-bit words of n without its factors
// 2; every square at all once what is left of n fits a word; and what is left
// as a whole if it is a square. The squares of larger primes in a longer rest
// stay in t.
std::pair<cpp_int, cpp_int> Quadratzerlegung(cpp_int n);

}  // namespace exact
