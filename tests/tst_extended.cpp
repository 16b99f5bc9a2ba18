// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Extended against the x87 unit, bit for bit.
//
// Extended is meant to be the x87 extended format, computed in software. Where
// long double is that format (x86), this test runs the same operations in
// both on a few million seeded random operands and compares every result bit
// for bit: the four operations, the square root, the store into a double, the
// formulas of Berechne, and the reading of decimal texts. The one difference
// allowed is the one documented in fpu.h: where the x87 unit gives a denormal
// (below 2^-16382), Extended gives zero, and the stored doubles agree.

#include <boost/multiprecision/cpp_int.hpp>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

#include "core_test.h"
#include "fpu/fpu.h"
#include "numtext/numtext.h"

using fpu::Extended;

namespace {

// Where long double is another format, there is nothing to compare with: the
// tests are skipped.
#if defined(__x86_64__) || defined(__i386__)
constexpr bool x87 = std::numeric_limits<long double>::digits == 64;
#else
constexpr bool x87 = false;
#endif

// A value of the extended format as it lies in memory: the explicit 64-bit
// significand, and the sign with the biased 15-bit exponent.
struct TBits {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;

    bool IsNaN() const { return (signExponent & 0x7FFF) == 0x7FFF && significand << 1 != 0; }
    bool IsDenormal() const { return (signExponent & 0x7FFF) == 0 && significand != 0; }
    bool operator==(const TBits& other) const
    {
        if (IsNaN() || other.IsNaN())
            return IsNaN() && other.IsNaN();
        return significand == other.significand && signExponent == other.signExponent;
    }
};

TBits Bits(long double x)
{
    TBits bits;
    std::memcpy(&bits.significand, &x, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return bits;
}

TBits Bits(const Extended& x)
{
    const auto& backend = x.backend();
    using Backend = std::decay_t<decltype(backend)>;
    const std::uint16_t sign = backend.sign() ? 0x8000 : 0;
    switch (backend.exponent()) {
    case Backend::exponent_zero:
        return { 0, sign };
    case Backend::exponent_infinity:
        return { std::uint64_t(1) << 63, std::uint16_t(sign | 0x7FFF) };
    case Backend::exponent_nan:
        return { std::uint64_t(3) << 62, 0x7FFF };
    default:
        return { std::uint64_t(backend.bits().limbs()[0]),
            std::uint16_t(sign | (backend.exponent() + 16383)) };
    }
}

// The same value as an Extended, built from its bits rather than by Boost's
// own conversion. Finite normal values and zeros only.
Extended ToExtended(long double x)
{
    const TBits bits = Bits(x);
    const int exponent = bits.signExponent & 0x7FFF;
    Extended value = bits.significand == 0
        ? Extended(0)
        : ldexp(Extended(bits.significand), exponent - 16383 - 63);
    return bits.signExponent & 0x8000 ? -value : value;
}

long double ToLongDouble(const Extended& x)
{
    const TBits bits = Bits(x);
    long double value = 0;
    std::memcpy(&value, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signExponent, 2);
    return value;
}

std::string Hex(long double x)
{
    char text[40];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

// Counts a test's comparisons and reports its first few differences, each
// described by a callable that is only called then.
class TTally {
public:
    long long compared = 0;
    long long denormal = 0;  // x87 denormal results, where only the stores agree
    long long differences = 0;

    // Compares an x87 result with the Extended one.
    template <class Describe>
    void Same(long double hardware, const Extended& software, const Describe& what)
    {
        ++compared;
        const TBits expected = Bits(hardware);
        const TBits actual = Bits(software);
        if (expected.IsDenormal()) {
            ++denormal;
            if (!(actual == Bits(std::copysign(0.0L, hardware))))
                Differ(what(), Hex(hardware), Hex(ToLongDouble(software)));
        } else if (!(actual == expected)) {
            Differ(what(), Hex(hardware), Hex(ToLongDouble(software)));
        }
    }

    // Compares the x87 store into a double with fpu::Store, which faults
    // where the x87 result is infinite.
    template <class Describe>
    void SameStore(long double hardware, const Extended& software, const Describe& what)
    {
        ++compared;
        const double expected = double(hardware);
        try {
            const double actual = fpu::Store(software);
            if (std::isinf(expected) || std::memcmp(&actual, &expected, sizeof actual) != 0)
                Differ("store of " + what(), Hex(expected), Hex(actual));
        } catch (const fpu::EOverflow&) {
            if (!std::isinf(expected))
                Differ("store of " + what(), Hex(expected), "EOverflow");
        } catch (const fpu::EInvalidOp&) {
            if (!std::isnan(expected))
                Differ("store of " + what(), Hex(expected), "EInvalidOp");
        }
    }

    void Differ(const std::string& what, const std::string& expected, const std::string& actual)
    {
        if (++differences <= 10)
            MESSAGE(what << ": x87 " << expected << ", Extended " << actual);
    }

    // Shows the counts, and fails where any result differed.
    void Report() const
    {
        MESSAGE(compared << " results compared with the x87 unit, " << denormal
                         << " of them x87 denormals; " << differences << " differ");
        CHECK(differences == 0);
    }
};

// Seeded random operands of the kinds the program meets.
class TOperands {
public:
    explicit TOperands(std::uint64_t seed)
        : FRandom(seed)
    {
    }

    std::uint64_t Bits64() { return FRandom(); }
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(FRandom); }

    // Any finite double, denormals included, uniform over the bit patterns.
    double FullRangeDouble()
    {
        for (;;) {
            const std::uint64_t bits = Bits64();
            double x;
            std::memcpy(&x, &bits, sizeof x);
            if (std::isfinite(x))
                return x;
        }
    }
    double SmallInteger() { return Between(-1000, 1000); }
    // A decimal fraction as a field holds it: k / 10^j rounded to a double.
    double DecimalFraction()
    {
        return double(Between(-999999, 999999)) / std::pow(10.0, Between(1, 6));
    }
    // A double of moderate size with all 53 bits used.
    double Moderate() { return std::ldexp(double(Bits64() >> 11), Between(-80, 30)) * Sign(); }
    // An extended value with all 64 bits used, far enough from both ends of
    // the range that no product or quotient of two leaves it.
    long double FullExtended()
    {
        return std::ldexp((long double)(Bits64() | std::uint64_t(1) << 63), Between(-8000, 8000))
            * Sign();
    }
    // An extended value close to the largest one, where sums and products
    // overflow.
    long double Huge()
    {
        return std::ldexp((long double)(Bits64() | std::uint64_t(1) << 63), Between(16315, 16319))
            * Sign();
    }

    double AnyDouble()
    {
        switch (Between(0, 3)) {
        case 0:
            return FullRangeDouble();
        case 1:
            return SmallInteger();
        case 2:
            return DecimalFraction();
        default:
            return Moderate();
        }
    }
    long double Any()
    {
        switch (Between(0, 5)) {
        case 0:
            return FullExtended();
        case 1:
            return Huge();
        default:
            return AnyDouble();
        }
    }
    // A value that nearly cancels x: x itself, a few units in its last place
    // away, or rounded to a double.
    long double NearlyCancelling(long double x)
    {
        if (x == 0)  // its neighbours are x87 denormals
            return x;
        switch (Between(0, 2)) {
        case 0:
            return x;
        case 1: {
            long double y = x;
            for (int i = Between(1, 4); i > 0; --i)
                y = std::nextafter(y, Sign() * HUGE_VALL);
            return y;
        }
        default:
            return double(x);
        }
    }
    // Halfway between a double and its neighbour towards zero, or between
    // the largest double and 2^1024, where the store overflows as it rounds
    // to even; or just beside.
    long double NearDoubleTie()
    {
        long double tie;
        if (Between(0, 9) == 0) {
            tie = Sign() * ((long double)DBL_MAX + std::ldexp(1.0L, 970));
        } else {
            const double d = FullRangeDouble();
            tie = d - (d - (long double)std::nextafter(d, 0.0)) / 2;  // exact: 54 bits
        }
        switch (Between(0, 2)) {
        case 0:
            return tie;
        case 1:
            return std::nextafter(tie, HUGE_VALL);
        default:
            return std::nextafter(tie, -HUGE_VALL);
        }
    }

    int Sign() { return Bits64() & 1 ? -1 : 1; }

private:
    std::mt19937_64 FRandom;
};

// The formulas of calc::Berechne, in its order of operations, for T = long
// double on the x87 unit and T = Extended.
template <class T> T Dot(double ax, double bx, double ay, double by, double az, double bz)
{
    return (T(ax) * bx + T(ay) * by) + T(az) * bz;
}

template <class T> T Radicand(double rKoeff, double rmin, double konst, double rQuadrat)
{
    return (T(rKoeff) * rmin + konst) + (T(rQuadrat) * rmin) * rmin;
}

template <class T>
T CrossRadicand(double cax, double cay, double caz, double vx, double vy, double vz, double q)
{
    const T px = T(cay) * vz - T(caz) * vy;
    const T py = T(caz) * vx - T(cax) * vz;
    const T pz = T(cax) * vy - T(cay) * vx;
    return ((px * px + py * py) + pz * pz) / q;
}

long double Sqrt(long double x)
{
    return std::sqrt(x);
}
Extended Sqrt(const Extended& x)
{
    return sqrt(x);
}

template <class T> T Area(double vx, double vy, double vz, double dmin)
{
    return (Sqrt(Dot<T>(vx, vx, vy, vy, vz, vz)) * dmin) * 0.5;
}

}  // namespace

// +, -, *, /, the square root and the store, on pairs drawn from every kind,
// each result stored too.
TEST_CASE("operations" * doctest::skip(!x87))
{
    TTally tally;
    TOperands random(20261215);
    for (int i = 0; i < 250'000; ++i) {
        const long double x = i % 8 == 0 ? random.NearDoubleTie() : random.Any();
        const long double y = i % 3 == 0 ? random.NearlyCancelling(x) : random.Any();
        const Extended ex = ToExtended(x);
        const Extended ey = ToExtended(y);
        const auto operand = [&] { return Hex(x); };
        tally.Same(x, ex, operand);
        tally.SameStore(x, ex, operand);

        const auto check = [&](const char* op, long double hardware, const Extended& software) {
            const auto what = [&] { return Hex(x) + op + Hex(y); };
            tally.Same(hardware, software, what);
            tally.SameStore(hardware, software, what);
        };
        check(" + ", x + y, ex + ey);
        check(" - ", x - y, ex - ey);
        check(" * ", x * y, ex * ey);
        if (y != 0)
            check(" / ", x / y, fpu::Divide(ex, ey));
        const long double radicand = std::fabs(x);
        tally.Same(
            std::sqrt(radicand), fpu::Sqrt(abs(ex)), [&] { return "sqrt " + Hex(radicand); });
    }
    tally.Report();
}

// Each formula on the doubles Berechne meets: coordinates differences of any
// size, small integers and decimal fractions, and points nearly on g.
TEST_CASE("berechneFormulas" * doctest::skip(!x87))
{
    TTally tally;
    TOperands random(4711);
    for (int i = 0; i < 120'000; ++i) {
        double p[7];
        const int kind = random.Between(0, 3);
        for (double& value : p)
            value = kind == 0 ? random.FullRangeDouble()
                : kind == 1   ? random.SmallInteger()
                : kind == 2   ? random.DecimalFraction()
                              : random.Moderate();
        // C - A nearly parallel to v: the cancelling case of f(rmin).
        if (i % 4 == 0) {
            const double r = random.DecimalFraction();
            p[0] = double((long double)p[3] * r);
            p[1] = double((long double)p[4] * r + p[6] * 1e-12);
            p[2] = double((long double)p[5] * r);
        }
        const auto [cax, cay, caz, vx, vy, vz, r] = p;
        const auto points = [&](const char* formula) {
            return [=] {
                char text[256];
                std::snprintf(text, sizeof text, "%s of (%a, %a, %a) (%a, %a, %a) %a", formula, cax,
                    cay, caz, vx, vy, vz, r);
                return std::string(text);
            };
        };

        const long double konst = Dot<long double>(cax, cax, cay, cay, caz, caz);
        const long double dot = Dot<long double>(cax, vx, cay, vy, caz, vz);
        const long double quadrat = Dot<long double>(vx, vx, vy, vy, vz, vz);
        const Extended eKonst = Dot<Extended>(cax, cax, cay, cay, caz, caz);
        const Extended eDot = Dot<Extended>(cax, vx, cay, vy, caz, vz);
        tally.Same(konst, eKonst, points("|A - C|^2"));
        tally.SameStore(konst, eKonst, points("|A - C|^2"));
        tally.Same(dot * 2, eDot * 2, points("2 (A - C).v"));
        tally.SameStore(-dot, -eDot, points("-(A - C).v"));
        tally.SameStore(quadrat, Dot<Extended>(vx, vx, vy, vy, vz, vz), points("|v|^2"));

        // The later formulas take stored doubles; those that overflowed end
        // Berechne before.
        const double k = double(konst), rKoeff = double(dot * 2), q = double(quadrat);
        if (std::isinf(k) || std::isinf(rKoeff) || std::isinf(q) || q == 0)
            continue;
        const double rmin = double(-dot / q);
        tally.Same(Radicand<long double>(rKoeff, rmin, k, q),
            Radicand<Extended>(rKoeff, rmin, k, q), points("f(rmin)"));
        const long double cross = CrossRadicand<long double>(cax, cay, caz, vx, vy, vz, q);
        tally.Same(cross, CrossRadicand<Extended>(cax, cay, caz, vx, vy, vz, q),
            points("|(A - C) x v|^2 / |v|^2"));
        const double dmin = double(std::sqrt(std::fabs(cross)));
        tally.SameStore(
            Area<long double>(vx, vy, vz, dmin), Area<Extended>(vx, vy, vz, dmin), points("area"));
    }
    tally.Report();
}

// Decimal texts read by ParseNumberDot against strtold in the C locale.
TEST_CASE("decimalTexts" * doctest::skip(!x87))
{
    TTally tally;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    TOperands random(1989);
    const auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += char('0' + random.Between(0, 9));
        return text;
    };
    // Mantissa digits with a point anywhere, or none.
    const auto mantissa = [&](int count) {
        std::string text = digits(count);
        const int point = random.Between(-1, count);
        if (point >= 0)
            text.insert(std::size_t(point), ".");
        return text;
    };
    // A halfway point between two neighbouring extended values, written out
    // exactly: (2m + 1) 2^e with a 64-bit m.
    const auto tie = [&random] {
        using boost::multiprecision::cpp_int;
        const cpp_int odd = (cpp_int(random.Bits64() | std::uint64_t(1) << 63) << 1) + 1;
        const int e = random.Between(-140, 60);
        if (e >= 0)
            return cpp_int(odd << e).str();
        std::string text = cpp_int(odd * pow(cpp_int(5), unsigned(-e))).str();
        if (text.size() <= std::size_t(-e))
            text.insert(0, std::size_t(-e) + 1 - text.size(), '0');
        text.insert(text.size() - std::size_t(-e), ".");
        return text;
    };

