// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A click on OK on arbitrary finite coordinates: nine doubles, A, B and C,
// typed as their exact decimals, so that the worksheet reads each one to the
// double it is and to its exact value, and every result has an exact value
// the input decides. Those values are computed here from the doubles as
// fractions, by the formulas of the computation.
//
// The click shows all eight results, each once and in order; or the first
// three and the information that A equals B, exactly where the method's
// |B - A|^2 or the exact one rounds to zero as a double; or it stops with the overflow at a store, after what
// it has shown. Each result it stores lies within 2^-40 of its exact value
// or is that value rounded to the nearest double, and is the number shown
// (fuzz_exact checks that exact::Berechne gives these values). A completed
// computation gives a distance and an area that are finite and not
// negative, and a distance no larger than those of C from A and from B, but
// for rounding (see Slack below).

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/calc.h"
#include "check.h"
#include "exact/exact.h"
#include "exact/runden.h"
#include "numtext/numtext.h"
#include "worksheet/worksheet.h"

namespace {

using calc::TErgebnisfeld;
using exact::cpp_int;
using exact::cpp_rational;

// The exact decimal of a finite double: x = n / 2^k = n 5^k / 10^k.
std::string Text(double x)
{
    const cpp_rational q = exact::Bruch(x);
    const unsigned k = unsigned(msb(denominator(q)));
    const cpp_int n = numerator(q) * pow(cpp_int(5), k);
    return k == 0 ? n.str() : n.str() + "E-" + std::to_string(k);
}

using Vektor = std::array<cpp_rational, 3>;

cpp_rational Skalarprodukt(const Vektor& a, const Vektor& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vektor Differenz(const Vektor& a, const Vektor& b)
{
    return { a[0] - b[0], a[1] - b[1], a[2] - b[2] };
}

// The results as fractions, dmin and the area squared.
struct TExakt {
    cpp_rational konst, r, rquadrat, Zaehler, rmin, dmin2, Flaeche2;
};

TExakt Exakt(const double (&p)[9])
{
    const Vektor a = { exact::Bruch(p[0]), exact::Bruch(p[1]), exact::Bruch(p[2]) };
    const Vektor b = { exact::Bruch(p[3]), exact::Bruch(p[4]), exact::Bruch(p[5]) };
    const Vektor c = { exact::Bruch(p[6]), exact::Bruch(p[7]), exact::Bruch(p[8]) };
    const Vektor ca = Differenz(a, c), u = Differenz(b, a);
    TExakt e;
    e.konst = Skalarprodukt(ca, ca);
    e.Zaehler = -Skalarprodukt(ca, u);
    e.r = -2 * e.Zaehler;
    e.rquadrat = Skalarprodukt(u, u);
    if (e.rquadrat != 0) {
        e.rmin = e.Zaehler / e.rquadrat;
        e.dmin2 = e.konst - e.Zaehler * e.rmin;
        e.Flaeche2 = e.rquadrat * e.dmin2 / 4;
    }
    return e;
}

// The root of x >= 0 as 1/q · √(p q) for x = p/q: the same value as
// exact::Wurzel gives, without the search for square factors.
exact::TWurzel Wurzel(const cpp_rational& x)
{
    if (x == 0)
        return { 0, 1 };
    return { cpp_rational(cpp_int(1), denominator(x)), numerator(x) * denominator(x) };
}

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

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    numtext::SetDecimalSeparator(".");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double p[9] = {};
    std::memcpy(p, data, std::min(size, sizeof p));
    for (const double x : p)
        if (!std::isfinite(x))
            return 0;
    std::string what = "A, B, C =";
    for (const double x : p) {
        char number[32];
        std::snprintf(number, sizeof number, " %.17g", x);
        what += number;
    }
    const auto check
        = [&what](bool holds, const char* property) { fuzz::Check(holds, property, what); };

    std::array<std::string, 9> texts;
    std::array<std::string_view, 9> views;
    for (std::size_t i = 0; i < 9; ++i)
        views[i] = texts[i] = Text(p[i]);
    worksheet::TArbeitsblatt blatt;
    const worksheet::TAntwort antwort = blatt.OK(views);
    const calc::TRechenwerte& w = blatt.Rechenwerte();

    // The results shown, by field, and their texts.
    std::vector<std::size_t> fields;
    std::vector<std::string> shown;
    for (const worksheet::TAntwort::TSchreiben& schreiben : antwort.schreiben)
        for (std::size_t i = 0; i < worksheet::kErgebnisfelder.size(); ++i)
            if (schreiben.feld == worksheet::kErgebnisfelder[i]) {
                fields.push_back(i);
                shown.push_back(schreiben.text);
            }
    bool inOrder = true;
    for (std::size_t i = 0; i < fields.size(); ++i)
        inOrder = inOrder && fields[i] == i;
    check(inOrder, "results out of order");

    const bool overflow = antwort.meldung
        && antwort.meldung->art == worksheet::TMeldung::TArt::Fehler
        && antwort.meldung->text == fpu::ReportText(fpu::EOverflow());
    const bool info = antwort.meldung && antwort.meldung->art == worksheet::TMeldung::TArt::Info;
    check(!antwort.meldung || overflow || info, "a message other than the overflow or A = B");
    check(!overflow || fields.size() < 8, "overflow after the last result");
    if (overflow && fields.empty())  // B - A may overflow before anything is computed
        return 0;

    // Every coordinate read back to its double and its exact value.
    const double gelesen[9] = { w.ax, w.ay, w.az, w.bx, w.by, w.bz, w.cx, w.cy, w.cz };
    const exact::TPunkte& punkte = blatt.Punkte();
    const exact::TDezimal* const dezimal[9] = { &punkte.ax, &punkte.ay, &punkte.az, &punkte.bx,
        &punkte.by, &punkte.bz, &punkte.cx, &punkte.cy, &punkte.cz };
    for (std::size_t i = 0; i < 9; ++i) {
        check(gelesen[i] == p[i], "a coordinate read to another double");
        check(dezimal[i]->Wert() == exact::Bruch(p[i]), "a coordinate read to another exact value");
    }

    const TExakt e = Exakt(p);

    // Each stored result held against its exact value, and shown as stored.
    const auto gehalten = [](double stored, const auto& exakt) {
        return exact::Nahe(stored, exakt, worksheet::kGrenze) || stored == exact::Gerundet(exakt);
    };
    const auto zeigt = [&shown](TErgebnisfeld feld, double stored) {
        return shown[std::size_t(feld)] == numtext::FormatNumber(stored);
    };
    if (fields.size() >= 3) {
        check(gehalten(w.konst, e.konst) && gehalten(w.rKoeff, e.r)
                && gehalten(w.rQuadrat, e.rquadrat),
            "a coefficient neither near its exact value nor that value rounded");
        check(zeigt(TErgebnisfeld::konst, w.konst) && zeigt(TErgebnisfeld::r, w.rKoeff)
                && zeigt(TErgebnisfeld::rquadrat, w.rQuadrat),
            "a coefficient shown other than stored");
        // A = B is the method's decision on its own |v|^2 as a double, and
        // holds too where the exact value rounds to zero, which the kept
        // rQuadrat then is: rmin would divide by it.
        using fpu::Extended;
        const double vx = fpu::Store(Extended(w.bx) - w.ax), vy = fpu::Store(Extended(w.by) - w.ay),
                     vz = fpu::Store(Extended(w.bz) - w.az);
        const double methode
            = fpu::Store((Extended(vx) * vx + Extended(vy) * vy) + Extended(vz) * vz);
        check(info == (methode == 0 || exact::Gerundet(e.rquadrat) == 0),
            "the A = B information other than where |B - A|^2 is zero as a double");
    }
    if (info) {
        check(fields.size() == 3 && antwort.meldung->text == "Punkt A muss ungleich Punkt B sein !",
            "A = B information with other results");
        return 0;
    }
    if (fields.size() >= 6) {
        check(gehalten(w.rmin, e.rmin), "rmin neither near its exact value nor that value rounded");
        check(zeigt(TErgebnisfeld::Nenner, w.rQuadrat) && zeigt(TErgebnisfeld::rmin, w.rmin),
            "Nenner or rmin shown other than stored");
    }
    if (fields.size() >= 7) {
        check(gehalten(w.dmin, Wurzel(e.dmin2)) && zeigt(TErgebnisfeld::dmin, w.dmin),
            "dmin neither near its exact value nor that value rounded, or shown otherwise");
    }
    if (overflow)
        return 0;
    check(fields.size() == 8, "fewer than eight results");
    check(gehalten(w.flaeche, Wurzel(e.Flaeche2)) && zeigt(TErgebnisfeld::Flaeche, w.flaeche),
        "the area neither near its exact value nor that value rounded, or shown otherwise");
    check(std::isfinite(w.dmin) && w.dmin >= 0 && std::isfinite(w.flaeche) && w.flaeche >= 0,
        "distance or area infinite or negative");

    // The differences Berechne starts from are rounded to doubles: that moves
    // B and C by up to a unit of 2^-53 of |A - C| and |B - A|.
    const double vx = w.bx - w.ax, vy = w.by - w.ay, vz = w.bz - w.az;
    const long double fromA
        = Distance((long double)w.cx - w.ax, (long double)w.cy - w.ay, (long double)w.cz - w.az);
    const long double fromB
        = Distance((long double)w.cx - w.bx, (long double)w.cy - w.by, (long double)w.cz - w.bz);
    const long double moved = std::ldexp(2.0L, -53) * (fromA + Distance(vx, vy, vz));
    const long double dmin = w.dmin * (1 - std::ldexp(4.0L, -53));  // its own rounding
    const long double slack = Slack(w);
    check(dmin * dmin <= std::pow(fromA + moved, 2) + slack, "dmin beyond |C - A|");
    check(dmin * dmin <= std::pow(fromB + moved, 2) + slack, "dmin beyond |C - B|");
    return 0;
}
