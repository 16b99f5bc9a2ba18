// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The computation behind one click on OK, without the window: the worksheet
// reads the nine texts, stores the points and the direction u = B - A, writes
// the six texts of the line equation, and computes the eight results, each
// held against its exact value.
// Built only with -DABSTAND_BENCHMARKS=ON, best in a Release build; see the
// README for the commands.

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "numtext/numtext.h"
#include "worksheet/worksheet.h"

namespace {

using Texts = std::array<std::string_view, 9>;

void OkClick(benchmark::State& state, Texts texts)
{
    numtext::SetDecimalSeparator(",");
    worksheet::TArbeitsblatt blatt;
    for (auto _ : state) {
        worksheet::TAntwort antwort = blatt.OK(texts);
        benchmark::DoNotOptimize(antwort);
    }
}

// The worked example shown at start-up.
BENCHMARK_CAPTURE(OkClick, worked_example, Texts { "3", "-4", "1", "-2", "5", "2", "1", "7", "-6" });
// f(rmin) cancels: the method's dmin is replaced by the exact one rounded.
BENCHMARK_CAPTURE(
    OkClick, cancelling_radicand, Texts { "1E7", "0", "0", "0,5", "1", "0", "0,1", "2,2", "1,3" });
// Decimals with C on g.
BENCHMARK_CAPTURE(OkClick, c_on_g_decimals,
    Texts { "4,7", "0,7", "1", "8", "0,5", "6", "-0,91", "1,04", "-7,5" });

}  // namespace

BENCHMARK_MAIN();
