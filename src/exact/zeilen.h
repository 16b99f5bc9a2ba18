// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The exact values in school notation, one line each, as a result field
// shows it beside its decimals.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "fpu/cpp_int.h"

namespace exact {

using boost::multiprecision::cpp_int;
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

// A part of a value's line as Zeile writes it: a fraction (a whole number
// when nenner is empty) or a square root, written out; or what the line
// says of the number instead, where it would be too long.
struct TZeilenteil {
    enum class TArt { Bruch, Wurzel, Beschreibung };
    TArt art = TArt::Bruch;
    std::string text;  // Bruch: the numerator; Wurzel: the radicand; else the description
    std::string nenner;  // Bruch: the denominator, empty for a whole number
};

// The parts of Zeile(value) after "exakt: ", which joins them by " · ".
std::vector<TZeilenteil> Teile(const cpp_rational& value);
std::vector<TZeilenteil> Teile(const TWurzel& value);
// The parts of the fraction zaehler/nenner, in lowest terms with nenner > 0,
// without reducing it again.
std::vector<TZeilenteil> Teile(const cpp_int& zaehler, const cpp_int& nenner);

// A part in its plain form: "-3/4", "√642", or the description.
std::string Text(const TZeilenteil& teil);

// The number of decimal digits of |n|, without writing a long number out.
std::size_t Ziffern(const cpp_int& n);

}  // namespace exact
