// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The exact layer's arithmetic on values built from arbitrary bytes. The first
// byte chooses what to build:
//
// 0. A fraction, the rest of the input a list of factors, each a header byte
//    (numerator or denominator, exponent 1 to 4, 1 to 8 bytes) and the bytes
//    of the factor: squares of large primes come easily. Wurzel gives a
//    reduced factor >= 0 and a radicand >= 1 with faktor^2 radikand equal to
//    the value; no square of 2 or of an odd prime below the bound Wurzel
//    promises divides the radicand, and none at all where it fits a word.
//    Gerundet rounds the fraction and the root as below.
// 1. A fraction, scaled by a power of two into every range of the doubles,
//    and its root times a small radicand: Gerundet gives the nearest double,
//    ties to even, infinity from the tie beyond the largest double on; Nahe
//    agrees with |m - e| <= 2^-bits |e| for a double m near the value;
//    Bruch gives back each double exactly.
// 2. A word, a product of two half words, a cube or a square: Primfaktoren
//    multiplies back to it in ascending primes, which Boost's probabilistic
//    Miller-Rabin test takes for primes, as IstPrimzahl does with the word
//    exactly when it is a prime; Quadratzerlegung leaves a square-free rest;
//    Entferne divides a prime out as often as it goes, up to its limit.
// 3. Nine decimals, A, B and C: each decimal's value, and every result of
//    Berechne, a reduced fraction or a root of one, are those the formulas
//    of the computation give in fractions; the lines of the results are
//    written.
//
// The references compare exactly, in fractions: no rounding decides a
// property.

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>
#include <boost/multiprecision/miller_rabin.hpp>

#include "check.h"
#include "exact/exact.h"
#include "exact/runden.h"
#include "exact/zahlentheorie.h"

