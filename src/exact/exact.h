#pragma once

// Exact values beside the decimals. Every typed number is a finite decimal,
// so the points the user meant have exact rational coordinates, and so do
// the coefficients of f and rmin; dmin and the area are a fraction times the
// square root of a square-free integer. This layer computes them by the
// formulas of calc::Berechne and writes them in school notation.

#include <array>
#include <string>
#include <string_view>

#include <boost/multiprecision/cpp_int.hpp>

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

// The nine coordinates as the user typed them; the program holds exactly
// one, Punkte, beside calc::Rechenwerte. Decimals rather than fractions: the
// common denominator of the nine is then a power of ten, and no step has to
// reduce a fraction by a greatest common divisor until the results.
struct TPunkte {
    TDezimal ax, ay, az;  // point A
    TDezimal bx, by, bz;  // point B
    TDezimal cx, cy, cz;  // point C
};

extern TPunkte Punkte;

// The worked example the window starts with, A(3|-4|1), B(-2|5|2) and
// C(1|7|-6): into calc::Rechenwerte with its direction u = B - A, and into
// Punkte.
void Beispiel();

// The exact value of a text that numtext::ParseNumber reads (the same
// grammar, the regional separator, the exponent capped the same way). A
// text that ParseNumber refuses for its grammar raises numtext::EConvertError;
// there is no range.
TDezimal ReadExact(std::string_view text);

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

// The eight results of calc::Berechne, exactly. hatMinimum is false when A
// equals B: then only the three coefficients have values.
struct TErgebnisse {
    cpp_rational konst, r, rquadrat;
    bool hatMinimum = false;
    cpp_rational Zaehler, Nenner, rmin;
    TWurzel dmin, Flaeche;
};

TErgebnisse Berechne(const TPunkte& punkte);

// "exakt: 102/107", "exakt: -3/4", "exakt: 37/107 · √642", "exakt: √2";
// a line that would be longer than kZeilenlaenge characters names the number
// of digits instead ("exakt: Bruch mit 80 Ziffern im Zähler und 75 im
// Nenner"). UTF-8.
inline constexpr std::size_t kZeilenlaenge = 60;
std::string Zeile(const cpp_rational& value);
std::string Zeile(const TWurzel& value);

// The line of each result field, in the order of calc::TErgebnisfeld; empty
// for the fields that have no value.
std::array<std::string, 8> Zeilen(const TErgebnisse& ergebnisse);

}  // namespace exact
