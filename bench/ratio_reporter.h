// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Google Benchmark's table, followed by one line for each benchmark measured
// against its floor: "ratio NAME  x.xx". Either side may also be a counter in
// seconds that a benchmark keeps, named "BENCHMARK#COUNTER". The ratio is taken from the medians
// of the repetitions (or the one run without repetitions), in CPU time, which
// other processes on a busy machine disturb less than the wall time; a
// benchmark that times itself (UseManualTime) gives its own time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct TRatio {
    std::string name;
    std::string measured;  // benchmark names as in the table, without "_median"
    std::string floor;
};

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit TRatioReporter(std::vector<TRatio> ratios)
        : ConsoleReporter(OO_Tabular)
        , FRatios(std::move(ratios))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median))
                continue;
            // A median wins over the single runs it was taken from.
            const std::string name = run.run_name.str();
            if (median || !FMedian.count(name)) {
                const bool manual = run.run_name.time_type == "manual_time";
                FSeconds[name] = (manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime())
                    / benchmark::GetTimeUnitMultiplier(run.time_unit);
                FMedian[name] = median;
                for (const auto& [counter, value] : run.counters)
                    FSeconds[name + '#' + counter] = value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const TRatio& ratio : FRatios) {
            if (!FSeconds.count(ratio.measured) || !FSeconds.count(ratio.floor))
                continue;  // filtered out
            const double measured = FSeconds[ratio.measured];
            const double floor = FSeconds[ratio.floor];
            std::printf("ratio %-28s %6.2f  (%s %.4g ns against %s %.4g ns)\n", ratio.name.c_str(),
                measured / floor, ratio.measured.c_str(), measured * 1e9, ratio.floor.c_str(),
                floor * 1e9);
        }
    }

private:
    std::vector<TRatio> FRatios;
    std::map<std::string, double> FSeconds;
    std::map<std::string, bool> FMedian;
};

// Runs the registered benchmarks with the ratio lines after them: nine
// repetitions, their aggregates only, unless the command line says otherwise.
// The table has no colours, so that every ratio line begins with "ratio".
inline int RunWithRatios(int argc, char** argv, std::vector<TRatio> ratios)
{
    std::vector<char*> args { argv[0] };
    std::string repetitions = "--benchmark_repetitions=9";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    TRatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
