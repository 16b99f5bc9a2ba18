// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers as text against their floors, over one mix of magnitudes:
// FormatNumber against std::to_chars with 17 significant digits in general
// format, and ParseNumber against the extended type's own conversion of the
// same texts (Boost.Multiprecision's constructor from a string, given the
// point where the text has the regional comma). That constructor, like
// ParseNumber, rounds a decimal text of any length into the 64-bit
// significand; it neither checks the grammar nor knows the separator, which
// is what ParseNumber adds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fpu/fpu.h"
#include "numtext/numtext.h"
#include "ratio_reporter.h"

namespace {

// 4096 values, a quarter of each kind: small integers and short fractions as
// typed by hand; full-precision values in the fixed form's range; full
// precision from 1E-30 to 1E30, scientific form mostly; and any finite
// double, down to the denormals.
const std::vector<double>& Values()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 random(20261215);
        const auto uniform = [&](double low, double high) {
            return low + (high - low) * double(random() >> 11) * 0x1p-53;
        };
        std::vector<double> v;
        for (int i = 0; i < 4096; ++i) {
            const double sign = random() & 1 ? -1 : 1;
            switch (i % 4) {
            case 0:
                v.push_back(sign * double(random() % 4000) / double(1 << (random() % 4)));
                break;
            case 1:
                v.push_back(sign * uniform(1, 10) * std::pow(10.0, double(random() % 19) - 4));
                break;
            case 2:
                v.push_back(sign * uniform(1, 10) * std::pow(10.0, double(random() % 61) - 30));
                break;
            default: {
                double x;
                do {
                    const std::uint64_t bits = random() & ~(std::uint64_t(1) << 63);
                    x = std::bit_cast<double>(bits);
                } while (!std::isfinite(x));
                v.push_back(sign * x);
            }
            }
        }
        return v;
    }();
    return values;
}

// The values as the window shows them, with the regional comma.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        numtext::SetDecimalSeparator(",");
        std::vector<std::string> t;
        for (const double x : Values())
            t.push_back(numtext::FormatNumber(x));
        return t;
    }();
    return texts;
}

// The same texts with the point, for a conversion that knows only the point.
const std::vector<std::string>& DotTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t = Texts();
        for (std::string& text : t)
            std::replace(text.begin(), text.end(), ',', '.');
        return t;
    }();
    return texts;
}

void FormatNumber(benchmark::State& state)
{
    numtext::SetDecimalSeparator(",");
    const std::vector<double>& values = Values();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = numtext::FormatNumber(values[i++ % values.size()]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatNumber);

void ToChars17(benchmark::State& state)
{
    const std::vector<double>& values = Values();
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, values[i++ % values.size()],
            std::chars_format::general, 17);
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(end.ptr);
    }
}
BENCHMARK(ToChars17);

void ParseNumber(benchmark::State& state)
{
    numtext::SetDecimalSeparator(",");
    const std::vector<std::string>& texts = Texts();
    std::size_t i = 0;
    for (auto _ : state) {
        fpu::Extended x = numtext::ParseNumber(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(ParseNumber);

void ExtendedFromString(benchmark::State& state)
{
    // A floor only while it does the same work: every text to the same value.
    numtext::SetDecimalSeparator(",");
    const std::vector<std::string>& texts = DotTexts();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (fpu::Extended(texts[k]) != numtext::ParseNumber(Texts()[k])) {
            state.SkipWithError(("Extended and ParseNumber differ on " + texts[k]).c_str());
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        fpu::Extended x(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(ExtendedFromString);

}  // namespace

int main(int argc, char* argv[])
{
    return bench::RunWithRatios(argc, argv,
        { { "FormatNumber / to_chars", "FormatNumber", "ToChars17" },
            { "ParseNumber / Extended(text)", "ParseNumber", "ExtendedFromString" } });
}