    for (int i = 0; i < 160'000; ++i) {
        std::string text;
        switch (i % 8) {
        case 0:
        case 1:  // short decimals as typed
            text = mantissa(random.Between(1, 7));
            if (random.Between(0, 1))
                text += "e" + std::to_string(random.Between(-30, 30));
            break;
        case 2:  // long mantissas
            text = mantissa(random.Between(20, 45)) + "e"
                + std::to_string(random.Between(-400, 400));
            break;
        case 3:  // near the largest values
            text = mantissa(random.Between(1, 25)) + "e"
                + std::to_string(random.Between(4900, 4960));
            break;
        case 4:  // near the smallest normal values and below them
            text = mantissa(random.Between(1, 25)) + "e"
                + std::to_string(random.Between(-4970, -4900));
            break;
        case 5: {  // just around the ends of the range
            const bool top = random.Between(0, 1);
            text = std::string(top ? "1.18973149535723176" : "3.36210314311209350")
                + digits(random.Between(1, 8)) + (top ? "e4932" : "e-4932");
            break;
        }
        case 6: {  // exact ties, and digits far down that break them
            text = tie();
            const int variant = random.Between(0, 2);
            if (variant == 1) {
                if (text.find('.') == std::string::npos)
                    text += '.';
                text += std::string(random.Between(0, 30), '0') + "1";
            } else if (variant == 2 && text.back() != '0') {
                --text.back();
            }
            break;
        }
        default: {  // the range of doubles, typed in full
            const int precision = random.Between(1, 25);
            char typed[40];
            std::snprintf(typed, sizeof typed, "%.*g", precision, random.FullRangeDouble());
            text = typed;
            if (text[0] == '-')
                text.erase(0, 1);
            break;
        }
        }
        if (random.Between(0, 3) == 0)
            text.insert(0, "-");

        const long double hardware = strtold_l(text.c_str(), nullptr, cLocale);
        const auto what = [&] { return '"' + text + '"'; };
        try {
            const numtext::DotParse parsed = numtext::ParseNumberDot(text);
            REQUIRE(parsed.position == 0);
            tally.Same(hardware, parsed.value, what);
            tally.SameStore(hardware, parsed.value, what);
        } catch (const fpu::EOverflow&) {
            ++tally.compared;
            if (!std::isinf(hardware))
                tally.Differ(what(), Hex(hardware), "EOverflow");
        }
    }
    tally.Report();
}
