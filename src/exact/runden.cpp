// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/runden.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace exact {

namespace {

constexpr long kMantissenbits = std::numeric_limits<double>::digits;  // 53
constexpr long kGroesstesE = std::numeric_limits<double>::max_exponent - 1;  // 1023
// The exponent of the last place of the smallest subnormal, 2^-1074.
constexpr long kKleinsteStelle
    = std::numeric_limits<double>::min_exponent - 1 - (kMantissenbits - 1);

// floor(log2(p / q)) for p, q > 0.
long Log2(const cpp_int& p, const cpp_int& q)
{
    const long k = long(msb(p)) - long(msb(q));
    const bool atLeast = k >= 0 ? p >= (q << k) : (p << -k) >= q;
    return atLeast ? k : k - 1;
}

// n / d * 2^-shift as a fraction of two integers.
void Skaliere(cpp_int& n, cpp_int& d, long shift)
{
    if (shift < 0)
        n <<= -shift;
    else
        d <<= shift;
}

// The exponent of the last place of the double nearest a value whose binary
// exponent is e2: 52 places below it, but none below the last place of the
// subnormals.
long LetzteStelle(long e2)
{
    return std::max(e2 - (kMantissenbits - 1), kKleinsteStelle);
}

// quotient * 2^stelle, exact: the quotient has at most 53 bits, or is 2^53
// after rounding up, and stelle is at least the last place of the subnormals.
// Through a 64-bit integer, which converts exactly: cpp_int's own conversion
// to double would bring Boost.Math's error reports, and with them iostreams,
// into the web page's module.
double Zusammen(const cpp_int& quotient, long stelle, bool negativ)
{
    const double betrag = std::ldexp(double(quotient.convert_to<std::uint64_t>()), int(stelle));
    return negativ ? -betrag : betrag;
}

}  // namespace

double Gerundet(const cpp_rational& value)
{
    if (value == 0)
        return 0;
    const bool negativ = value < 0;
    cpp_int n = abs(numerator(value)), d = denominator(value);
    const long e2 = Log2(n, d);
    if (e2 > kGroesstesE)
        return negativ ? -HUGE_VAL : HUGE_VAL;
    const long stelle = LetzteStelle(e2);
    Skaliere(n, d, stelle);
    cpp_int quotient, rest;
    divide_qr(n, d, quotient, rest);
    // Half a last place is rest / d = 1/2.
    const int vergleich = cpp_int(rest << 1).compare(d);
    if (vergleich > 0 || (vergleich == 0 && bit_test(quotient, 0)))
        ++quotient;
    return Zusammen(quotient, stelle, negativ);
}

double Gerundet(const TWurzel& value)
{
    if (value.faktor == 0 || value.radikand == 1)
        return Gerundet(value.faktor);
    // The value is the root of p / q, p = a^2 t and q = b^2 for the factor
    // a / b and the radicand t. Its binary exponent is half that of p / q,
    // rounded down. With the last place 2^s, the digits wanted are the
    // integer part of the root of X = p / q * 2^-2s, which is the integer
    // root of the integer part of X; the rest decides the rounding:
    // sqrt(X) >= k + 1/2 exactly when 4 X >= (2k + 1)^2.
    const bool negativ = value.faktor < 0;
    const cpp_int a = abs(numerator(value.faktor));
    const cpp_int& b = denominator(value.faktor);
    cpp_int p = a * a * value.radikand, q = b * b;
    const long l2 = Log2(p, q);
    const long e2 = l2 >= 0 ? l2 / 2 : -((-l2 + 1) / 2);
    if (e2 > kGroesstesE)
        return negativ ? -HUGE_VAL : HUGE_VAL;
    const long stelle = LetzteStelle(e2);
    Skaliere(p, q, 2 * stelle);
    cpp_int root = boost::multiprecision::sqrt(cpp_int(p / q));
    const cpp_int zweiKPlus1 = 2 * root + 1;
    const int vergleich = cpp_int(p << 2).compare(cpp_int(zweiKPlus1 * zweiKPlus1 * q));
    if (vergleich > 0 || (vergleich == 0 && bit_test(root, 0)))
        ++root;
    return Zusammen(root, stelle, negativ);
}

cpp_rational Bruch(double x)
{
    int exponent = 0;
    const double mantisse = std::frexp(x, &exponent);
    // The mantissa times 2^53 is an integer: every double has 53 places.
    const auto ganz = static_cast<long long>(std::ldexp(mantisse, kMantissenbits));
    const long stelle = long(exponent) - kMantissenbits;
    cpp_rational value(ganz);
    if (stelle >= 0)
        return value * (cpp_int(1) << stelle);
    return value / (cpp_int(1) << -stelle);
}

bool Nahe(double m, const cpp_rational& e, unsigned bits)
{
    if (!std::isfinite(m))
        return false;
    const cpp_rational abweichung = abs(Bruch(m) - e);
    return abweichung * (cpp_int(1) << bits) <= abs(e);
}

bool Nahe(double m, const TWurzel& e, unsigned bits)
{
    if (!std::isfinite(m))
        return false;
    if (e.faktor == 0 || e.radikand == 1)
        return Nahe(m, e.faktor, bits);
    // The root is not 0 and has the sign of its factor. m = 0 lies |e| away,
    // which is within eps |e| only for eps = 1; an m of the other sign lies
    // further. Of equal signs, |m - e| <= eps |e| holds exactly when
    // (1 - eps) |e| <= |m| <= (1 + eps) |e|, which squared compares
    // rationals: (1 - eps)^2 e^2 <= m^2 <= (1 + eps)^2 e^2.
    if (m == 0)
        return bits == 0;
    if ((m < 0) != (e.faktor < 0))
        return false;
    // In integers, without a greatest common divisor of long numbers: with
    // |m| = M 2^k, |e| = a/b sqrt(t) and E = 1/eps = 2^bits, multiplied by
    // E^2 b^2 (and by 2^-2k where k < 0):
    //     (E - 1)^2 a^2 t <= M^2 2^2k E^2 b^2 <= (E + 1)^2 a^2 t.
    int exponent = 0;
    const double mantisse = std::frexp(std::fabs(m), &exponent);
    const cpp_int M = static_cast<long long>(std::ldexp(mantisse, kMantissenbits));
    const long k = long(exponent) - kMantissenbits;
    const cpp_int a = abs(numerator(e.faktor));
    const cpp_int& b = denominator(e.faktor);
    cpp_int links = a * a * e.radikand;
    cpp_int rechts = M * M * b * b;
    rechts <<= 2 * bits;
    if (k >= 0)
        rechts <<= 2 * k;
    else
        links <<= -2 * k;
    const cpp_int einheit = cpp_int(1) << bits;
    return cpp_int((einheit - 1) * (einheit - 1) * links) <= rechts
        && rechts <= cpp_int((einheit + 1) * (einheit + 1) * links);
}

}  // namespace exact
