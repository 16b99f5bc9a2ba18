// The computation behind one click on OK, without the window: the points set,
// the direction u = B - A stored, the six texts of the line equation, and
// Berechne with its eight result texts.
// Built only with -DABSTAND_BENCHMARKS=ON, best in a Release build; see the
// README for the commands.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "calc/calc.h"
#include "fpu/fpu.h"
#include "numtext/numtext.h"

namespace {

using Point = std::array<double, 3>;

// Keeps each text as the window would show it, and does nothing more.
class TAnzeige : public calc::TErgebnisanzeige {
public:
    std::array<std::string, 8> ergebnis;
    std::string info;
    void SetErgebnis(calc::TErgebnisfeld feld, const std::string& text) override
    {
        ergebnis[static_cast<int>(feld)] = text;
    }
    void ShowInfo(const std::string& text) override { info = text; }
};

void OkClick(benchmark::State& state, Point a, Point b, Point c)
{
    numtext::SetDecimalSeparator(",");
    TAnzeige anzeige;
    std::array<std::string, 6> gerade;  // A and u, as g is shown
    calc::TRechenwerte& w = calc::Rechenwerte;
    for (auto _ : state) {
        w.ax = a[0], w.ay = a[1], w.az = a[2];
        w.bx = b[0], w.by = b[1], w.bz = b[2];
        w.cx = c[0], w.cy = c[1], w.cz = c[2];
        benchmark::DoNotOptimize(w);
        w.ux = fpu::Store(fpu::Extended(w.bx) - w.ax);
        w.uy = fpu::Store(fpu::Extended(w.by) - w.ay);
        w.uz = fpu::Store(fpu::Extended(w.bz) - w.az);
        gerade[0] = numtext::FormatNumber(w.ax);
        gerade[1] = numtext::FormatNumber(w.ay);
        gerade[2] = numtext::FormatNumber(w.az);
        gerade[3] = numtext::FormatNumber(w.ux);
        gerade[4] = numtext::FormatNumber(w.uy);
        gerade[5] = numtext::FormatNumber(w.uz);
        calc::Berechne(anzeige);
        benchmark::DoNotOptimize(gerade);
        benchmark::DoNotOptimize(anzeige.ergebnis);
    }
}

// The worked example shown at start-up.
BENCHMARK_CAPTURE(
    OkClick, worked_example, Point { 3, -4, 1 }, Point { -2, 5, 2 }, Point { 1, 7, -6 });
// f(rmin) cancels to a negative radicand: the cross product is computed too.
BENCHMARK_CAPTURE(
    OkClick, cancelling_radicand, Point { 1e10, 0, 0 }, Point { -2, 5, 2 }, Point { 1, 7, -6 });

}  // namespace

BENCHMARK_MAIN();
