// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "calc/calc.h"
#include "core_test.h"
#include "numtext/numtext.h"
#include "worked_example.h"

using calc::TErgebnisfeld;
using core_test::Strings;
using worked_example::TKomma;

namespace {

calc::TRechenwerte Rechenwerte;

// Keeps the method's every value; a negative radicand faults, as a square
// root of one does.
class TMethode : public calc::TRichter {
public:
    double Halte(TErgebnisfeld, std::optional<double> methode) const override
    {
        if (!methode)
            throw fpu::EInvalidOp();
        return *methode;
    }
};

// Keeps one result's value in place of the method's, and records which
// results it was asked for and whether the method had one.
class TErsetzt : public calc::TRichter {
public:
    TErsetzt(TErgebnisfeld feld, double wert)
        : FFeld(feld)
        , FWert(wert)
    {
    }
    double Halte(TErgebnisfeld feld, std::optional<double> methode) const override
    {
        gefragt.push_back(std::to_string(int(feld)) + (methode ? "" : "?"));
        return feld == FFeld ? FWert : methode.value_or(-1);
    }
    mutable Strings gefragt;

private:
    TErgebnisfeld FFeld;
    double FWert;
};

void Berechne(calc::TErgebnisanzeige& anzeige)
{
    calc::Berechne(Rechenwerte, anzeige, TMethode());
}

// Records what Berechne shows, in order.
class TRecorder : public calc::TErgebnisanzeige {
public:
    Strings texts;  // every result text, in the order written
    std::vector<int> fields;  // the field of each text
    Strings infos;
    void SetErgebnis(TErgebnisfeld feld, const std::string& text) override
    {
        fields.push_back(int(feld));
        texts.push_back(text);
    }
    // Whether the fields came in their fixed order, from the first on.
    bool InOrder() const
    {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i] != int(i))
                return false;
        return true;
    }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
};

using Point = std::array<double, 3>;

void SetPoints(const Point& a, const Point& b, const Point& c)
{
    auto& w = Rechenwerte;
    std::tie(w.ax, w.ay, w.az) = std::tuple(a[0], a[1], a[2]);
    std::tie(w.bx, w.by, w.bz) = std::tuple(b[0], b[1], b[2]);
    std::tie(w.cx, w.cy, w.cz) = std::tuple(c[0], c[1], c[2]);
}

double Read(const char* text)
{
    return fpu::Store(numtext::ParseNumber(text));
}

// The point typed into the three fields from first on.
Point Typed(const Strings& texts, std::size_t first)
{
    Point point;
    for (std::size_t i = 0; i < 3; ++i)
        point[i] = Read(texts.at(first + i).c_str());
    return point;
}

