// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One click on OK in the window as the program shows it, on the offscreen
// platform, with all nine inputs changed since the click before: nine texts
// read, both computations (Berechne and the exact values), and the texts of g
// and of the results written. Only the click is timed, never the typing
// before it, in CPU time of the thread, so that other processes on a busy
// machine do not count; no event is processed between clicks, so nothing is
// painted. The floor is one QLineEdit::setText.

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>

#include <QApplication>
#include <QLineEdit>

#include "mainwindow/TForm1.h"
#include "numtext/numtext.h"
#include "ratio_reporter.h"
#include "shell/shell.h"

namespace {

double ThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

using TInputs = std::array<const char*, 9>;

// Two sets of points, so that every click reads nine changed fields: the
// worked example, and one with large and long decimals.
constexpr TInputs kInputs[2] = {
    { "3", "-4", "1", "-2", "5", "2", "1", "7", "-6" },
    { "1,5E10", "0,1", "-7,25", "-2,125", "5E-3", "2", "1,0000001", "7", "-6,5" },
};

// Its own floor, measured in the same loop, so that a machine whose load
// changes while the benchmark runs changes both alike: sixteen setText in a
// row, alternating between two result-like texts, into a plain QLineEdit of a
// result field's size in a window of its own, shown.
void OkClick(benchmark::State& state)
{
    TForm1 form;
    Form1 = &form;
    form.show();
    QWidget window;
    QLineEdit plain(&window);
    plain.setGeometry(form.Edit_dmin->geometry());
    window.show();
    QApplication::processEvents();
    TFloatEdit* const fields[9] = { form.FloatEdit_ax, form.FloatEdit_ay, form.FloatEdit_az,
        form.FloatEdit_bx, form.FloatEdit_by, form.FloatEdit_bz, form.FloatEdit_cx,
        form.FloatEdit_cy, form.FloatEdit_cz };
    const QString texts[2]
        = { QStringLiteral("10,4880884817015"), QStringLiteral("-1,23456789012345E-7") };
    constexpr int setTexts = 16;
    double click = 0;
    double setText = 0;
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;
        for (int i = 0; i < 9; ++i)
            fields[i]->setText(QString::fromUtf8(kInputs[which][i]));
        double start = ThreadSeconds();
        form.Button_OK->click();
        const double clicked = ThreadSeconds() - start;
        click += clicked;
        state.SetIterationTime(clicked);

        start = ThreadSeconds();
        for (int i = 0; i < setTexts; ++i)
            plain.setText(texts[i % 2]);
        setText += (ThreadSeconds() - start) / setTexts;
    }
    if (form.Edit_dmin->text().isEmpty())
        state.SkipWithError("the click showed no result");
    state.counters["click"] = benchmark::Counter(click, benchmark::Counter::kAvgIterations);
    state.counters["setText"] = benchmark::Counter(setText, benchmark::Counter::kAvgIterations);
    Form1 = nullptr;
}
BENCHMARK(OkClick)->UseManualTime();

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    shell::InitRunTime();
    numtext::SetDecimalSeparator(",");  // the inputs above are German
    QApplication app(argc, argv);
    shell::InitApplication(app);
    return bench::RunWithRatios(argc, argv,
        { { "OkClick / setText", "OkClick/manual_time#click", "OkClick/manual_time#setText" } });
}
