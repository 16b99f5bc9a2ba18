// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The exact values of one click alone: exact::Berechne and the eight lines of
// exact::Zeilen, from the nine coordinates as read. Reading the texts is not
// timed; the numbers it gives are the ones the click computes with. Beside
// them, Der Lösungsweg written from the record of a click.
// Built only with -DABSTAND_BENCHMARKS=ON, best in a Release build; see the
// README for the commands.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

#include "exact/exact.h"
#include "numtext/numtext.h"
#include "worksheet/worksheet.h"

namespace {

using TTexte = std::array<std::string, 9>;  // A's, B's, then C's coordinates

exact::TPunkte Read(const TTexte& texts)
{
    numtext::SetDecimalSeparator(",");
    exact::TPunkte p;
    exact::TDezimal* const fields[]
        = { &p.ax, &p.ay, &p.az, &p.bx, &p.by, &p.bz, &p.cx, &p.cy, &p.cz };
    for (std::size_t i = 0; i < texts.size(); ++i)
        *fields[i] = exact::ReadExact(texts[i]);
    return p;
}

void Exact(benchmark::State& state, const TTexte& texts)
{
    const exact::TPunkte punkte = Read(texts);
    for (auto _ : state) {
        const exact::TErgebnisse e = exact::Berechne(punkte);
        std::array<std::string, 8> zeilen = exact::Zeilen(e);
        benchmark::DoNotOptimize(zeilen);
    }
}

// Nine texts of 32000 random digits as pasted into the fields, with far
// exponents.
TTexte LongTexts()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digit(1, 9);
    TTexte texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string digits;
        for (int k = 0; k < 32000; ++k)
            digits += char('0' + digit(random));
        texts[i] = (i % 2 ? "-0," : "0,") + digits + (i % 3 ? "E-500" : "E300");
    }
    return texts;
}

// The worked example shown at start-up.
BENCHMARK_CAPTURE(Exact, worked_example, TTexte { "3", "-4", "1", "-2", "5", "2", "1", "7", "-6" });
// Large and long decimals, as the second set of bench_okclick.
BENCHMARK_CAPTURE(Exact, decimals,
    TTexte { "1,5E10", "0,1", "-7,25", "-2,125", "5E-3", "2", "1,0000001", "7", "-6,5" });
BENCHMARK_CAPTURE(Exact, long_texts, LongTexts())->Unit(benchmark::kMillisecond);

// The solution of a click on OK that has run, without the click.
void Loesungsweg(benchmark::State& state, const TTexte& texts)
{
    numtext::SetDecimalSeparator(",");
    worksheet::TArbeitsblatt blatt;
    blatt.Start();
    std::array<std::string_view, 9> views;
    for (std::size_t i = 0; i < texts.size(); ++i)
        views[i] = texts[i];
    blatt.OK(views);
    for (auto _ : state) {
        worksheet::TLoesungsweg weg = blatt.Loesungsweg();
        benchmark::DoNotOptimize(weg);
    }
}

BENCHMARK_CAPTURE(
    Loesungsweg, worked_example, TTexte { "3", "-4", "1", "-2", "5", "2", "1", "7", "-6" });
// The long texts overflow at |A − C|²; nearer 1, the solution runs to its
// end.
TTexte LongTextsNearOne()
{
    TTexte texts = LongTexts();
    for (std::string& text : texts)
        text.replace(text.rfind('E'), std::string::npos, text.ends_with("E300") ? "E20" : "E-25");
    return texts;
}

BENCHMARK_CAPTURE(Loesungsweg, long_texts, LongTexts())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Loesungsweg, long_texts_near_one, LongTextsNearOne())
    ->Unit(benchmark::kMillisecond);

// A pasted as a long power of a small prime or of ten, on the x-axis through
// B = (1, 0, 0), with C = (0, 1, 0): the results hold that prime or 10 to a
// power of tens of thousands, which the square roots and the reductions by
// powers of ten take out.
TTexte Potenz(std::string x)
{
    return TTexte { std::move(x), "0", "0", "1", "0", "0", "0", "1", "0" };
}

std::string Nachkomma(unsigned basis, unsigned exponent)
{
    const exact::cpp_int potenz = boost::multiprecision::pow(exact::cpp_int(basis), exponent);
    return "0," + potenz.str();
}

BENCHMARK_CAPTURE(Exact, five_power, Potenz(Nachkomma(5, 45000)))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exact, three_power, Potenz(Nachkomma(3, 60000)))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exact, two_power, Potenz(Nachkomma(2, 100000)))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exact, trailing_zeros, Potenz("1" + std::string(30000, '0')))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exact, leading_zeros, Potenz("0," + std::string(30000, '0') + "1"))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
