// Berechne on arbitrary finite coordinates: nine doubles, A, B and C.
//
// It shows all eight results, each once and in order; or the first three and
// the information that A equals B, which needs B - A to be too small to square
// in a double; or it stops with the overflow at a store, after what it has
// shown. Nothing else. A completed computation gives a distance and an area
// that are finite and not negative, and a distance no larger than those of C
// from A and from B, but for rounding (see Slack below).

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "calc/calc.h"
#include "check.h"

namespace {

using calc::Rechenwerte;
using calc::TErgebnisfeld;

class TRecorder : public calc::TErgebnisanzeige {
public:
    std::vector<TErgebnisfeld> fields;
    std::vector<std::string> infos;
    void SetErgebnis(TErgebnisfeld feld, const std::string&) override { fields.push_back(feld); }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    bool InOrder() const
    {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i] != TErgebnisfeld(i))
                return false;
        return true;
    }
};

long double Distance(long double x, long double y, long double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

// How far dmin^2 may exceed the squared distance of C from A or from B.
// Berechne evaluates f(rmin) = konst + rKoeff rmin + rQuadrat rmin^2 from
// coefficients rounded to doubles, each off by half a unit in its last place
// or, below the normal doubles, by half the smallest denormal. f(0) and f(1)
// are the squared distances from A and B, |rKoeff| <= konst + rQuadrat, and f
// is smallest at rmin up to rmin's own rounding; so dmin^2 exceeds them by at
// most a few units of 2^-53 times the size of these terms. Four times that
// bound leaves room for the extended evaluation of f.
long double Slack(const calc::TRechenwerte& w)
{
    const long double r = std::fabs((long double)w.rmin);
    const long double terms
        = w.konst + std::fabs((long double)w.rKoeff) * (1 + r) + w.rQuadrat * (1 + r * r);
    const long double unit = std::ldexp(1.0L, -53), tiny = std::ldexp(1.0L, -1075);
    return 8 * unit * terms + 8 * tiny * (1 + r + r * r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double p[9] = {};
    std::memcpy(p, data, std::min(size, sizeof p));
    for (const double x : p)
        if (!std::isfinite(x))
            return 0;
    auto& w = Rechenwerte;
    w = {};
    std::tie(w.ax, w.ay, w.az, w.bx, w.by, w.bz, w.cx, w.cy, w.cz)
        = std::tie(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    std::string what = "A, B, C =";
    for (const double x : p) {
        char number[32];
        std::snprintf(number, sizeof number, " %.17g", x);
        what += number;
    }

    TRecorder recorder;
    try {
        calc::Berechne(recorder);
    } catch (const fpu::EOverflow&) {
        fuzz::Check(recorder.InOrder() && recorder.fields.size() < 8 && recorder.infos.empty(),
            "overflow after the end or out of order", what);
        return 0;
    }
    fuzz::Check(recorder.InOrder(), "results out of order", what);

    // B - A as Berechne has it, each component rounded to a double.
    const double vx = w.bx - w.ax, vy = w.by - w.ay, vz = w.bz - w.az;
    if (!recorder.infos.empty()) {
        fuzz::Check(recorder.fields.size() == 3 && recorder.infos.size() == 1
                && recorder.infos[0] == "Punkt A muss ungleich Punkt B sein !",
            "A = B information with other results", what);
        // |B - A|^2 rounds to zero as a double only below half the smallest
        // denormal; the extended sum may round up to it.
        const long double square
            = (long double)vx * vx + (long double)vy * vy + (long double)vz * vz;
        fuzz::Check(square <= std::ldexp(1.0L, -1075) * (1 + std::ldexp(1.0L, -60)),
            "A = B information for distinct points", what);
        return 0;
    }
    fuzz::Check(recorder.fields.size() == 8, "fewer than eight results", what);
    fuzz::Check(std::isfinite(w.dmin) && w.dmin >= 0 && std::isfinite(w.flaeche) && w.flaeche >= 0,
        "distance or area infinite or negative", what);

    // The differences Berechne starts from are rounded to doubles: that moves
    // B and C by up to a unit of 2^-53 of |A - C| and |B - A|.
    const long double fromA
        = Distance((long double)w.cx - w.ax, (long double)w.cy - w.ay, (long double)w.cz - w.az);
    const long double fromB
        = Distance((long double)w.cx - w.bx, (long double)w.cy - w.by, (long double)w.cz - w.bz);
    const long double moved = std::ldexp(2.0L, -53) * (fromA + Distance(vx, vy, vz));
    const long double dmin = w.dmin * (1 - std::ldexp(4.0L, -53));  // its own rounding
    const long double slack = Slack(w);
    fuzz::Check(dmin * dmin <= std::pow(fromA + moved, 2) + slack, "dmin beyond |C - A|", what);
    fuzz::Check(dmin * dmin <= std::pow(fromB + moved, 2) + slack, "dmin beyond |C - B|", what);
    return 0;
}
