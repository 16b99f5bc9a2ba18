// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The exact values in school notation, one line each, as a result field
// shows it beside its decimals.

#include <array>
#include <cstddef>
#include <string>

#include "fpu/cpp_int.h"

namespace exact {

using boost::multiprecision::cpp_rational;

struct TWurzel;  // exact/exact.h
struct TErgebnisse;

// "exakt: 102/107", "exakt: -3/4", "exakt: 37/107 · √642", "exakt: √2";
// a line that would be longer than kZeilenlaenge characters names the number
// of digits instead ("exakt: Bruch mit 80 Ziffern im Zähler und 75 im
// Nenner"). UTF-8.
inline constexpr std::size_t kZeilenlaenge = 60;
std::string Zeile(const cpp_rational& value);
std::string Zeile(const TWurzel& value);

// The line of each result, in the order the computation shows them (konst,
// r, rquadrat, Zaehler, Nenner, rmin, dmin, Flaeche); empty
// for the fields that have no value.
std::array<std::string, 8> Zeilen(const TErgebnisse& ergebnisse);

}  // namespace exact