// A double with all 17 significant digits.
std::string Digits(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

TEST_CASE_FIXTURE(TKomma, "berechne")
{
    const Strings worked = worked_example::Points();
    const struct {
        const char* name;
        Point a, b, c;
        Strings expected;
    } rows[] = {
        { "start values", Typed(worked, 0), Typed(worked, 3), Typed(worked, 6),
            worked_example::Results() },
        { "C on g beyond B", { 0, 0, 0 }, { 1, 1, 1 }, { 2, 2, 2 },
            { "12", "-12", "3", "6", "3", "2", "0", "0" } },
        { "foot before A", { 0, 0, 0 }, { 1, 0, 0 }, { -2, 1, 0 },
            { "5", "4", "1", "-2", "1", "-2", "1", "0,5" } },
        // The method's digits, though the exact distance is 9,21954714181528:
        // the judge, not the method, knows better.
        { "long u, method's digits", { -8000002, -6, -2 }, { -3, 3, -2 }, { 8, 1, 7 },
            { "64000160000230", "-128000144000106", "63999984000082", "64000072000053",
                "63999984000082", "1,00000137499989", "9,21954714674557", "36878183,9772321" } },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            SetPoints(row.a, row.b, row.c);
            TRecorder recorder;
            Berechne(recorder);
            CHECK(recorder.texts == row.expected);
            CHECK(recorder.InOrder());
            CHECK(recorder.infos.empty());
        }
}

TEST_CASE_FIXTURE(TKomma, "coincidingPointsLeaveTheRest")
{
    SetPoints({ 3, -4, 1 }, { -2, 5, 2 }, { 1, 7, -6 });
    TRecorder first;
    Berechne(first);
    const calc::TRechenwerte before = Rechenwerte;

    SetPoints({ 1, 2, 3 }, { 1, 2, 3 }, { 0, 0, 0 });
    TRecorder recorder;
    Berechne(recorder);
    CHECK(recorder.texts == Strings { "14", "0", "0" });
    CHECK(recorder.infos == Strings { "Punkt A muss ungleich Punkt B sein !" });
    CHECK(Rechenwerte.rmin == before.rmin);
    CHECK(Rechenwerte.dmin == before.dmin);
    CHECK(Rechenwerte.flaeche == before.flaeche);

    // Distinct points whose squared distance is below the double range.
    SetPoints({ 0, 0, 0 }, { 1e-170, 0, 0 }, { 1, 0, 0 });
    TRecorder tiny;
    Berechne(tiny);
    CHECK(tiny.texts.size() == 3);
    CHECK(tiny.infos.size() == 1);
}

TEST_CASE_FIXTURE(TKomma, "laterStepsUseWhatIsKept")
{
    // rmin = Zaehler / rQuadrat and f(rmin) from the kept rQuadrat: with 200
    // in place of 107, rmin = 102 / 200, f(0,51) = 174 - 204 * 0,51 + 200 *
    // 0,51^2 = 121,98; the area takes |v| = sqrt(107) afresh.
    SetPoints({ 3, -4, 1 }, { -2, 5, 2 }, { 1, 7, -6 });
    TRecorder recorder;
    const TErsetzt richter(TErgebnisfeld::rquadrat, 200);
    calc::Berechne(Rechenwerte, recorder, richter);
    CHECK(recorder.texts
        == Strings {
            "174", "-204", "200", "102", "200", "0,51", "11,044455622619", "57,1223686483675" });
    // Each result once, as it is stored; the denominator is rQuadrat's.
    CHECK(richter.gefragt == Strings { "0", "1", "2", "3", "5", "6", "7" });
}

TEST_CASE_FIXTURE(TKomma, "negativeRadicandAsksTheJudge")
{
    // C on g with decimals: the radicand of f(rmin) comes out a little below
    // zero, and the judge is asked for dmin without a value of the method.
    SetPoints({ Read("4,7"), Read("0,7"), 1 }, { 8, Read("0,5"), 6 },
        { Read("-0,91"), Read("1,04"), Read("-7,5") });
    TRecorder recorder;
    const TErsetzt richter(TErgebnisfeld::dmin, 0);
    calc::Berechne(Rechenwerte, recorder, richter);
    CHECK(recorder.texts
        == Strings { "103,8377", "122,162", "35,93", "-61,081", "35,93", "-1,7", "0", "0" });
    CHECK(richter.gefragt.at(5) == "6?");

    TRecorder method;
    CHECK_THROWS_AS(Berechne(method), fpu::EInvalidOp);
    CHECK(method.texts.size() == 6);
}

TEST_CASE_FIXTURE(TKomma, "overflowStopsAtItsStore")
{
    const struct {
        const char* name;
        Point a, b, c;
        std::size_t written;
    } rows[] = {
        { "difference A - C", { 1e308, 0, 0 }, { 0, 0, 0 }, { -1e308, 0, 0 }, 0 },
        { "constant term", { 1e200, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 }, 0 },
        // |A - C| / |v| is far beyond the double range while every coefficient
        // is not: the quotient rmin overflows after the coefficients are shown.
        { "rmin", { 0, 0, 0 }, { 1e-160, 0, 0 }, { 1e150, 0, 0 }, 3 },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            SetPoints(row.a, row.b, row.c);
            TRecorder recorder;
            CHECK_THROWS_AS(Berechne(recorder), fpu::EOverflow);
            CHECK(recorder.texts.size() == row.written);
            CHECK(recorder.InOrder());
        }
}

TEST_CASE_FIXTURE(TKomma, "areaIsHalfTheCrossProduct")
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    for (int i = 0; i < 2000; ++i) {
        Point a, b, c;
        // One draw after the other: a call evaluates its arguments in an
        // order of the compiler's choosing (GCC's and Clang's differ), and
        // the same seed would make other triangles.
        for (int k = 0; k < 3; ++k) {
            a[k] = coordinate(random);
            b[k] = coordinate(random);
            c[k] = coordinate(random);
        }
        const long double u[3]
            = { (long double)b[0] - a[0], (long double)b[1] - a[1], (long double)b[2] - a[2] };
        const long double w[3]
            = { (long double)c[0] - a[0], (long double)c[1] - a[1], (long double)c[2] - a[2] };
        const long double cross = std::sqrt(std::pow(u[1] * w[2] - u[2] * w[1], 2)
            + std::pow(u[2] * w[0] - u[0] * w[2], 2) + std::pow(u[0] * w[1] - u[1] * w[0], 2));
        const long double lengths = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2])
            * std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
        // Minimising loses digits as the triangle flattens: the coefficients
        // are doubles, so f(rmin) = dmin^2 is known to about 1e-16 of
        // |A - C|^2, and dmin to about 1e-16 / sin^2 of the angle at A.
        const long double sine = cross / lengths;
        const long double tolerance = 1e-15L / (sine * sine);

        SetPoints(a, b, c);
        TRecorder recorder;
        Berechne(recorder);
        const long double expected = cross / 2;
        CHECK_MESSAGE(std::fabs(Rechenwerte.flaeche - expected) <= tolerance * expected,
            "triangle " << i << ": " << Digits(Rechenwerte.flaeche) << " instead of "
                        << Digits(double(expected)));
    }
}