namespace {

using exact::cpp_int;
using exact::cpp_rational;
using exact::TWurzel;
using exact::Wort;

// What the input built, written out only for the report of a broken
// property: a long number takes long to write in decimals.
std::function<std::string()> was;

void Check(bool holds, const char* what)
{
    if (!holds)
        fuzz::Fail(what, was());
}

cpp_rational Zwei(long k)
{
    const cpp_int power = cpp_int(1) << unsigned(std::labs(k));
    return k >= 0 ? cpp_rational(power) : cpp_rational(cpp_int(1), power);
}

// ---- References -----------------------------------------------------------

// The primes up to the cube root of 2^64, by the sieve.
const std::vector<std::uint32_t>& Primzahlen()
{
    static const std::vector<std::uint32_t> primes = [] {
        constexpr std::uint32_t bound = 2'642'246;  // 2642245^3 < 2^64 < 2642246^3
        std::vector<bool> composite(bound + 1);
        std::vector<std::uint32_t> found;
        for (std::uint32_t n = 2; n <= bound; ++n) {
            if (composite[n])
                continue;
            found.push_back(n);
            for (std::uint64_t m = std::uint64_t(n) * n; m <= bound; m += n)
                composite[m] = true;
        }
        return found;
    }();
    return primes;
}

// Whether no square but 1 divides t >= 1: by trial division up to the cube
// root of what is left, which then has at most two prime factors, both
// larger, and is square-free unless it is a square.
bool QuadratFrei(Wort t)
{
    for (const std::uint32_t p : Primzahlen()) {
        const Wort p3 = Wort(p) * p * p;
        if (p3 > t)
            break;
        if (t % p != 0)
            continue;
        t /= p;
        if (t % p == 0)
            return false;
    }
    cpp_int remainder;
    boost::multiprecision::sqrt(cpp_int(t), remainder);
    return t == 1 || remainder != 0;
}

// The sign of x - y.
int Vergleich(const TWurzel& x, const cpp_rational& y)
{
    const int sx = x.faktor.sign(), sy = y.sign();
    if (sx != sy)
        return sx < sy ? -1 : 1;
    if (sx == 0)
        return 0;
    const int betraege
        = cpp_rational(x.faktor * x.faktor * x.radikand).compare(cpp_rational(y * y));
    return sx > 0 ? betraege : -betraege;
}

std::uint64_t Bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

// g is x rounded to the nearest double, ties to even: |x| lies between the
// midpoints from |g| to its neighbours, on one of them only if |g| is even.
// Above the largest double the neighbour is 2^1024, which is even: from
// there on, g is infinite. A value that rounds to zero keeps its sign.
void PruefeGerundet(const TWurzel& x, double g)
{
    Check(!std::isnan(g), "Gerundet gives NaN");
    if (x.faktor == 0) {
        Check(Bits(g) == 0, "Gerundet of zero is not +0");
        return;
    }
    Check(std::signbit(g) == (x.faktor < 0), "Gerundet with the wrong sign");
    const TWurzel betrag { abs(x.faktor), x.radikand };
    const double a = std::fabs(g);
    const cpp_rational zuGross = Zwei(1024) - Zwei(970);
    if (std::isinf(a)) {
        Check(Vergleich(betrag, zuGross) >= 0, "infinite below the tie to 2^1024");
        return;
    }
    const double inf = std::numeric_limits<double>::infinity();
    const cpp_rational ga = exact::Bruch(a);
    const cpp_rational unten = (ga + exact::Bruch(std::nextafter(a, -inf))) / 2;
    const cpp_rational oben
        = (ga
              + (a == std::numeric_limits<double>::max() ? Zwei(1024)
                                                         : exact::Bruch(std::nextafter(a, inf))))
        / 2;
    const bool gerade = (Bits(a) & 1) == 0;
    const int u = Vergleich(betrag, unten), o = Vergleich(betrag, oben);
    Check(u > 0 || (u == 0 && gerade), "a nearer double below");
    Check(o < 0 || (o == 0 && gerade), "a nearer double above");
}

// |m - e| <= 2^-bits |e|, put another way than Nahe puts it: |e| between
// |m| / (1 + eps) and |m| / (1 - eps), of the same sign.
bool NaheReferenz(double m, const TWurzel& e, unsigned bits)
{
    if (!std::isfinite(m))
        return false;
    if (e.faktor == 0)
        return m == 0;
    if (m == 0)
        return bits == 0;  // |e| <= eps |e| for eps = 1 only
    if ((m < 0) != (e.faktor < 0))
        return false;
    const TWurzel betrag { abs(e.faktor), e.radikand };
    const cpp_rational mb = exact::Bruch(std::fabs(m)), eps = Zwei(-long(bits));
    return Vergleich(betrag, mb / (1 + eps)) >= 0
        && (bits == 0 || Vergleich(betrag, mb / (1 - eps)) <= 0);
}

void PruefeNahe(double m, const TWurzel& e, unsigned bits)
{
    const bool nahe = exact::Nahe(m, e, bits);
    Check(nahe == NaheReferenz(m, e, bits), "Nahe differs from |m - e| <= 2^-bits |e|");
    if (e.radikand == 1)
        Check(exact::Nahe(m, e.faktor, bits) == nahe, "Nahe of a fraction differs from its root's");
}

// Rounds x and checks the double, a few doubles around it with Nahe, and
// the way back from the double to a fraction.
void PruefeRunden(const TWurzel& x, unsigned bits, int schritte)
{
    const double g = exact::Gerundet(x);
    PruefeGerundet(x, g);
    if (x.radikand == 1)
        Check(Bits(exact::Gerundet(x.faktor)) == Bits(g),
            "Gerundet of a fraction differs from its root's");
    if (std::isfinite(g)) {
        Check(g == 0 || Bits(exact::Gerundet(exact::Bruch(g))) == Bits(g),
            "Bruch does not give the double back");
        double m = g;
        const double richtung = schritte < 0 ? -HUGE_VAL : HUGE_VAL;
        for (int i = 0; i < std::abs(schritte); ++i)
            m = std::nextafter(m, richtung);
        PruefeNahe(m, x, bits);
        PruefeNahe(g, x, bits);
    }
}

// ---- Builders -------------------------------------------------------------

struct TEingabe {
    const std::uint8_t* data;
    std::size_t size;

