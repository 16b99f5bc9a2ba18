// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/exact.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "exact/zahlentheorie.h"
#include "numtext/numtext.h"

namespace exact {

namespace {

using Vektor = std::array<cpp_int, 3>;

cpp_int Skalarprodukt(const Vektor& a, const Vektor& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vektor Kreuzprodukt(const Vektor& a, const Vektor& b)
{
    return { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
}

cpp_int Fuenferpotenz(long k)
{
    return boost::multiprecision::pow(cpp_int(5), unsigned(k));
}

// value * 10^k, reduced. The value is reduced, so 10^k can only share the
// primes 2 and 5 with its other side: counting them is cheaper on long
// numbers than a greatest common divisor with 10^k. cpp_rational's
// constructor still looks for a common divisor of the two sides it is given,
// and finds 1.
cpp_rational MalZehnHoch(const cpp_rational& value, long k)
{
    if (value == 0 || k == 0)
        return value;
    const bool negativ = value < 0;
    cpp_int zaehler = abs(numerator(value)), nenner = denominator(value);
    cpp_int& teilbar = k > 0 ? nenner : zaehler;  // the side 10^|k| may cancel against
    cpp_int& mal = k > 0 ? zaehler : nenner;  // the side that takes the rest of 10^|k|
    const long n = std::labs(k);
    const long zweier = std::min(long(lsb(teilbar)), n);
    teilbar >>= zweier;
    const long fuenfer = Entferne(teilbar, 5, n);
    mal <<= n - zweier;
    mal *= Fuenferpotenz(n - fuenfer);
    if (negativ)
        zaehler = -zaehler;
    return cpp_rational(zaehler, nenner);
}

}  // namespace

cpp_rational TDezimal::Wert() const
{
    return MalZehnHoch(cpp_rational(mantisse), exponent);
}

TDezimal ReadExact(std::string_view text)
{
    return ReadExact(numtext::ScanNumber(text));
}

TDezimal ReadExact(const numtext::DecimalText& number)
{
    std::string digits = std::string(number.intDigits).append(number.fracDigits);
    long exp10 = number.exp10 - long(number.fracDigits.size());
    // Without leading zeros (cpp_int would read the digits as octal) and
    // without trailing ones, which the exponent takes.
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty())
        return {};
    const std::size_t last = digits.find_last_not_of('0');
    exp10 += long(digits.size() - 1 - last);
    digits.resize(last + 1);

    TDezimal value { cpp_int(digits), exp10 };
    if (number.negative)
        value.mantisse = -value.mantisse;
    return value;
}

TWurzel Wurzel(const cpp_rational& value)
{
    // p and q are coprime; with p = sp^2 tp and q = sq^2 tq,
    //     sqrt(p / q) = sp / (sq tq) * sqrt(tp tq),
    // where sp is coprime to sq tq, and tp tq is as square-free as tp and tq.
    const auto [sp, tp] = Quadratzerlegung(numerator(value));
    const auto [sq, tq] = Quadratzerlegung(denominator(value));
    if (sp == 0)
        return { 0, 1 };
    return { cpp_rational(sp, sq * tq), tp * tq };
}

TErgebnisse Berechne(const TPunkte& punkte)
{
    const TPunkte& p = punkte;
    // Every coordinate as an integer times 10^E, E the least exponent of
    // the nine: every step is integer arithmetic on the vectors (A - C) 10^-E
    // and u 10^-E, and each result is reduced once, at its end.
    const std::array<const TDezimal*, 9> alle
        = { &p.ax, &p.ay, &p.az, &p.bx, &p.by, &p.bz, &p.cx, &p.cy, &p.cz };
    long E = alle[0]->exponent;
    for (const TDezimal* x : alle)
        E = std::min(E, x->exponent);
    const auto scaled = [E](const TDezimal& x) -> cpp_int {
        return x.mantisse * boost::multiprecision::pow(cpp_int(10), unsigned(x.exponent - E));
    };
    const Vektor a = { scaled(p.ax), scaled(p.ay), scaled(p.az) };
    const Vektor b = { scaled(p.bx), scaled(p.by), scaled(p.bz) };
    const Vektor c = { scaled(p.cx), scaled(p.cy), scaled(p.cz) };
    const Vektor ca = { a[0] - c[0], a[1] - c[1], a[2] - c[2] };
    const Vektor u = { b[0] - a[0], b[1] - a[1], b[2] - a[2] };
    const cpp_int caca = Skalarprodukt(ca, ca), cau = Skalarprodukt(ca, u),
                  uu = Skalarprodukt(u, u);

    TErgebnisse e;
    e.konst = MalZehnHoch(cpp_rational(caca), 2 * E);
    e.r = MalZehnHoch(cpp_rational(2 * cau), 2 * E);
    e.rquadrat = MalZehnHoch(cpp_rational(uu), 2 * E);
    if (uu == 0)
        return e;
    e.hatMinimum = true;
    e.Zaehler = MalZehnHoch(cpp_rational(-cau), 2 * E);
    e.Nenner = e.rquadrat;
    e.rmin = cpp_rational(-cau, uu);

    // Exactly, f(rmin) = konst - Zaehler^2 / Nenner, which Lagrange's
    // identity turns into |(A - C) x u|^2 / |u|^2. With w the cross product
    // of the scaled vectors, f(rmin) = |w|^2 / |u 10^-E|^2 * 10^(2E), and the
    // area |u| dmin / 2 = |w| / 2 * 10^(2E).
    const Vektor w = Kreuzprodukt(ca, u);
    const cpp_int ww = Skalarprodukt(w, w);
    e.dmin = Wurzel(cpp_rational(ww, uu));
    e.dmin.faktor = MalZehnHoch(e.dmin.faktor, E);
    e.Flaeche = Wurzel(cpp_rational(ww));
    e.Flaeche.faktor = MalZehnHoch(e.Flaeche.faktor / 2, 2 * E);
    return e;
}

}  // namespace exact
