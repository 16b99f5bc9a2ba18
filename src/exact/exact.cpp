#include "exact/exact.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "calc/calc.h"
#include "fpu/fpu.h"
#include "numtext/numtext.h"

namespace exact {

TPunkte Punkte;

void Beispiel()
{
    calc::TRechenwerte& w = calc::Rechenwerte;
    w.ax = 3, w.ay = -4, w.az = 1;
    w.bx = -2, w.by = 5, w.bz = 2;
    w.cx = 1, w.cy = 7, w.cz = -6;
    TPunkte& p = Punkte;
    p.ax = { 3 }, p.ay = { -4 }, p.az = { 1 };
    p.bx = { -2 }, p.by = { 5 }, p.bz = { 2 };
    p.cx = { 1 }, p.cy = { 7 }, p.cz = { -6 };
    w.ux = fpu::Store(fpu::Extended(w.bx) - w.ax);
    w.uy = fpu::Store(fpu::Extended(w.by) - w.ay);
    w.uz = fpu::Store(fpu::Extended(w.bz) - w.az);
}

namespace {

using Vektor = std::array<cpp_int, 3>;
using Wort = std::uint64_t;

cpp_int Skalarprodukt(const Vektor& a, const Vektor& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vektor Kreuzprodukt(const Vektor& a, const Vektor& b)
{
    return { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
}

// The fraction zaehler / nenner of two coprime integers, nenner > 0, taken
// as it is: cpp_rational's own constructor would look for a common divisor.
cpp_rational Gekuerzt(cpp_int zaehler, cpp_int nenner)
{
    cpp_rational value;
    value.backend().num() = std::move(zaehler.backend());
    value.backend().denom() = std::move(nenner.backend());
    return value;
}

// Divides the prime p out of n != 0 as often as it goes, at most limit
// times, and returns how often. As GMP's mpz_remove, by the powers p^(2^i):
// first by those that fit a word, as long as they divide, each a cheap pass
// over n; if all of them do, p may divide n a great many times, and the
// powers up to the size of n settle how often from the largest down, a
// binary digit each. A power that does not divide leaves the remainder,
// which p divides as often as the number before, so that only the first
// divisions are by long numbers, and n is divided once at the end.
long Entferne(cpp_int& n, Wort p, long limit)
{
    long count = 0;
    std::vector<Wort> wortpotenzen { p };
    while (wortpotenzen.back() <= std::numeric_limits<Wort>::max() / wortpotenzen.back())
        wortpotenzen.push_back(wortpotenzen.back() * wortpotenzen.back());
    const auto teilt = [&](std::size_t i) {
        const long step = 1L << i;
        if (step > limit - count || integer_modulus(n, wortpotenzen[i]) != 0)
            return false;
        n /= wortpotenzen[i];
        count += step;
        return true;
    };
    std::size_t i = 0;
    while (i < wortpotenzen.size() && teilt(i))
        ++i;
    if (i < wortpotenzen.size()) {
        // What p still divides, as far as limit allows, is less than 2^i
        // times: a binary digit per power.
        while (i-- > 0)
            teilt(i);
        return count;
    }

    // p^(2^i) for as long as its square may still be at most n: p divides n
    // less than 2^(i+1) times for the largest.
    std::vector<cpp_int> potenzen { cpp_int(p) };
    while (2 * msb(potenzen.back()) <= msb(n))
        potenzen.push_back(potenzen.back() * potenzen.back());
    cpp_int rest = n, teiler = 1, quotient, remainder;
    for (i = potenzen.size(); i-- > 0;) {
        const long step = 1L << i;
        if (step > limit - count)
            continue;
        divide_qr(rest, potenzen[i], quotient, remainder);
        if (remainder == 0) {
            rest.swap(quotient);
            teiler *= potenzen[i];
            count += step;
        } else {
            rest.swap(remainder);  // p divides it less than 2^i times, as it did rest
        }
    }
    n /= teiler;
    return count;
}

cpp_int Fuenferpotenz(long k)
{
    return boost::multiprecision::pow(cpp_int(5), unsigned(k));
}

// value * 10^k, reduced. The value is reduced, so 10^k can only share the
// primes 2 and 5 with its other side: counting them takes the place of a
// greatest common divisor, which costs much more on long numbers.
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
    return Gekuerzt(std::move(zaehler), std::move(nenner));
}

// ---- Square factors -------------------------------------------------------
//
// A radicand n = s^2 * t is split in two ways. One that fits a word is
// factored completely: trial division by the primes below 1024, then for
// what is left a deterministic Miller-Rabin test and Pollard's rho in
// Brent's form, in Montgomery arithmetic. A longer one has the primes below a
// bound found several at a time and divided out by Entferne, and falls to the first way as soon as
// it fits a word; a rest that still does not is taken out only if it is a
// square as a whole, so the square factors of large primes may stay under the
// root of a long radicand.

// The odd primes below kKleinGrenze, each with what the divisibility test by
// multiplication needs: p divides n exactly when n * inverse <= limit, where
// inverse is p^-1 modulo 2^64 and limit = (2^64 - 1) / p; the quotient is
// then n * inverse.
constexpr Wort kKleinGrenze = 1024;

struct TKleinePrimzahl {
    Wort p, inverse, limit;
};

constexpr bool IstKleinePrimzahl(Wort n)
{
    for (Wort d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return n >= 2;
}

constexpr std::size_t AnzahlUngeraderPrimzahlen()
{
    std::size_t count = 0;
    for (Wort n = 3; n < kKleinGrenze; n += 2)
        count += IstKleinePrimzahl(n) ? 1 : 0;
    return count;
}

// p^-1 modulo 2^64 for odd p, by Newton's iteration: p is its own inverse
// modulo 8, and each step doubles the bits that are right.
constexpr Wort Inverse(Wort p)
{
    Wort inverse = p;
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - p * inverse;
    return inverse;
}

constexpr auto kPrimzahlen = [] {
    std::array<TKleinePrimzahl, AnzahlUngeraderPrimzahlen()> primes {};
    std::size_t i = 0;
    for (Wort n = 3; n < kKleinGrenze; n += 2)
        if (IstKleinePrimzahl(n))
            primes[i++] = { n, Inverse(n), std::numeric_limits<Wort>::max() / n };
    return primes;
}();

// The full product of two words.
struct TDoppelwort {
    Wort hi, lo;
};

TDoppelwort Produkt(Wort a, Wort b)
{
#if defined(__SIZEOF_INT128__)
    __extension__ using Wort2 = unsigned __int128;
    const Wort2 product = Wort2(a) * b;
    return { Wort(product >> 64), Wort(product) };
#else
    const Wort a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const Wort p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const Wort middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return { p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF) };
#endif
}

// Arithmetic modulo an odd n > 1 on residues in Montgomery form, x * 2^64
// mod n: a product costs two multiplications and no division.
class TMontgomery {
public:
    explicit TMontgomery(Wort n)
        : n_(n)
        , inverse_(Inverse(n))
        , one_((0 - n) % n)
    {
        r2_ = one_;  // 2^64 mod n, doubled up to 2^128 mod n
        for (int i = 0; i < 64; ++i)
            r2_ = Plus(r2_, r2_);
    }

    Wort Eins() const { return one_; }
    Wort Form(Wort x) const { return Mal(x % n_, r2_); }

    Wort Plus(Wort a, Wort b) const
    {
        const Wort sum = a + b;
        return sum < a || sum >= n_ ? sum - n_ : sum;
    }

    Wort Mal(Wort a, Wort b) const
    {
        // REDC: q n agrees with a b in the low word, so the high words alone
        // give (a b - q n) / 2^64.
        const TDoppelwort t = Produkt(a, b);
        const Wort h = Produkt(t.lo * inverse_, n_).hi;
        return t.hi >= h ? t.hi - h : t.hi - h + n_;
    }

    Wort Potenz(Wort x, Wort k) const
    {
        Wort result = one_;
        for (; k != 0; k >>= 1, x = Mal(x, x))
            if (k & 1)
                result = Mal(result, x);
        return result;
    }

private:
    Wort n_, inverse_, one_, r2_ = 0;
};

// Whether n is prime, for n without a prime factor below kKleinGrenze (so odd):
// Miller-Rabin with the seven bases that decide every n below 2^64.
bool IstPrimzahl(Wort n)
{
    if (n < kKleinGrenze * kKleinGrenze)
        return n > 1;
    const TMontgomery m(n);
    const int s = std::countr_zero(n - 1);
    const Wort d = (n - 1) >> s;
    const Wort one = m.Eins(), minusOne = n - one;
    for (const Wort base : { 2ULL, 325ULL, 9375ULL, 28178ULL, 450775ULL, 9780504ULL, 1795265022ULL }) {
        Wort x = m.Form(base);
        if (x == 0)
            continue;
        x = m.Potenz(x, d);
        if (x == one || x == minusOne)
            continue;
        bool composite = true;
        for (int i = 1; i < s && composite; ++i) {
            x = m.Mal(x, x);
            composite = x != minusOne;
        }
        if (composite)
            return false;
    }
    return true;
}

// The residues a square can have modulo 64, 63, 65 and 11: a cheap test that
// sends on fewer than one number in a hundred that is not a square.
constexpr Wort kQuadratModul = 64 * 63 * 65 * 11;

template <Wort M>
constexpr std::array<bool, M> QuadratReste()
{
    std::array<bool, M> reste {};
    for (Wort x = 0; x < M; ++x)
        reste[x * x % M] = true;
    return reste;
}

bool KannQuadratSein(Wort rest)
{
    static constexpr auto r64 = QuadratReste<64>();
    static constexpr auto r63 = QuadratReste<63>();
    static constexpr auto r65 = QuadratReste<65>();
    static constexpr auto r11 = QuadratReste<11>();
    return r64[rest % 64] && r63[rest % 63] && r65[rest % 65] && r11[rest % 11];
}

// The root of n if n is a square, else 0.
Wort QuadratWurzel(Wort n)
{
    if (!KannQuadratSein(n % kQuadratModul))
        return 0;
    Wort root = Wort(std::sqrt(double(n)));
    root = std::min<Wort>(root, 0xFFFFFFFF);
    while (root * root > n)
        --root;
    while (root < 0xFFFFFFFF && (root + 1) * (root + 1) <= n)
        ++root;
    return root * root == n ? root : 0;
}

// A divisor 1 < d < n of an odd composite n that is not a square, by
// Pollard's rho in Brent's form, the differences multiplied up for one
// greatest common divisor every 128 steps.
Wort Teiler(Wort n)
{
    const TMontgomery m(n);
    const auto abstand = [](Wort x, Wort y) { return x > y ? x - y : y - x; };
    for (Wort c = 1;; ++c) {
        const Wort cm = m.Form(c);
        const auto f = [&](Wort x) { return m.Plus(m.Mal(x, x), cm); };
        constexpr Wort block = 128;
        Wort x = 0, y = m.Form(2), ys = y, q = m.Eins(), g = 1;
        for (Wort r = 1; g == 1; r *= 2) {
            x = y;
            for (Wort i = 0; i < r; ++i)
                y = f(y);
            for (Wort k = 0; k < r && g == 1; k += block) {
                ys = y;
                for (Wort i = 0; i < std::min(block, r - k); ++i) {
                    y = f(y);
                    q = m.Mal(q, abstand(x, y));
                }
                g = std::gcd(q, n);
            }
        }
        if (g == n) {  // the product ran into 0 mod n: step by step from ys
            do {
                ys = f(ys);
                g = std::gcd(abstand(x, ys), n);
            } while (g == 1);
        }
        if (g != n)
            return g;
    }
}

// The prime factors of n > 1, with multiplicity, for n without a prime
// factor below kKleinGrenze.
void Primfaktoren(Wort n, std::vector<Wort>& primes)
{
    if (IstPrimzahl(n)) {
        primes.push_back(n);
        return;
    }
    if (const Wort root = QuadratWurzel(n)) {
        const std::size_t begin = primes.size();
        Primfaktoren(root, primes);
        primes.insert(primes.end(), primes.begin() + std::ptrdiff_t(begin), primes.end());
        return;
    }
    const Wort d = Teiler(n);
    Primfaktoren(d, primes);
    Primfaktoren(n / d, primes);
}

// The root of n if n is a square, else 0.
cpp_int QuadratWurzel(const cpp_int& n)
{
    if (!KannQuadratSein(integer_modulus(n, kQuadratModul)))
        return 0;
    cpp_int remainder;
    cpp_int root = boost::multiprecision::sqrt(n, remainder);
    return remainder == 0 ? root : cpp_int(0);
}

// n = s^2 * t, t free of the square of every prime below the bound, and of
// every square at all where n fits a word (see above).
std::pair<cpp_int, cpp_int> SplitSquare(cpp_int n)
{
    if (n == 0)
        return { 0, 1 };
    cpp_int s = 1, t = 1;
    const auto takeOut = [&](Wort prime, unsigned count) {
        if (count >= 2)
            s *= boost::multiprecision::pow(cpp_int(prime), count / 2);
        if (count % 2 != 0)
            t *= prime;
    };

    const unsigned twos = unsigned(lsb(n));
    n >>= twos;
    takeOut(2, twos);
    std::size_t next = 0;  // the next prime of kPrimzahlen to divide by

    if (msb(n) >= 64) {
        // One pass over n for as many primes as fit into a word; fewer primes
        // the longer n is, as each pass costs a division per word of n.
        const Wort words = msb(n) / 64 + 1;
        const Wort bound = std::clamp<Wort>(200'000 / words, 100, kKleinGrenze);
        while (msb(n) >= 64 && next < kPrimzahlen.size() && kPrimzahlen[next].p < bound) {
            const std::size_t first = next;
            Wort product = 1;
            while (next < kPrimzahlen.size() && kPrimzahlen[next].p < bound
                && product <= std::numeric_limits<Wort>::max() / kPrimzahlen[next].p)
                product *= kPrimzahlen[next++].p;
            const Wort rest = integer_modulus(n, product);
            for (std::size_t i = first; i < next; ++i) {
                const Wort p = kPrimzahlen[i].p;
                if (rest % p != 0)
                    continue;
                const long count = Entferne(n, p, std::numeric_limits<long>::max());
                takeOut(p, unsigned(count));
            }
        }
    }

    if (msb(n) >= 64) {
        if (const cpp_int root = QuadratWurzel(n); root != 0)
            s *= root;
        else
            t *= n;
        return { s, t };
    }

    Wort m = n.convert_to<Wort>();
    for (; next < kPrimzahlen.size() && kPrimzahlen[next].p * kPrimzahlen[next].p <= m; ++next) {
        const TKleinePrimzahl& prime = kPrimzahlen[next];
        unsigned count = 0;
        while (m * prime.inverse <= prime.limit) {
            m *= prime.inverse;
            ++count;
        }
        takeOut(prime.p, count);
    }
    if (m == 1)
        return { s, t };
    if (next < kPrimzahlen.size()) {  // no prime up to the root of m divides it
        t *= m;
        return { s, t };
    }
    std::vector<Wort> primes;
    Primfaktoren(m, primes);
    std::sort(primes.begin(), primes.end());
    for (std::size_t i = 0; i < primes.size();) {
        std::size_t j = i;
        while (j < primes.size() && primes[j] == primes[i])
            ++j;
        takeOut(primes[i], unsigned(j - i));
        i = j;
    }
    return { s, t };
}

// The number of decimal digits of |n|, without writing a long number out:
// from the logarithm of its leading 64 bits, unless that lies too near a
// whole number to be sure of; then by comparing with a power of ten.
std::size_t Ziffern(cpp_int n)
{
    n = abs(n);
    if (n < 10)
        return 1;
    const long shift = std::max(long(msb(n)) - 63, 0L);
    const double lead = (n >> shift).convert_to<std::uint64_t>();
    const double log10 = std::log10(lead) + double(shift) * std::log10(2.0);
    const double below = std::floor(log10);
    if (log10 - below > 1e-6 && below + 1 - log10 > 1e-6)
        return std::size_t(below) + 1;
    std::size_t digits = std::size_t(below);
    for (cpp_int power = boost::multiprecision::pow(cpp_int(10), unsigned(digits)); n >= power;
         power *= 10)
        ++digits;
    return digits;
}

// The characters of a UTF-8 text.
std::size_t Zeichen(std::string_view text)
{
    return std::size_t(std::count_if(text.begin(), text.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string ZiffernText(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " Ziffer" : " Ziffern");
}

constexpr std::string_view kExakt = "exakt: ";
constexpr std::string_view kMal = " · ";
constexpr std::string_view kWurzel = "√";

// A part of a line: its text, or what the line says of it when it is too
// long to be written out.
struct TTeil {
    std::size_t laenge = 0;  // characters of the text written out
    std::string text;  // written out when it is short, else empty
    std::string beschreibung;
};

// A part that may be written out has at most this many characters.
constexpr std::size_t kKurz = 20;

TTeil Bruch(const cpp_rational& value)
{
    const cpp_int& zaehler = numerator(value);
    const cpp_int& nenner = denominator(value);
    const bool negativ = zaehler < 0;
    const std::size_t zz = Ziffern(zaehler), nz = Ziffern(nenner);
    TTeil teil;
    teil.laenge = (negativ ? 1 : 0) + zz + (nenner == 1 ? 0 : 1 + nz);
    if (teil.laenge <= kZeilenlaenge) {
        teil.text = zaehler.str();
        if (nenner != 1)
            teil.text += "/" + nenner.str();
    }
    if (nenner == 1)
        teil.beschreibung = std::string(negativ ? "negative ganze Zahl mit " : "ganze Zahl mit ")
            + ZiffernText(zz);
    else
        teil.beschreibung = std::string(negativ ? "negativer Bruch mit " : "Bruch mit ")
            + ZiffernText(zz) + " im Zähler und " + std::to_string(nz) + " im Nenner";
    return teil;
}

TTeil Wurzelteil(const cpp_int& radikand)
{
    const std::size_t ziffern = Ziffern(radikand);
    TTeil teil;
    teil.laenge = 1 + ziffern;
    if (teil.laenge <= kZeilenlaenge)
        teil.text = std::string(kWurzel) + radikand.str();
    teil.beschreibung = std::string(kWurzel) + "(Zahl mit " + ZiffernText(ziffern) + ")";
    return teil;
}

// The parts joined by " · ", each written out if the whole line fits, else
// each short one written out, and each one no longer than what would describe
// it, and the others described.
std::string Zeile(const std::vector<TTeil>& teile)
{
    std::size_t laenge = Zeichen(kExakt);
    for (const TTeil& teil : teile)
        laenge += teil.laenge;
    laenge += (teile.size() - 1) * Zeichen(kMal);
    const bool passt = laenge <= kZeilenlaenge;

    std::string zeile(kExakt);
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0)
            zeile += kMal;
        const TTeil& teil = teile[i];
        const bool kurz = teil.laenge <= std::max(kKurz, Zeichen(teil.beschreibung));
        zeile += passt || (kurz && !teil.text.empty()) ? teil.text : teil.beschreibung;
    }
    return zeile;
}

}  // namespace

cpp_rational TDezimal::Wert() const
{
    return MalZehnHoch(cpp_rational(mantisse), exponent);
}

TDezimal ReadExact(std::string_view text)
{
    const numtext::DecimalText number = numtext::ScanNumber(text);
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
    const auto [sp, tp] = SplitSquare(numerator(value));
    const auto [sq, tq] = SplitSquare(denominator(value));
    if (sp == 0)
        return { 0, 1 };
    return { Gekuerzt(sp, sq * tq), tp * tq };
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

std::string Zeile(const cpp_rational& value)
{
    return Zeile(std::vector { Bruch(value) });
}

std::string Zeile(const TWurzel& value)
{
    if (value.faktor == 0 || value.radikand == 1)
        return Zeile(value.faktor);
    if (value.faktor == 1)
        return Zeile(std::vector { Wurzelteil(value.radikand) });
    return Zeile(std::vector { Bruch(value.faktor), Wurzelteil(value.radikand) });
}

std::array<std::string, 8> Zeilen(const TErgebnisse& e)
{
    using calc::TErgebnisfeld;
    std::array<std::string, 8> zeilen;
    const auto set = [&zeilen](TErgebnisfeld feld, std::string zeile) {
        zeilen[static_cast<std::size_t>(feld)] = std::move(zeile);
    };
    set(TErgebnisfeld::konst, Zeile(e.konst));
    set(TErgebnisfeld::r, Zeile(e.r));
    set(TErgebnisfeld::rquadrat, Zeile(e.rquadrat));
    if (!e.hatMinimum)
        return zeilen;
    set(TErgebnisfeld::Zaehler, Zeile(e.Zaehler));
    set(TErgebnisfeld::Nenner, Zeile(e.Nenner));
    set(TErgebnisfeld::rmin, Zeile(e.rmin));
    set(TErgebnisfeld::dmin, Zeile(e.dmin));
    set(TErgebnisfeld::Flaeche, Zeile(e.Flaeche));
    return zeilen;
}

}  // namespace exact