    bool Leer() const { return size == 0; }
    std::uint8_t Byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    // count bytes, little-endian, as far as there are any.
    Wort Ganz(unsigned count)
    {
        Wort w = 0;
        for (unsigned i = 0; i < count; ++i)
            w |= Wort(Byte()) << (8 * i);
        return w;
    }
    // count bytes, little-endian, as one integer.
    cpp_int Zahl(std::size_t count)
    {
        cpp_int n;
        count = std::min(count, size);
        if (count == 0)  // Boost's import_bits writes before its limbs for none
            return n;
        import_bits(n, data, data + count, 8, false);
        data += count;
        size -= count;
        return n;
    }
};

// The bound below which Wurzel takes out the square of every odd prime of a
// numerator or denominator n: 1024, fewer once n has many words.
Wort Schranke(const cpp_int& n)
{
    if (n == 0)
        return 1024;
    const Wort words = Wort(msb(cpp_int(n >> lsb(n)))) / 64 + 1;
    return std::clamp<Wort>(200'000 / words, 100, 1024);
}

void PruefeWurzel(const cpp_rational& value)
{
    const TWurzel w = exact::Wurzel(value);
    Check(w.faktor >= 0 && w.radikand >= 1, "a negative factor or a radicand below 1");
    Check((w.faktor == 0) == (value == 0), "zero factor for a value other than zero");
    Check(gcd(numerator(w.faktor), denominator(w.faktor)) == 1 && denominator(w.faktor) > 0,
        "the factor is not reduced");
    Check(w.faktor * w.faktor * w.radikand == value, "faktor^2 radikand differs from the value");

    Check(w.radikand % 4 != 0, "4 divides the radicand");
    const Wort bound = std::min(Schranke(numerator(value)), Schranke(denominator(value)));
    for (Wort p = 3; p < bound; p += 2)
        if (exact::IstPrimzahl(p))
            Check(integer_modulus(w.radikand, p * p) != 0,
                "the square of a prime below the bound divides the radicand");
    if (msb(w.radikand) < 64)
        Check(
            QuadratFrei(w.radikand.convert_to<Wort>()), "a square divides a radicand of one word");

    PruefeRunden({ value, 1 }, 40, 0);
    PruefeRunden(w, 40, 1);
}

void Bruchteile(TEingabe& in)
{
    cpp_int zaehler = 1, nenner = 1;
    for (int i = 0; i < 64 && !in.Leer() && msb(zaehler) + msb(nenner) < 32768; ++i) {
        const std::uint8_t kopf = in.Byte();
        const unsigned exponent = 1 + (kopf & 3), laenge = 1 + ((kopf >> 2) & 7);
        const cpp_int faktor = in.Zahl(laenge);
        if (faktor == 0)
            continue;
        (kopf & 0x80 ? nenner : zaehler) *= pow(faktor, exponent);
    }
    was = [&] { return "Wurzel(" + zaehler.str() + "/" + nenner.str() + ")"; };
    PruefeWurzel(cpp_rational(zaehler, nenner));
}

void Skaliert(TEingabe& in)
{
    if (in.size < 5)
        return;
    const auto skala = std::int16_t(in.Ganz(2));
    const long s = skala % 1200;
    const std::uint8_t art = in.Byte(), nahe = in.Byte();
    const cpp_int radikand = 1 + (art >> 1);
    const unsigned bits = nahe & 63;
    const int schritte = int(nahe >> 6) - 2;  // -2 to 1
    const std::size_t halb = in.size / 2;
    cpp_int zaehler = in.Zahl(halb), nenner = in.Zahl(in.size);
    if (nenner == 0)
        nenner = 1;
    if (art & 1)
        zaehler = -zaehler;
    const cpp_rational value = cpp_rational(zaehler, nenner) * Zwei(s);
    was = [&] {
        return value.str() + " · √" + radikand.str() + ", bits " + std::to_string(bits) + ", "
            + std::to_string(schritte) + " steps";
    };
    PruefeRunden({ value, 1 }, bits, schritte);
    PruefeRunden({ value, radikand }, bits, schritte);
}

void Wortweise(TEingabe& in)
{
    const Wort a = in.Ganz(8);
    const std::uint8_t form = in.Byte();
    Wort n = a;
    switch (form % 4) {
    case 1:
        n = (a & 0xFFFFFFFF) * (a >> 32);
        break;
    case 2:
        n = (a & 0x1FFFFF) * (a & 0x1FFFFF) * (a & 0x1FFFFF);
        break;
    case 3:
        n = (a & 0xFFFFFFFF) * (a & 0xFFFFFFFF);
        break;
    }
    std::string wort = "word " + std::to_string(n);
    was = [&] { return wort; };

    if (n > 0) {
        Wort produkt = 1;
        Wort vorige = 1;
        const std::vector<exact::TPrimpotenz> faktoren = exact::Primfaktoren(n);
        for (const exact::TPrimpotenz& f : faktoren) {
            Check(f.p > vorige && f.k >= 1, "prime factors not ascending");
            Check(
                boost::multiprecision::miller_rabin_test(cpp_int(f.p), 25), "a factor is no prime");
            for (unsigned i = 0; i < f.k; ++i)
                produkt *= f.p;
            vorige = f.p;
        }
        Check(produkt == n, "the prime factors multiply to another number");
        Check(exact::IstPrimzahl(n) == (faktoren.size() == 1 && faktoren[0].k == 1),
            "IstPrimzahl differs from the factorisation");
    } else {
        Check(!exact::IstPrimzahl(n), "0 is a prime");
    }
    Check(exact::IstPrimzahl(n) == boost::multiprecision::miller_rabin_test(cpp_int(n), 25),
        "IstPrimzahl differs from Boost's Miller-Rabin test");

    const auto [s, t] = exact::Quadratzerlegung(n);
    Check(s * s * t == n && t >= 1, "Quadratzerlegung does not give the word back");
    Check(msb(t) >= 64 || QuadratFrei(t.convert_to<Wort>()), "a square left in the rest");

    // A prime below 1024, or 2^61 - 1, k times into the word, taken out
    // again at most limit times.
    if (n == 0)
        return;
    const std::uint8_t wahl = in.Byte(), k = in.Byte(), limit = in.Byte();
    Wort p = 2 + wahl % 1022;
    while (!exact::IstPrimzahl(p))
        ++p;
    if (wahl == 255)
        p = (Wort(1) << 61) - 1;
    long vielfach = k;
    for (Wort m = n; m % p == 0; m /= p)
        ++vielfach;
    const cpp_int vorher = cpp_int(n) * pow(cpp_int(p), k);
    cpp_int rest = vorher;
    const long grenze = limit == 255 ? std::numeric_limits<long>::max() : limit;
    const long count = exact::Entferne(rest, p, grenze);
    wort += ", " + std::to_string(p) + "^" + std::to_string(k) + ", at most "
        + std::to_string(grenze);
    Check(count == std::min(vielfach, grenze), "Entferne counts another number of factors");
    Check(rest * pow(cpp_int(p), unsigned(count)) == vorher, "Entferne leaves another number");
}

using Vektor = std::array<cpp_rational, 3>;

cpp_rational Skalarprodukt(const Vektor& a, const Vektor& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

bool Reduziert(const cpp_rational& q)
{
    return denominator(q) > 0 && gcd(numerator(q), denominator(q)) == 1;
}

// A root of Berechne: a reduced factor >= 0 and a radicand >= 1 free of the
// squares of the primes below 100, entirely so where it fits a word; squared,
// the value given.
void PruefeErgebnis(const TWurzel& w, const cpp_rational& quadrat, const char* what)
{
    Check(Reduziert(w.faktor) && w.faktor >= 0 && w.radikand >= 1, what);
    Check(w.faktor * w.faktor * w.radikand == quadrat, what);
    for (Wort p = 2; p < 100; ++p)
        if (exact::IstPrimzahl(p))
            Check(integer_modulus(w.radikand, p * p) != 0, what);
    if (msb(w.radikand) < 64)
        Check(QuadratFrei(w.radikand.convert_to<Wort>()), what);
}

void Dezimalzahlen(TEingabe& in)
{
    exact::TPunkte punkte;
    exact::TDezimal* const felder[9] = { &punkte.ax, &punkte.ay, &punkte.az, &punkte.bx, &punkte.by,
        &punkte.bz, &punkte.cx, &punkte.cy, &punkte.cz };
    std::array<cpp_rational, 9> werte;
    for (std::size_t i = 0; i < 9; ++i) {
        // A header byte: the mantissa's bytes, its sign, the exponent's scale.
        const std::uint8_t kopf = in.Byte();
        cpp_int mantisse = in.Zahl(kopf & 7);
        if (kopf & 8)
            mantisse = -mantisse;
        const long exponent = long(std::int8_t(in.Byte())) << ((kopf >> 4) & 3);
        *felder[i] = { mantisse, exponent };
        const cpp_int zehn = pow(cpp_int(10), unsigned(std::labs(exponent)));
        werte[i] = exponent >= 0 ? cpp_rational(mantisse * zehn) : cpp_rational(mantisse, zehn);
    }
    was = [&] {
        std::string text = "decimals";
        for (const exact::TDezimal* x : felder)
            text += " " + x->mantisse.str() + "E" + std::to_string(x->exponent);
        return text;
    };
    for (std::size_t i = 0; i < 9; ++i)
        Check(felder[i]->Wert() == werte[i] && Reduziert(felder[i]->Wert()),
            "a decimal's value differs from the fraction");

    const Vektor a = { werte[0], werte[1], werte[2] }, b = { werte[3], werte[4], werte[5] },
                 c = { werte[6], werte[7], werte[8] };
    const Vektor ca = { a[0] - c[0], a[1] - c[1], a[2] - c[2] };
    const Vektor u = { b[0] - a[0], b[1] - a[1], b[2] - a[2] };
    const cpp_rational konst = Skalarprodukt(ca, ca), zaehler = -Skalarprodukt(ca, u),
                       rquadrat = Skalarprodukt(u, u);
    const exact::TErgebnisse e = exact::Berechne(punkte);
    for (const cpp_rational* q : { &e.konst, &e.r, &e.rquadrat })
        Check(Reduziert(*q), "a coefficient not reduced");
    Check(e.konst == konst && e.r == -2 * zaehler && e.rquadrat == rquadrat,
        "a coefficient differs from the fraction");
    Check(e.hatMinimum == (rquadrat != 0), "a minimum where A = B, or none where they differ");
    const std::array<std::string, 8> zeilen = exact::Zeilen(e);
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        Check(zeilen[i].starts_with("exakt: ") || (!e.hatMinimum && i >= 3 && zeilen[i].empty()),
            "a line not as a result's line begins");
    if (!e.hatMinimum)
        return;
    for (const cpp_rational* q : { &e.Zaehler, &e.Nenner, &e.rmin })
        Check(Reduziert(*q), "Zaehler, Nenner or rmin not reduced");
    const cpp_rational rmin = zaehler / rquadrat, dmin2 = konst - zaehler * rmin;
    Check(e.Zaehler == zaehler && e.Nenner == rquadrat && e.rmin == rmin,
        "Zaehler, Nenner or rmin differs from the fraction");
    PruefeErgebnis(e.dmin, dmin2, "dmin not the root of f(rmin) as Wurzel gives roots");
    PruefeErgebnis(
        e.Flaeche, rquadrat * dmin2 / 4, "the area not |u| dmin / 2 as Wurzel gives roots");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TEingabe in { data, size };
    switch (in.Byte() % 4) {
    case 0:
        Bruchteile(in);
        break;
    case 1:
        Skaliert(in);
        break;
    case 2:
        Wortweise(in);
        break;
    default:
        Dezimalzahlen(in);
        break;
    }
    return 0;
}
