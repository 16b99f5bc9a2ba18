// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core_test.h"
#include "exact/exact.h"
#include "exact/runden.h"
#include "exact/zahlentheorie.h"
#include "numtext/numtext.h"
#include "worked_example.h"

using exact::cpp_int;
using exact::cpp_rational;
using exact::Wort;

namespace {

std::string Text(const cpp_rational& value)
{
    return value.str();
}

std::string Text(const cpp_int& value)
{
    return value.str();
}

// "2^63 · 3 · 5": the factorisation as it is written.
std::string Text(const std::vector<exact::TPrimpotenz>& faktoren)
{
    std::string text;
    for (const exact::TPrimpotenz& f : faktoren) {
        if (!text.empty())
            text += " · ";
        text += std::to_string(f.p);
        if (f.k > 1)
            text += "^" + std::to_string(f.k);
    }
    return text;
}

// A double with every bit shown, the sign of zero included.
std::string Hex(double x)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

// 2^k, exactly.
cpp_rational Zwei(long k)
{
    const cpp_int power = cpp_int(1) << unsigned(std::labs(k));
    return k >= 0 ? cpp_rational(power) : cpp_rational(cpp_int(1), power);
}

// The nine texts, A's then B's then C's coordinates, read exactly.
exact::TPunkte Read(const std::vector<std::string>& texts)
{
    exact::TPunkte p;
    exact::TDezimal* const fields[]
        = { &p.ax, &p.ay, &p.az, &p.bx, &p.by, &p.bz, &p.cx, &p.cy, &p.cz };
    for (std::size_t i = 0; i < 9; ++i)
        *fields[i] = exact::ReadExact(texts.at(i));
    return p;
}

std::vector<std::string> Lines(const exact::TPunkte& punkte)
{
    const auto lines = exact::Zeilen(exact::Berechne(punkte));
    return { lines.begin(), lines.end() };
}

// The characters of a UTF-8 text: its code points.
std::size_t Zeichen(const std::string& text)
{
    return std::size_t(std::count_if(text.begin(), text.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "0," and the digits of basis^exponent.
std::string Nachkomma(unsigned basis, unsigned exponent)
{
    const cpp_int potenz = boost::multiprecision::pow(cpp_int(basis), exponent);
    return "0," + potenz.str();
}

// "exakt: " before each value; an empty value stays empty.
std::vector<std::string> Exakt(const std::vector<std::string>& values)
{
    std::vector<std::string> lines;
    for (const std::string& value : values)
        lines.push_back(value.empty() ? std::string() : "exakt: " + value);
    return lines;
}

// The random tests' numbers: a Mersenne twister from a seed, and a number
// below n as the upper half of the product of n and a draw. The engine gives
// the same draws on every standard library; <random>'s distributions do not.
std::mt19937 Zufall(std::uint32_t seed)
{
    std::seed_seq folge { seed };
    return std::mt19937(folge);
}

std::uint32_t Unter(std::mt19937& zufall, std::uint32_t n)
{
    return std::uint32_t(std::uint64_t(zufall()) * n >> 32);
}

}  // namespace

TEST_CASE("readExact")
{
    const struct {
        const char* name;
        const char* separator;
        std::string text;
        std::string value;
    } rows[] = {
        { "integer", ",", "-204", "-204" },
        { "decimal comma", ",", "0,75", "3/4" },
        { "decimal point", ".", "-0.75", "-3/4" },
        { "separator alone before digits", ",", ",5", "1/2" },
        { "separator after digits", ",", "5,", "5" },
        { "spaces and plus", ",", "  +4,70  ", "47/10" },
        { "exponent", ",", "1,25E2", "125" },
        { "negative exponent", ",", "25e-3", "1/40" },
        { "zeros of the exponent", ",", "12E00000000003", "12000" },
        { "negative zero", ",", "-0,000e7", "0" },
        { "leading zeros, not octal", ",", "0017", "17" },
        // ParseNumber takes no exponent digit once it has reached 500, so 4999
        // is the largest; the exact value has no range.
        { "largest exponent", ",", "2e4999", "2" + std::string(4999, '0') },
        { "beyond every double", ",", "1E-4999", "1/1" + std::string(4999, '0') },
        { "more digits than a double keeps", ",", "0,1000000000000000000000000001",
            "1000000000000000000000000001/1" + std::string(28, '0') },
        { "many trailing zeros", ",", "1" + std::string(30000, '0'),
            "1" + std::string(30000, '0') },
        { "many leading zeros after the comma", ",", "0," + std::string(30000, '0') + "1",
            "1/1" + std::string(30001, '0') },
        // 5^40 over powers of ten: the fives cancel up to the power of ten.
        { "fives beyond the power of ten", ",", "9094947017729282379150390625E-28",
            "244140625/268435456" },
        { "fives below the power of ten", ",", "9094947017729282379150390625E-45",
            "1/109951162777600000" },
        { "fives as many as the power of ten", ",", "27284841053187847137451171875E-40",
            "3/1099511627776" },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            numtext::SetDecimalSeparator(row.separator);
            CHECK(Text(exact::ReadExact(row.text).Wert()) == row.value);
        }
}

// Refused as ParseNumber refuses them: the same grammar.
TEST_CASE("readExactRefuses")
{
    const struct {
        const char* name;
        const char* separator;
        const char* text;
    } rows[] = {
        { "empty", ",", "" },
        { "sign alone", ",", "-" },
        { "point under comma", ",", "2.5" },
        { "comma under point", ".", "2,5" },
        { "exponent beyond the cap", ",", "1E5000" },
        { "letters", ",", "3a" },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            numtext::SetDecimalSeparator(row.separator);
            CHECK_THROWS_AS(numtext::ParseNumber(row.text), numtext::EConvertError);
            CHECK_THROWS_AS(exact::ReadExact(row.text), numtext::EConvertError);
        }
}

TEST_CASE("wurzel")
{
    struct TRow {
        std::string name;
        std::string value;  // a fraction p/q
        std::string faktor;
        std::string radikand;
    };
    const cpp_int m61 = (cpp_int(1) << 61) - 1, m89 = (cpp_int(1) << 89) - 1;  // primes
    const auto text = [](const cpp_int& n) { return n.str(); };
    std::vector<TRow> rows = {
        { "zero", "0", "0", "1" },
        { "one", "1", "1", "1" },
        { "worked example's dmin squared", "8214/107", "37/107", "642" },
        { "root in the denominator", "1/2", "1/2", "2" },
        { "square fraction", "4/9", "2/3", "1" },
        { "square of a six-digit prime", text(cpp_int(999983) * 999983 * 7), "999983", "7" },
        { "square below a large prime", text(cpp_int(100003) * 100003 * 10000019), "100003",
            "10000019" },
        { "two primes beyond the cube root", text(cpp_int(999983) * 1000003), "1",
            text(cpp_int(999983) * 1000003) },
        { "square of a prime beyond every word", text(m89 * m89 * 3), text(m89), "3" },
        // A word is factored completely, whatever the size of its primes; the
        // values checked with sympy.factorint.
        { "square factor beside two 30-bit primes", "10376283491238466719", "3",
            "1152920387915385191" },
        { "21-bit prime squared times another", "9227924086974605833", "2097169", "2098153" },
        { "31-bit prime squared times 3", "13835058042397261827", "2147483647", "3" },
        { "largest 32-bit prime squared", "18446744030759878681", "4294967291", "1" },
        { "62-bit prime", "4611686018427387847", "1", "4611686018427387847" },
        { "square of a 21-bit prime in the denominator", "1/9227924086974605833", "1/4400181428857",
            "2098153" },
        { "a word once the small primes are out", "336570041793031835399983519123560888699",
            "7312376155460769", "6294459" },
    };
    // A small prime many times beside a prime beyond every word: as often as
    // the powers of it that fit a word take out (3^63, 5^31), and around that.
    for (const unsigned p : { 3U, 5U })
        for (const unsigned k : { 30U, 31U, 32U, 63U, 64U, 65U, 1001U, 4096U }) {
            const cpp_int power = boost::multiprecision::pow(cpp_int(p), k);
            const cpp_int half = boost::multiprecision::pow(cpp_int(p), k / 2);
            const cpp_int rest = (k % 2 ? p : 1) * m89;
            const std::string potenz = std::to_string(p) + "^" + std::to_string(k);
            rows.push_back(
                { potenz + " times a long prime", text(power * m89), text(half), text(rest) });
            rows.push_back({ potenz + " times a long prime in the denominator",
                "1/" + text(power * m89), "1/" + text(half * rest), text(rest) });
        }
    // Too large to factor: a square factor of a large prime stays under the
    // root, and the value is still the same.
    rows.push_back({ "large prime square under a large prime", text(m61 * m61 * m89), "1",
        text(m61 * m61 * m89) });

    for (const TRow& row : rows)
        SUBCASE(row.name.c_str())
        {
            const cpp_rational x(row.value);
            const exact::TWurzel root = exact::Wurzel(x);
            CHECK(Text(root.faktor) == row.faktor);
            CHECK(Text(root.radikand) == row.radikand);
            CHECK(cpp_rational(root.faktor * root.faktor * root.radikand) == x);
        }
}

TEST_CASE("entferne")
{
    struct TRow {
        std::string name;
        Wort p;
        long k;  // p^k times a prime beyond every word
        long limit;
    };
    // 3 has the word powers 3^1 to 3^32 and is taken out beyond 63 times by
    // the long powers; 2^61 - 1 has no square in a word.
    const long unbegrenzt = std::numeric_limits<long>::max();
    std::vector<TRow> rows;
    for (const Wort p : { Wort(3), (Wort(1) << 61) - 1 })
        for (const long k : { 0L, 1L, 62L, 63L, 64L, 1001L })
            for (const long limit : { unbegrenzt, k / 2 })
                rows.push_back({ std::to_string(p) + "^" + std::to_string(k) + ", at most "
                        + std::to_string(limit == unbegrenzt ? -1 : limit),
                    p, k, limit });

    const cpp_int m89 = (cpp_int(1) << 89) - 1;
    for (const TRow& row : rows)
        SUBCASE(row.name.c_str())
        {
            const auto potenz = [&row](long e) -> cpp_int {
                return boost::multiprecision::pow(cpp_int(row.p), unsigned(e));
            };
            cpp_int n = potenz(row.k) * m89;
            const long count = std::min(row.k, row.limit);
            CHECK(exact::Entferne(n, row.p, row.limit) == count);
            CHECK(Text(n) == Text(cpp_int(potenz(row.k - count) * m89)));
        }
}

// Every n below 2^21 against the sieve of Eratosthenes: the prime test, and
// the factorisation as the smallest prime factors give it. From 1024^2 on,
// a number without a factor below 1024 goes to Miller-Rabin and, if
// composite, to Pollard's rho.
TEST_CASE("primzahlenWieDasSieb")
{
    constexpr Wort N = Wort(1) << 21;
    std::vector<std::uint32_t> kleinster(N);  // the smallest prime factor
    for (Wort n = 2; n < N; ++n)
        if (kleinster[n] == 0)
            for (Wort m = n; m < N; m += n)
                if (kleinster[m] == 0)
                    kleinster[m] = std::uint32_t(n);
    Wort primeFalsch = N, faktorenFalsch = N;  // the first n where they differ
    for (Wort n = 0; n < N; ++n) {
        if (primeFalsch == N && exact::IstPrimzahl(n) != (n >= 2 && kleinster[n] == n))
            primeFalsch = n;
        std::vector<exact::TPrimpotenz> faktoren;
        for (Wort m = n; m > 1;) {
            const Wort p = kleinster[m];
            unsigned k = 0;
            for (; m % p == 0; m /= p)
                ++k;
            faktoren.push_back({ p, k });
        }
        if (faktorenFalsch == N && n > 0 && exact::Primfaktoren(n) != faktoren)
            faktorenFalsch = n;
    }
    CHECK(primeFalsch == N);
    CHECK(faktorenFalsch == N);
}

TEST_CASE("istPrimzahl")
{
    const struct {
        const char* name;
        Wort n;
        bool prim;
    } rows[] = {
        { "square of the largest 32-bit prime", Wort(18446744030759878681ULL), false },
        { "2^64 - 1", ~Wort(0), false },
        // 1795265022 = 6 · 299210837: the base is 0 modulo this prime, which
        // says nothing, and must not count against it.
        { "prime dividing a base", Wort(299210837), true },
        { "2^61 - 1", (Wort(1) << 61) - 1, true },
        { "largest 64-bit prime", Wort(18446744073709551557ULL), true },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            CHECK(exact::IstPrimzahl(row.n) == row.prim);
        }
}

// Strong pseudoprimes whose prime factors all lie above 1024, so that trial
// division leaves them to Miller-Rabin: the least to the first three, five,
// six, eight and eleven primes as bases, and one that passes five of the
// program's seven bases. The test checks each row's claims itself: the
// factors are primes above 1024 with n as their product, and n passes the
// strong test to each base named, computed here with Boost's powm.
TEST_CASE("starkePseudoprimzahlen")
{
    const std::vector<Wort> primzahlen = { 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31 };
    const auto erste = [&](std::size_t k) {
        return std::vector<Wort>(primzahlen.begin(), primzahlen.begin() + std::ptrdiff_t(k));
    };
    const struct {
        const char* name;
        std::vector<Wort> faktoren;
        std::vector<Wort> basen;
    } rows[] = {
        { "25326001, to 2, 3, 5", { 2251, 11251 }, erste(3) },
        { "2152302898747, to the primes up to 11", { 6763, 10627, 29947 }, erste(5) },
        { "3474749660383, to the primes up to 13", { 1303, 16927, 157543 }, erste(6) },
        { "341550071728321, to the primes up to 19", { 10670053, 32010157 }, erste(8) },
        { "3825123056546413051, to the primes up to 31", { 149491, 747451, 34233211 }, erste(11) },
        { "3874471147, to the program's first five bases", { 31123, 124489 },
            { 2, 325, 9375, 28178, 450775 } },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            cpp_int produkt = 1;
            for (const Wort p : row.faktoren) {
                CHECK_MESSAGE(p > 1024, "a factor that trial division finds: ", p);
                Wort d = 2;
                while (d * d <= p && p % d != 0)
                    ++d;
                CHECK_MESSAGE(d * d > p, "a factor that is not prime: ", p);
                produkt *= p;
            }
            // The rest reads the product as a word.
            CHECK(produkt < (cpp_int(1) << 64));
            if (produkt >= (cpp_int(1) << 64))
                continue;
            const Wort n = produkt.convert_to<Wort>();
            const cpp_int minusEins = n - 1;
            const unsigned s = unsigned(lsb(minusEins));
            const cpp_int d = minusEins >> s;
            for (const Wort a : row.basen) {
                cpp_int x = boost::multiprecision::powm(cpp_int(a), d, cpp_int(n));
                bool stark = x == 1 || x == minusEins;
                for (unsigned i = 1; i < s && !stark; ++i) {
                    x = x * x % n;
                    stark = x == minusEins;
                }
                CHECK_MESSAGE(stark, "not strong to base ", a);
            }
            CHECK(exact::IstPrimzahl(n) == false);
        }
}

TEST_CASE("primfaktoren")
{
    const struct {
        const char* name;
        Wort n;
        const char* faktoren;
    } rows[] = {
        { "one", Wort(1), "" },
        { "power of two", Wort(1) << 63, "2^63" },
        { "2^64 - 1", ~Wort(0), "3 · 5 · 17 · 257 · 641 · 65537 · 6700417" },
        { "three primes beyond 1024", Wort(3825123056546413051), "149491 · 747451 · 34233211" },
        { "two 32-bit primes", Wort(18446743979220271189ULL), "4294967279 · 4294967291" },
        { "square of a 32-bit prime", Wort(18446744030759878681ULL), "4294967291^2" },
        { "cube of a 21-bit prime", Wort(9223253290108583207), "2097143^3" },
        { "21-bit prime squared times another", Wort(9227924086974605833ULL),
            "2097169^2 · 2098153" },
        { "small prime squared times a 44-bit prime", Wort(1021) * 1021 * 17592186044399,
            "1021^2 · 17592186044399" },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            CHECK(Text(exact::Primfaktoren(row.n)) == row.faktoren);
        }
}

TEST_CASE("zeilen")
{
    using TTexte = std::vector<std::string>;
    struct TRow {
        const char* name;
        const char* separator;
        TTexte points;  // A, B, C
        TTexte values;  // konst, r, rquadrat, Zaehler, Nenner, rmin, dmin, Flaeche
    };
    // A = (ax, 0, 0), B = (1, 0, 0) and C = (0, 1, 0).
    const auto aufDerXAchse = [](const std::string& ax) {
        return TTexte { ax, "0", "0", "1", "0", "0", "0", "1", "0" };
    };
    // Made once: the test case runs once for each row, and the long texts
    // take longer to make than most rows take to check.
    static const TRow rows[] = {
        { "worked example", ",", worked_example::Points(), worked_example::ExactResults() },
        // The root is too long to write out; the factor is shorter than its
        // description would be.
        { "long root beside a shorter fraction", ",",
            { "0,1", "1,5E10", "-2,5", "1", "2", "3", "0", "0", "0" },
            { "11250000000000000000313/50", "-11249999998500000000683/25",
                "11249999997000000001753/50", "11249999998500000000683/50",
                "11249999997000000001753/50", "11249999998500000000683/11249999997000000001753",
                "2/11249999997000000001753 · √(Zahl mit 45 Ziffern)",
                "1/10 · √56250000011100000000822" } },
        { "foot before A, integers", ",", { "0", "0", "0", "1", "0", "0", "-2", "1", "0" },
            { "5", "4", "1", "-2", "1", "-2", "1", "1/2" } },
        // The decimals show dmin as 5,38485744936209E-16.
        { "C on g, decimal commas", ",",
            { "4,7", "0,7", "1", "8", "0,5", "6", "-0,91", "1,04", "-7,5" },
            { "1038377/10000", "61081/500", "3593/100", "-61081/1000", "3593/100", "-17/10", "0",
                "0" } },
        { "roots that disappear", ",", { "0", "0", "0", "3", "0", "0", "0", "4", "0" },
            { "16", "0", "9", "0", "9", "0", "4", "6" } },
        { "decimal roots that disappear", ".", { "0", "0", "0", "1", "0", "0", "0", "0.3", "0.4" },
            { "1/4", "0", "1", "0", "1", "0", "1/2", "1/4" } },
        { "A equals B", ",", { "1", "2", "3", "1,0", "2", "3e0", "0", "0", "0" },
            { "14", "0", "0", "", "", "", "", "" } },
        // Every denominator a power of 2 and 5, rmin's a product of others.
        { "mixed decimals and exponents", ",",
            { "0,125", "-2,5", "3e2", "1e-3", "7", "-0,75", "12,5", "0,0625", "-4" },
            { "23699381/256", "-365803237/2000", "22635206969/250000", "365803237/4000",
                "22635206969/250000", "45725404625/45270413938",
                "1/362163311504 · √26989341943372679394512097", "1/16000 · √1192361173473513" } },
        // The decimals of rquadrat underflow to 0; exactly, A and B differ.
        { "too long, small", ",", { "0", "0", "0", "1E-200", "0", "0", "0", "1E-200", "0" },
            { "Bruch mit 1 Ziffer im Zähler und 401 im Nenner", "0",
                "Bruch mit 1 Ziffer im Zähler und 401 im Nenner", "0",
                "Bruch mit 1 Ziffer im Zähler und 401 im Nenner", "0",
                "Bruch mit 1 Ziffer im Zähler und 201 im Nenner",
                "Bruch mit 1 Ziffer im Zähler und 401 im Nenner" } },
        { "too long, large", ",", { "1E300", "0", "0", "0", "1E300", "0", "0", "0", "1E300" },
            { "ganze Zahl mit 601 Ziffern", "negative ganze Zahl mit 601 Ziffern",
                "ganze Zahl mit 601 Ziffern", "ganze Zahl mit 601 Ziffern",
                "ganze Zahl mit 601 Ziffern", "1/2", "ganze Zahl mit 300 Ziffern · √6",
                "ganze Zahl mit 600 Ziffern · √3" } },
        { "too long, many digits", ",",
            { "0,1234567890123456789", "0", "0", "1", "1", "1", "0", "0", "0,98765432109876543" },
            { "Bruch mit 38 Ziffern im Zähler und 39 im Nenner",
                "negativer Bruch mit 38 Ziffern im Zähler und 38 im Nenner",
                "Bruch mit 39 Ziffern im Zähler und 39 im Nenner",
                "Bruch mit 38 Ziffern im Zähler und 39 im Nenner",
                "Bruch mit 39 Ziffern im Zähler und 39 im Nenner",
                "Bruch mit 38 Ziffern im Zähler und 38 im Nenner",
                "Bruch mit 1 Ziffer im Zähler und 55 im Nenner · √(Zahl mit 110 Ziffern)",
                "3/2000000000000000000000000000000000000 · √(Zahl mit 72 Ziffern)" } },
        // A pasted as a long power of a prime or of ten, B = (1, 0, 0) and C =
        // (0, 1, 0): dmin is 1 and the area (1 - ax) / 2, with the prime or 10
        // to a power of tens of thousands under each root; the digit counts
        // computed with Python's fractions.
        { "5^45000 as decimals", ",", aufDerXAchse(Nachkomma(5, 45000)),
            { "Bruch mit 18938 Ziffern im Zähler und 18938 im Nenner",
                "Bruch mit 18937 Ziffern im Zähler und 18937 im Nenner",
                "Bruch mit 18937 Ziffern im Zähler und 18938 im Nenner",
                "negativer Bruch mit 18937 Ziffern im Zähler und 18938 im Nenner",
                "Bruch mit 18937 Ziffern im Zähler und 18938 im Nenner",
                "negativer Bruch mit 9469 Ziffern im Zähler und 9469 im Nenner", "1",
                "Bruch mit 9469 Ziffern im Zähler und 9469 im Nenner" } },
        { "3^60000 as decimals", ",", aufDerXAchse(Nachkomma(3, 60000)),
            { "Bruch mit 57257 Ziffern im Zähler und 57257 im Nenner",
                "Bruch mit 57256 Ziffern im Zähler und 57256 im Nenner",
                "Bruch mit 57256 Ziffern im Zähler und 57257 im Nenner",
                "negativer Bruch mit 57256 Ziffern im Zähler und 57257 im Nenner",
                "Bruch mit 57256 Ziffern im Zähler und 57257 im Nenner",
                "negativer Bruch mit 28628 Ziffern im Zähler und 28628 im Nenner", "1",
                "Bruch mit 28628 Ziffern im Zähler und 28629 im Nenner" } },
        { "2^100000 as decimals", ",", aufDerXAchse(Nachkomma(2, 100000)),
            { "Bruch mit 42083 Ziffern im Zähler und 42083 im Nenner",
                "Bruch mit 42080 Ziffern im Zähler und 42083 im Nenner",
                "Bruch mit 42077 Ziffern im Zähler und 42083 im Nenner",
                "negativer Bruch mit 42080 Ziffern im Zähler und 42083 im Nenner",
                "Bruch mit 42077 Ziffern im Zähler und 42083 im Nenner",
                "negativer Bruch mit 21042 Ziffern im Zähler und 21039 im Nenner", "1",
                "Bruch mit 21039 Ziffern im Zähler und 21042 im Nenner" } },
        { "1 and 30000 zeros", ",", aufDerXAchse("1" + std::string(30000, '0')),
            { "ganze Zahl mit 60001 Ziffern", "negative ganze Zahl mit 60001 Ziffern",
                "ganze Zahl mit 60000 Ziffern", "ganze Zahl mit 60000 Ziffern",
                "ganze Zahl mit 60000 Ziffern",
                "Bruch mit 30001 Ziffern im Zähler und 30000 im Nenner", "1",
                "Bruch mit 30000 Ziffern im Zähler und 1 im Nenner" } },
        { "30000 zeros after the comma, then 1", ",",
            aufDerXAchse("0," + std::string(30000, '0') + "1"),
            { "Bruch mit 60003 Ziffern im Zähler und 60003 im Nenner",
                "Bruch mit 30001 Ziffern im Zähler und 60002 im Nenner",
                "Bruch mit 60002 Ziffern im Zähler und 60003 im Nenner",
                "negativer Bruch mit 30001 Ziffern im Zähler und 60003 im Nenner",
                "Bruch mit 60002 Ziffern im Zähler und 60003 im Nenner",
                "negativer Bruch mit 1 Ziffer im Zähler und 30001 im Nenner", "1",
                "Bruch mit 30001 Ziffern im Zähler und 30002 im Nenner" } },
    };
    for (const TRow& row : rows)
        SUBCASE(row.name)
        {
            numtext::SetDecimalSeparator(row.separator);
            const TTexte lines = Lines(Read(row.points));
            CHECK(lines == Exakt(row.values));
            for (const std::string& line : lines)
                CHECK_MESSAGE(Zeichen(line) <= 90, line);
        }
}

// Nine pasted texts as long as a field takes, with far exponents: the exact
// values of one click are read, computed and written, the long ones as a
// number of digits. bench_exact times the same texts.
TEST_CASE("longTexts")
{
    numtext::SetDecimalSeparator(",");
    std::mt19937 zufall = Zufall(7);
    std::vector<std::string> texts;
    for (int i = 0; i < 9; ++i) {
        std::string digits;
        for (int k = 0; k < 32000; ++k)
            digits += char('1' + Unter(zufall, 9));
        texts.push_back((i % 2 ? "-0," : "0,") + digits + (i % 3 ? "E-500" : "E300"));
    }
    const std::vector<std::string> lines = Lines(Read(texts));
    CHECK_MESSAGE(lines.back().starts_with("exakt: Bruch mit "), lines.back());
}

TEST_CASE("gerundet")
{
    const double kleinste = std::numeric_limits<double>::denorm_min();
    const double groesste = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const cpp_rational fern = Zwei(-300);  // far below every last place here

    const struct {
        const char* name;
        cpp_rational value;
        double gerundet;
    } rows[] = {
        { "zero", cpp_rational(0), 0.0 },
        { "a third", cpp_rational(1, 3), 0x1.5555555555555p-2 },
        { "a tenth", cpp_rational(1, 10), 0.1 },
        { "negative", cpp_rational(-2, 3), -0x1.5555555555555p-1 },
        // Halfway between two doubles the even one wins; a hair off the middle
        // decides.
        { "tie, down to even", 1 + Zwei(-53), 1.0 },
        { "tie, up to even", 1 + 3 * Zwei(-53), 0x1.0000000000002p+0 },
        { "just above a tie", 1 + Zwei(-53) + fern, 0x1.0000000000001p+0 },
        { "just below a tie", 1 + 3 * Zwei(-53) - fern, 0x1.0000000000001p+0 },
        { "negative tie", -(1 + Zwei(-53)), -1.0 },
        { "integer tie", Zwei(53) + 1, 0x1p53 },
        // Below the normal doubles the last place stays at 2^-1074.
        { "smallest subnormal", Zwei(-1074), kleinste },
        { "half the smallest subnormal, a tie to zero", Zwei(-1075), 0.0 },
        { "just above half the smallest subnormal", Zwei(-1075) + Zwei(-1200), kleinste },
        { "negative, to zero", -Zwei(-1076), -0.0 },
        { "three halves of the smallest subnormal, a tie", 3 * Zwei(-1075), 2 * kleinste },
        { "subnormal with digits", Zwei(-1030) / 3, 0x0.0055555555555p-1022 },
        { "tie below the smallest normal", Zwei(-1022) - Zwei(-1075),
            std::numeric_limits<double>::min() },
        { "just below that tie", Zwei(-1022) - Zwei(-1075) - Zwei(-1200), 0x0.fffffffffffffp-1022 },
        { "far below every double",
            cpp_rational(cpp_int(1), boost::multiprecision::pow(cpp_int(10), 400)), 0.0 },
        // The largest double's last place is 2^971: from half of it beyond on,
        // the value rounds to 2^1024, which is no double.
        { "largest double", Zwei(1024) - Zwei(971), groesste },
        { "just below the tie to infinity", Zwei(1024) - Zwei(970) - fern, groesste },
        { "tie to infinity", Zwei(1024) - Zwei(970), inf },
        { "negative tie to infinity", Zwei(970) - Zwei(1024), -inf },
        { "2^1024", Zwei(1024), inf },
        { "far beyond every double", -cpp_rational(boost::multiprecision::pow(cpp_int(10), 400)),
            -inf },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            CHECK(Hex(exact::Gerundet(row.value)) == Hex(row.gerundet));
            // A root with the radicand 1 is its factor.
            CHECK(Hex(exact::Gerundet(exact::TWurzel { row.value, 1 })) == Hex(row.gerundet));
        }
}

TEST_CASE("gerundeteWurzel")
{
    const double kleinste = std::numeric_limits<double>::denorm_min();
    const double groesste = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();

    // f · √2 just below and just above the tie 1 + 2^-53, and the one to
    // infinity, 2^1024 - 2^970: f is the root of tie^2 / 2 cut off after
    // 200 binary places, and one place more.
    const auto beiDerMitte = [](const cpp_rational& mitte, bool darueber) {
        const cpp_rational quadrat = mitte * mitte / 2 * Zwei(400);
        const cpp_int f
            = boost::multiprecision::sqrt(cpp_int(numerator(quadrat) / denominator(quadrat)));
        return (darueber ? f + 1 : f) * Zwei(-200);
    };
    const struct {
        const char* name;
        cpp_rational faktor;
        cpp_int radikand;
        double gerundet;
    } rows[] = {
        { "√2", cpp_rational(1), cpp_int(2), 0x1.6a09e667f3bcdp+0 },
        { "-√2", cpp_rational(-1), cpp_int(2), -0x1.6a09e667f3bcdp+0 },
        { "1/2 · √2", cpp_rational(1, 2), cpp_int(2), 0x1.6a09e667f3bcdp-1 },
        { "worked example's dmin", cpp_rational(37, 107), cpp_int(642), 0x1.185f5d33764bap+3 },
        // A radicand that is a square leaves a rational value, which may lie on
        // a tie exactly.
        { "tie under a square, down to even", (1 + Zwei(-53)) / 2, cpp_int(4), 1.0 },
        { "tie under a square, up to even", (1 + 3 * Zwei(-53)) / 2, cpp_int(4),
            0x1.0000000000002p+0 },
        { "tie to zero under a square", Zwei(-1076), cpp_int(4), 0.0 },
        { "tie between subnormals under a square", Zwei(-1075), cpp_int(9), 2 * kleinste },
        { "√2 times just below a tie", beiDerMitte(1 + Zwei(-53), false), cpp_int(2), 1.0 },
        { "√2 times just above a tie", beiDerMitte(1 + Zwei(-53), true), cpp_int(2),
            0x1.0000000000001p+0 },
        { "just below the tie to infinity", beiDerMitte(Zwei(1024) - Zwei(970), false), cpp_int(2),
            groesste },
        { "just above the tie to infinity", beiDerMitte(Zwei(1024) - Zwei(970), true), cpp_int(2),
            inf },
        { "beyond every double", -Zwei(1023), cpp_int(5), -inf },
        // 2^-1049.5 is 2^24.5 = 23726566.4 times the smallest subnormal.
        { "subnormal root", Zwei(-1050), cpp_int(2), 23726566 * kleinste },
        { "root far below every double", -Zwei(-1100), cpp_int(3), -0.0 },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            CHECK(Hex(exact::Gerundet(exact::TWurzel { row.faktor, row.radikand }))
                == Hex(row.gerundet));
        }
}

// Where the hardware rounds once, to nearest by IEEE 754, it is the
// reference: the quotient of two integers below 2^53, the root of one, and
// a double itself as a fraction. The first value that differs ends the
// test: one fault would otherwise show in thousands of draws.
TEST_CASE("gerundetWieDieHardware")
{
    std::mt19937 zufall = Zufall(11);
    const auto bits = [&zufall](unsigned count) {
        const std::uint64_t oben = zufall();
        const std::uint64_t word = oben << 32 | zufall();
        return count == 0 ? 0 : word >> (64 - count);
    };
    for (int i = 0; i < 20000; ++i) {
        const Wort p = bits(1 + Unter(zufall, 53)),
                   q = std::max<Wort>(bits(1 + Unter(zufall, 53)), 1);
        const std::string was = std::to_string(p) + " / " + std::to_string(q);
        REQUIRE_MESSAGE(
            Hex(exact::Gerundet(cpp_rational(p, q))) == Hex(double(p) / double(q)), "for ", was);
        if (p > 0)
            REQUIRE_MESSAGE(
                Hex(exact::Gerundet(exact::TWurzel { 1, p })) == Hex(std::sqrt(double(p))), "for √",
                was);

        // Any finite double but zero, the subnormals as likely as any other
        // exponent.
        std::uint64_t muster = bits(64);
        if ((muster >> 52 & 0x7FF) == 0x7FF || (muster << 1) == 0)
            continue;
        double x;
        std::memcpy(&x, &muster, sizeof x);
        REQUIRE(Hex(exact::Gerundet(exact::Bruch(x))) == Hex(x));
    }
}

TEST_CASE("nahe")
{
    const double eps = 0x1p-40;
    const double inf = std::numeric_limits<double>::infinity();
    const auto weiter = [](double x, double richtung) { return std::nextafter(x, richtung); };
    const cpp_rational eins = 1, drei = 3;
    const cpp_int r1 = 1;
    const struct {
        const char* name;
        double m;
        cpp_rational faktor;  // the exact value, faktor · √radikand
        cpp_int radikand;
        unsigned bits;
        bool nahe;
    } rows[] = {
        // Exactly 2^-40 of the value away is near, the next double beyond is not.
        { "2^-40 above", 1 + eps, eins, r1, 40, true },
        { "one step beyond 2^-40 above", weiter(1 + eps, 2), eins, r1, 40, false },
        { "2^-40 below", 1 - eps, eins, r1, 40, true },
        { "one step beyond 2^-40 below", weiter(1 - eps, 0), eins, r1, 40, false },
        { "2^-40 of 3 above", 3 + 3 * eps, drei, r1, 40, true },
        { "one step beyond 2^-40 of 3", weiter(3 + 3 * eps, 4), drei, r1, 40, false },
        { "2^-40 of -3 below", -3 - 3 * eps, cpp_rational(-3), r1, 40, true },
        { "one step beyond 2^-40 of -3", weiter(-3 - 3 * eps, -4), cpp_rational(-3), r1, 40,
            false },
        { "other sign", -1.0, eins, r1, 40, false },
        { "zero at zero", 0.0, cpp_rational(0), r1, 40, true },
        { "negative zero at zero", -0.0, cpp_rational(0), r1, 40, true },
        { "smallest subnormal at zero", std::numeric_limits<double>::denorm_min(), cpp_rational(0),
            r1, 40, false },
        { "infinity", inf, Zwei(1023), r1, 0, false },
        { "not a number", std::numeric_limits<double>::quiet_NaN(), eins, r1, 0, false },
        // A root: √2 rounded lies 2^-53.7 of it away.
        { "√2 rounded, within 2^-53", std::sqrt(2.0), eins, cpp_int(2), 53, true },
        { "√2 rounded, not within 2^-54", std::sqrt(2.0), eins, cpp_int(2), 54, false },
        { "-√2 rounded", -std::sqrt(2.0), cpp_rational(-1), cpp_int(2), 40, true },
        { "√2 rounded against -√2", std::sqrt(2.0), cpp_rational(-1), cpp_int(2), 40, false },
        { "zero against √2", 0.0, eins, cpp_int(2), 40, false },
        { "zero against √2, within its own size", 0.0, eins, cpp_int(2), 0, true },
        // Under a square the root is rational, and the bound is reached exactly.
        { "2^-40 above √4", 2 + 2 * eps, eins, cpp_int(4), 40, true },
        { "one step beyond 2^-40 above √4", weiter(2 + 2 * eps, 3), eins, cpp_int(4), 40, false },
        { "2^-40 below √4", 2 - 2 * eps, eins, cpp_int(4), 40, true },
        { "one step beyond 2^-40 below √4", weiter(2 - 2 * eps, 0), eins, cpp_int(4), 40, false },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            CHECK(exact::Nahe(row.m, exact::TWurzel { row.faktor, row.radikand }, row.bits)
                == row.nahe);
            if (row.radikand == 1)
                CHECK(exact::Nahe(row.m, row.faktor, row.bits) == row.nahe);
        }
}
