// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts programs that report their first frame (see first_paint.h) one after
// the other, alternating, and measures each run from outside: the wall time
// from just before fork and exec until the report arrives, and the peak
// resident memory of the whole process from wait4. Prints the median and the
// spread of each, then, for the first program against the second, the ratios
// of the medians on lines that begin with "ratio". Beside them, the CPU time
// of the whole process (user and system, the teardown after the first frame
// included), which other processes on a busy machine disturb far less than
// the wall time. A third program, the text floor, gets the same three ratios
// on lines that end in "text floor".
//
//   bench_startup_runner RUNS PROGRAM FLOOR [TEXT_FLOOR]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TRun {
    double milliseconds;
    double cpuMilliseconds;
    double mebibytes;
    std::string size;  // "width height" as the program reported it
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "bench_startup_runner: %s\n", message.c_str());
    std::exit(1);
}

TRun RunOnce(const char* program)
{
    int report[2];
    if (pipe(report) != 0)
        Fail("no pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail("no fork");
    if (pid == 0) {
        close(report[0]);
        setenv("ABSTAND_FIRST_PAINT_FD", std::to_string(report[1]).c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(report[1]);

    // The report is one short line; ten seconds without it is a hang.
    std::string line;
    pollfd wait { report[0], POLLIN, 0 };
    char buffer[64];
    while (line.find('\n') == std::string::npos) {
        if (poll(&wait, 1, 10'000) <= 0) {
            kill(pid, SIGKILL);
            Fail(std::string(program) + ": no first frame within 10 s");
        }
        const ssize_t n = read(report[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, std::size_t(n));
    }
    const auto painted = std::chrono::steady_clock::now();
    close(report[0]);

    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        Fail("wait4 failed");
    if (line.find('\n') == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(std::string(program) + ": ended without a first frame, status "
            + std::to_string(status));
    line.erase(line.find('\n'));
    const auto ms
        = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return { std::chrono::duration<double, std::milli>(painted - start).count(),
        ms(usage.ru_utime) + ms(usage.ru_stime), double(usage.ru_maxrss) / 1024, line };
}

// The value below which the given fraction of the sorted values lies,
// interpolated between neighbours.
double Quantile(const std::vector<double>& sorted, double fraction)
{
    const double place = fraction * double(sorted.size() - 1);
    const std::size_t below = std::size_t(place);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (place - double(below)) * (sorted[above] - sorted[below]);
}

struct TSummary {
    double median;
    std::string text;
};

TSummary Summarize(std::vector<double> values, const char* unit)
{
    std::sort(values.begin(), values.end());
    char text[160];
    std::snprintf(text, sizeof text,
        "median %7.2f %s   quartiles %7.2f - %7.2f   range %7.2f - %7.2f", Quantile(values, 0.5),
        unit, Quantile(values, 0.25), Quantile(values, 0.75), values.front(), values.back());
    return { Quantile(values, 0.5), text };
}

}  // namespace

int main(int argc, char* argv[])
{
    if ((argc != 4 && argc != 5) || std::atoi(argv[1]) < 1)
        Fail("usage: bench_startup_runner RUNS PROGRAM FLOOR [TEXT_FLOOR]");
    const int runs = std::atoi(argv[1]);
    const std::vector<const char*> programs(argv + 2, argv + argc);
    const int count = int(programs.size());

    // One unmeasured start of each fills the page cache and fontconfig's.
    for (const char* program : programs)
        RunOnce(program);

    // Alternating, each round in the next of all the orders of the programs,
    // so that none always runs in the same one's wake.
    std::vector<int> order(programs.size());
    for (int i = 0; i < count; ++i)
        order[std::size_t(i)] = i;
    std::vector<std::vector<TRun>> results(programs.size());
    for (int round = 0; round < runs; ++round) {
        for (const int which : order)
            results[std::size_t(which)].push_back(RunOnce(programs[std::size_t(which)]));
        std::next_permutation(order.begin(), order.end());
    }

    std::vector<double> medianTime;
    std::vector<double> medianCpu;
    std::vector<double> medianMemory;
    for (int which = 0; which < count; ++which) {
        std::vector<double> times;
        std::vector<double> cpu;
        std::vector<double> memory;
        for (const TRun& run : results[std::size_t(which)]) {
            times.push_back(run.milliseconds);
            cpu.push_back(run.cpuMilliseconds);
            memory.push_back(run.mebibytes);
            if (run.size != results[0].front().size)
                Fail("the windows differ in size: " + run.size + " against "
                    + results[0].front().size);
        }
        const TSummary time = Summarize(times, "ms ");
        const TSummary processor = Summarize(cpu, "ms ");
        const TSummary peak = Summarize(memory, "MiB");
        medianTime.push_back(time.median);
        medianCpu.push_back(processor.median);
        medianMemory.push_back(peak.median);
        std::printf("%s, %d runs, window %s\n", programs[std::size_t(which)], runs,
            results[std::size_t(which)].front().size.c_str());
        std::printf("  first frame  %s\n", time.text.c_str());
        std::printf("  CPU time     %s\n", processor.text.c_str());
        std::printf("  peak memory  %s\n", peak.text.c_str());
    }
    std::printf("ratio time   %.3f  (median %.2f ms against %.2f ms)\n",
        medianTime[0] / medianTime[1], medianTime[0], medianTime[1]);
    std::printf("cpu ratio    %.3f  (median %.2f ms against %.2f ms, whole process)\n",
        medianCpu[0] / medianCpu[1], medianCpu[0], medianCpu[1]);
    std::printf("ratio memory %.3f  (median %.2f MiB against %.2f MiB)\n",
        medianMemory[0] / medianMemory[1], medianMemory[0], medianMemory[1]);
    if (count == 3) {
        std::printf("ratio time   %.3f  (median %.2f ms against %.2f ms)  text floor\n",
            medianTime[0] / medianTime[2], medianTime[0], medianTime[2]);
        std::printf(
            "ratio cpu    %.3f  (median %.2f ms against %.2f ms, whole process)  text floor\n",
            medianCpu[0] / medianCpu[2], medianCpu[0], medianCpu[2]);
        std::printf("ratio memory %.3f  (median %.2f MiB against %.2f MiB)  text floor\n",
            medianMemory[0] / medianMemory[2], medianMemory[0], medianMemory[2]);
    }
    return 0;
}
