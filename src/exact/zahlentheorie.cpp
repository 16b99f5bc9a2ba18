// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/zahlentheorie.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

// A radicand n = s^2 * t is split in two ways. One that fits a word is
// factored completely: trial division by the primes below 1024, then for
// what is left a deterministic Miller-Rabin test and Pollard's rho in
// Brent's form, in Montgomery arithmetic. A longer one has the primes below
// a bound found several at a time and divided out by Entferne, and falls to
// the first way as soon as it fits a word; a rest that still does not is
// taken out only if it is a square as a whole, so the square factors of
// large primes may stay under the root of a long radicand.

namespace exact {

namespace {

// The odd primes below kKleinGrenze, each with what the divisibility test by
// multiplication needs: p divides n exactly when n * inverse <= limit, where
// inverse is p^-1 modulo 2^64 and limit = (2^64 - 1) / p; the quotient is
// then n * inverse.
constexpr Wort kKleinGrenze = 1024;

struct TKleinePrimzahl {
    Wort p, inverse, limit;

    bool Teilt(Wort n) const { return n * inverse <= limit; }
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
    return { p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
        (middle << 32) | (p00 & 0xFFFFFFFF) };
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

// Whether n is prime, for n without a prime factor below kKleinGrenze (so
// odd): Miller-Rabin with the seven bases that together leave no composite
// below 2^64 undetected. Boost.Multiprecision's miller_rabin_test is no
// substitute: it draws its bases at random, from a generator it shares
// between calls, so its answer is only probably right and depends on the
// calls before; these bases make it certain for every word, and the
// Montgomery residues keep each step to a few multiplications.
bool OhneKleineTeilerPrim(Wort n)
{
    if (n < kKleinGrenze * kKleinGrenze)
        return n > 1;
    const TMontgomery m(n);
    const int s = std::countr_zero(n - 1);
    const Wort d = (n - 1) >> s;
    const Wort one = m.Eins(), minusOne = n - one;
    for (const Wort base :
        { 2ULL, 325ULL, 9375ULL, 28178ULL, 450775ULL, 9780504ULL, 1795265022ULL }) {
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

template <Wort M> constexpr std::array<bool, M> QuadratReste()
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

// The root of n if n is a square, else 0.
cpp_int QuadratWurzel(const cpp_int& n)
{
    if (!KannQuadratSein(integer_modulus(n, kQuadratModul)))
        return 0;
    cpp_int remainder;
    cpp_int root = boost::multiprecision::sqrt(n, remainder);
    return remainder == 0 ? root : cpp_int(0);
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

// The prime factors of n > 1, with multiplicity, in no order, for n without
// a prime factor below kKleinGrenze.
void GrosseFaktoren(Wort n, std::vector<Wort>& primes)
{
    if (OhneKleineTeilerPrim(n)) {
        primes.push_back(n);
        return;
    }
    if (const Wort root = QuadratWurzel(n)) {
        const std::size_t begin = primes.size();
        GrosseFaktoren(root, primes);
        primes.insert(primes.end(), primes.begin() + std::ptrdiff_t(begin), primes.end());
        return;
    }
    const Wort d = Teiler(n);
    GrosseFaktoren(d, primes);
    GrosseFaktoren(n / d, primes);
}

// Appends the prime factors of an odd m >= 1 that no prime of kPrimzahlen
// before the one at next divides, ascending, each with its exponent.
void Zerlege(Wort m, std::size_t next, std::vector<TPrimpotenz>& faktoren)
{
    for (; next < kPrimzahlen.size() && kPrimzahlen[next].p * kPrimzahlen[next].p <= m; ++next) {
        const TKleinePrimzahl& prime = kPrimzahlen[next];
        unsigned count = 0;
        while (prime.Teilt(m)) {
            m *= prime.inverse;
            ++count;
        }
        if (count > 0)
            faktoren.push_back({ prime.p, count });
    }
    if (m == 1)
        return;
    if (next < kPrimzahlen.size()) {  // no prime up to the root of m divides it
        faktoren.push_back({ m, 1 });
        return;
    }
    std::vector<Wort> primes;
    GrosseFaktoren(m, primes);
    std::sort(primes.begin(), primes.end());
    for (std::size_t i = 0; i < primes.size();) {
        std::size_t j = i;
        while (j < primes.size() && primes[j] == primes[i])
            ++j;
        faktoren.push_back({ primes[i], unsigned(j - i) });
        i = j;
    }
}

}  // namespace

// As GMP's mpz_remove, by the powers p^(2^i): first by those that fit a
// word, as long as they divide, each a cheap pass over n; if all of them do,
// p may divide n a great many times, and the powers up to the size of n
// settle how often from the largest down, a binary digit each. A power that
// does not divide leaves the remainder, which p divides as often as the
// number before, so that only the first divisions are by long numbers, and n
// is divided once at the end.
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

bool IstPrimzahl(Wort n)
{
    if (n % 2 == 0)
        return n == 2;
    for (const TKleinePrimzahl& prime : kPrimzahlen) {
        if (prime.p * prime.p > n)
            return n > 1;
        if (prime.Teilt(n))
            return n == prime.p;
    }
    return OhneKleineTeilerPrim(n);
}

std::vector<TPrimpotenz> Primfaktoren(Wort n)
{
    std::vector<TPrimpotenz> faktoren;
    if (n == 0)
        return faktoren;
    if (const int zweier = std::countr_zero(n); zweier > 0) {
        faktoren.push_back({ 2, unsigned(zweier) });
        n >>= zweier;
    }
    Zerlege(n, 0, faktoren);
    return faktoren;
}

std::pair<cpp_int, cpp_int> Quadratzerlegung(cpp_int n)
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

    std::vector<TPrimpotenz> faktoren;
    Zerlege(n.convert_to<Wort>(), next, faktoren);
    for (const TPrimpotenz& faktor : faktoren)
        takeOut(faktor.p, faktor.k);
    return { s, t };
}

}  // namespace exact
