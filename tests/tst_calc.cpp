#include <QTest>

#include <cmath>
#include <random>
#include <vector>

#include "calc/calc.h"
#include "numtext/numtext.h"

using calc::Rechenwerte;
using calc::TErgebnisfeld;

namespace {

// Records what Berechne shows, in order.
class TRecorder : public calc::TErgebnisanzeige {
public:
    QStringList texts;  // every result text, in the order written
    QList<int> fields;  // the field of each text
    QStringList infos;
    void SetErgebnis(TErgebnisfeld feld, const std::string& text) override
    {
        fields << int(feld);
        texts << QString::fromStdString(text);
    }
    // Whether the fields came in their fixed order, from the first on.
    bool InOrder() const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i] != i)
                return false;
        return true;
    }
    void ShowInfo(const std::string& text) override { infos << QString::fromStdString(text); }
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

}  // namespace

class TestCalc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { numtext::SetDecimalSeparator(","); }
    void berechne_data();
    void berechne();
    void coincidingPointsLeaveTheRest();
    void overflowStopsAtItsStore_data();
    void overflowStopsAtItsStore();
    void areaIsHalfTheCrossProduct();
};

void TestCalc::berechne_data()
{
    QTest::addColumn<Point>("a");
    QTest::addColumn<Point>("b");
    QTest::addColumn<Point>("c");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("start values") << Point { 3, -4, 1 } << Point { -2, 5, 2 } << Point { 1, 7, -6 }
                                  << QStringList { "174", "-204", "107", "102", "107",
                                         "0,953271028037383", "8,76164112139883",
                                         "45,3155602414888" };
    QTest::newRow("C on g beyond B") << Point { 0, 0, 0 } << Point { 1, 1, 1 } << Point { 2, 2, 2 }
                                     << QStringList { "12", "-12", "3", "6", "3", "2", "0", "0" };
    QTest::newRow("foot before A") << Point { 0, 0, 0 } << Point { 1, 0, 0 } << Point { -2, 1, 0 }
                                   << QStringList { "5", "4", "1", "-2", "1", "-2", "1", "0,5" };
    // The radicand comes out a little below zero, and the cross product then
    // gives the distance that the differences A - C and B - A, rounded to
    // doubles in the first step, leave: C lies on g only up to rounding.
    QTest::newRow("C on g, decimal coordinates")
        << Point { Read("4,7"), Read("0,7"), 1 } << Point { 8, Read("0,5"), 6 }
        << Point { Read("-0,91"), Read("1,04"), Read("-7,5") }
        << QStringList { "103,8377", "122,162", "35,93", "-61,081", "35,93", "-1,7",
               "5,38485744936209E-16", "1,61388588716467E-15" };
    // A positive radicand keeps the method's digits, though the cross product
    // would give 9,21954714181528.
    QTest::newRow("long u, method's digits")
        << Point { -8000002, -6, -2 } << Point { -3, 3, -2 } << Point { 8, 1, 7 }
        << QStringList { "64000160000230", "-128000144000106", "63999984000082", "64000072000053",
               "63999984000082", "1,00000137499989", "9,21954714674557", "36878183,9772321" };
    // f(rmin) cancels catastrophically to a negative radicand, though C lies
    // far from g.
    QTest::newRow("A far from C") << Point { 1e10, 0, 0 } << Point { -2, 5, 2 }
                                  << Point { 1, 7, -6 }
                                  << QStringList { "9,999999998E19", "-2,0000000002E20",
                                         "1,0000000004E20", "1,0000000001E20", "1,0000000004E20",
                                         "0,9999999997", "8,24621125101704", "41231056263,3314" };
}

void TestCalc::berechne()
{
    QFETCH(Point, a);
    QFETCH(Point, b);
    QFETCH(Point, c);
    QFETCH(QStringList, expected);
    SetPoints(a, b, c);
    TRecorder recorder;
    calc::Berechne(recorder);
    QCOMPARE(recorder.texts, expected);
    QVERIFY(recorder.InOrder());
    QVERIFY(recorder.infos.isEmpty());
}

void TestCalc::coincidingPointsLeaveTheRest()
{
    SetPoints({ 3, -4, 1 }, { -2, 5, 2 }, { 1, 7, -6 });
    TRecorder first;
    calc::Berechne(first);
    const calc::TRechenwerte before = Rechenwerte;

    SetPoints({ 1, 2, 3 }, { 1, 2, 3 }, { 0, 0, 0 });
    TRecorder recorder;
    calc::Berechne(recorder);
    QCOMPARE(recorder.texts, (QStringList { "14", "0", "0" }));
    QCOMPARE(recorder.infos, QStringList { "Punkt A muss ungleich Punkt B sein !" });
    QCOMPARE(Rechenwerte.rmin, before.rmin);
    QCOMPARE(Rechenwerte.dmin, before.dmin);
    QCOMPARE(Rechenwerte.flaeche, before.flaeche);

    // Distinct points whose squared distance is below the double range.
    SetPoints({ 0, 0, 0 }, { 1e-170, 0, 0 }, { 1, 0, 0 });
    TRecorder tiny;
    calc::Berechne(tiny);
    QCOMPARE(tiny.texts.size(), 3);
    QCOMPARE(tiny.infos.size(), 1);
}

void TestCalc::overflowStopsAtItsStore_data()
{
    QTest::addColumn<Point>("a");
    QTest::addColumn<Point>("b");
    QTest::addColumn<Point>("c");
    QTest::addColumn<int>("written");

    QTest::newRow("difference A - C")
        << Point { 1e308, 0, 0 } << Point { 0, 0, 0 } << Point { -1e308, 0, 0 } << 0;
    QTest::newRow("constant term")
        << Point { 1e200, 0, 0 } << Point { 0, 0, 0 } << Point { 0, 0, 0 } << 0;
    // |A - C| / |v| is far beyond the double range while every coefficient
    // is not: the quotient rmin overflows after the coefficients are shown.
    QTest::newRow("rmin") << Point { 0, 0, 0 } << Point { 1e-160, 0, 0 } << Point { 1e150, 0, 0 }
                          << 3;
}

void TestCalc::overflowStopsAtItsStore()
{
    QFETCH(Point, a);
    QFETCH(Point, b);
    QFETCH(Point, c);
    QFETCH(int, written);
    SetPoints(a, b, c);
    TRecorder recorder;
    QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, calc::Berechne(recorder));
    QCOMPARE(recorder.texts.size(), written);
    QVERIFY(recorder.InOrder());
}

void TestCalc::areaIsHalfTheCrossProduct()
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    for (int i = 0; i < 2000; ++i) {
        Point a, b, c;
        for (int k = 0; k < 3; ++k)
            std::tie(a[k], b[k], c[k])
                = std::tuple(coordinate(random), coordinate(random), coordinate(random));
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
        calc::Berechne(recorder);
        const long double expected = cross / 2;
        QVERIFY2(std::fabs(Rechenwerte.flaeche - expected) <= tolerance * expected,
            qPrintable(QString("triangle %1: %2 instead of %3")
                           .arg(i)
                           .arg(Rechenwerte.flaeche, 0, 'g', 17)
                           .arg(double(expected), 0, 'g', 17)));
    }
}

QTEST_APPLESS_MAIN(TestCalc)
#include "tst_calc.moc"
