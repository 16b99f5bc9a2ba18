#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

#include "numtext/numtext.h"

using numtext::FormatNumber;
using numtext::ParseNumber;
using numtext::ParseNumberDot;

Q_DECLARE_METATYPE(long double)

class TestNumtext : public QObject {
    Q_OBJECT

private slots:
    void formatNumber_data();
    void formatNumber();
    void parseNumber_data();
    void parseNumber();
    void parseNumberBeyondDoubleFaultsOnStore();
    void parseNumberDot_data();
    void parseNumberDot();
    void parseNumberDotOverflow();
};

void TestNumtext::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("integer") << 174.0 << ","
                             << "174";
    QTest::newRow("negative integer") << -204.0 << ","
                                      << "-204";
    QTest::newRow("half") << 0.5 << ","
                          << "0,5";
    QTest::newRow("half under dot") << 0.5 << "."
                                    << "0.5";
    QTest::newRow("one third") << 1.0 / 3 << ","
                               << "0,333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0 / 3 << ","
                                          << "0,666666666666667";
    QTest::newRow("trailing zeros filled") << 1000.0 << ","
                                           << "1000";
    QTest::newRow("largest fixed") << 1e15 - 1 << ","
                                   << "999999999999999";
    QTest::newRow("1E15 is scientific") << 1e15 << ","
                                        << "1E15";
    QTest::newRow("carry out of 15 nines into 1E15") << 1e15 - 0.5 << ","
                                                     << "1E15";
    QTest::newRow("carry to one") << 0.9999999999999996 << ","
                                  << "1";
    QTest::newRow("just short of the carry") << 0.9999999999999995 << ","
                                             << "0,999999999999999";
    QTest::newRow("sixteenth digit 5 rounds up") << 123456789012345.6 << ","
                                                 << "123456789012346";
    QTest::newRow("smallest fixed") << 0.0001 << ","
                                    << "0,0001";
    QTest::newRow("carry lifts into fixed") << 9.999999999999999e-5 << ","
                                            << "0,0001";
    QTest::newRow("just below fixed") << 0.00001 << ","
                                      << "1E-5";
    QTest::newRow("scientific with digits") << 1.5e-7 << ","
                                            << "1,5E-7";
    QTest::newRow("negative scientific") << -1.5e-7 << "."
                                         << "-1.5E-7";
    QTest::newRow("negative zero") << -0.0 << ","
                                   << "0";
    QTest::newRow("tenth is short") << 0.1 << ","
                                    << "0,1";
    QTest::newRow("fraction part") << 12345.678 << ","
                                   << "12345,678";
    QTest::newRow("smallest denormal") << 5e-324 << ","
                                       << "4,94065645841247E-324";
    QTest::newRow("largest double") << DBL_MAX << ","
                                    << "1,79769313486232E308";
    QTest::newRow("infinity") << inf << ","
                              << "INF";
    QTest::newRow("minus infinity has no sign") << -inf << ","
                                                << "INF";
    QTest::newRow("not a number") << std::nan("") << ","
                                  << "NAN";
}

void TestNumtext::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    numtext::SetDecimalSeparator(separator.toStdString());
    QCOMPARE(QString::fromStdString(FormatNumber(value)), expected);
}

void TestNumtext::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<long double>("expected");

    QTest::newRow("comma") << "2,5"
                           << "," << true << 2.5L;
    QTest::newRow("point under comma") << "2.5"
                                       << "," << false << 0.0L;
    QTest::newRow("point under point") << "2.5"
                                       << "." << true << 2.5L;
    QTest::newRow("comma under point") << "2,5"
                                       << "." << false << 0.0L;
    QTest::newRow("spaces around") << " 2,5 "
                                   << "," << true << 2.5L;
    QTest::newRow("separator alone") << ","
                                     << "," << true << 0.0L;
    QTest::newRow("sign alone") << "-"
                                << "," << false << 0.0L;
    QTest::newRow("empty") << ""
                           << "," << false << 0.0L;
    QTest::newRow("empty exponent") << "5E"
                                    << "," << true << 5.0L;
    QTest::newRow("signs everywhere") << "+1,5e+2"
                                      << "," << true << 150.0L;
    QTest::newRow("no integer digits") << "-,5"
                                       << "," << true << -0.5L;
    QTest::newRow("tenth at extended precision") << "0,1"
                                                 << "," << true << 0.1L;
    QTest::newRow("exponent alone") << "e5"
                                    << "," << false << 0.0L;
    QTest::newRow("inner space") << "1 2"
                                 << "," << false << 0.0L;
    QTest::newRow("second separator") << "1,2,3"
                                      << "," << false << 0.0L;
    QTest::newRow("letters") << "abc"
                             << "," << false << 0.0L;
    QTest::newRow("tab is not a space") << "\t1"
                                        << "," << false << 0.0L;
    QTest::newRow("exponent stops at 500") << "1e5000"
                                           << "," << false << 0.0L;
    QTest::newRow("beyond extended range") << "1e4999"
                                           << "," << false << 0.0L;
    QTest::newRow("below extended range") << "1e-4999"
                                          << "," << true << 0.0L;
    QTest::newRow("beyond double, within extended") << "1e400"
                                                    << "," << true << 1e400L;
}

void TestNumtext::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(bool, valid);
    QFETCH(long double, expected);
    numtext::SetDecimalSeparator(separator.toStdString());
    try {
        const long double value = ParseNumber(text.toStdString());
        QVERIFY2(valid, "accepted an invalid text");
        QVERIFY(value == expected);
    } catch (const numtext::EConvertError& error) {
        QVERIFY2(!valid, error.what());
        QCOMPARE(QString::fromStdString(error.Message()),
            "'" + text + "' ist kein gültiger Fließkommawert");
    }
}

void TestNumtext::parseNumberBeyondDoubleFaultsOnStore()
{
    numtext::SetDecimalSeparator(",");
    QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, fpu::Store(ParseNumber("-1e400")));
    QCOMPARE(fpu::Store(ParseNumber("1,7976931348623157e308")), DBL_MAX);
}

void TestNumtext::parseNumberDot_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<long double>("expected");

    QTest::newRow("empty") << "" << 1 << 0.0L;
    QTest::newRow("sign alone") << "-" << 2 << 0.0L;
    QTest::newRow("plus alone") << "+" << 2 << 0.0L;
    QTest::newRow("point") << "2.5" << 0 << 2.5L;
    QTest::newRow("comma") << "2,5" << 2 << 0.0L;
    QTest::newRow("trailing space") << "2.5 " << 4 << 0.0L;
    QTest::newRow("leading spaces") << "  7" << 0 << 7.0L;
    QTest::newRow("exponent without digits") << "1e" << 3 << 0.0L;
    QTest::newRow("exponent sign without digits") << "1e+" << 4 << 0.0L;
    QTest::newRow("second point") << "1.2.3" << 4 << 0.0L;
    QTest::newRow("second exponent") << "1e5e" << 4 << 0.0L;
    QTest::newRow("letters") << "abc" << 1 << 0.0L;
    QTest::newRow("point alone") << "." << 0 << 0.0L;
    QTest::newRow("point last") << "5." << 0 << 5.0L;
    QTest::newRow("point first") << ".5" << 0 << 0.5L;
    QTest::newRow("exponent letter first") << "e5" << 0 << 0.0L;
    QTest::newRow("negative exponent") << "-1E-5" << 0 << -1e-5L;
    QTest::newRow("tenth at extended precision") << "0.1" << 0 << 0.1L;
    QTest::newRow("below extended range") << "1e-5000" << 0 << 0.0L;
    QTest::newRow("zero with huge exponent") << "0e99999999999999999999" << 0 << 0.0L;
}

void TestNumtext::parseNumberDot()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(long double, expected);
    const numtext::DotParse result = ParseNumberDot(text.toStdString());
    QCOMPARE(result.position, position);
    if (position == 0)
        QVERIFY(result.value == expected);
}

void TestNumtext::parseNumberDotOverflow()
{
    QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, ParseNumberDot("1e5000"));
    QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, ParseNumberDot("-9e99999999999999999999"));
    // Within the extended range, beyond the double range: storing faults.
    QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, fpu::Store(ParseNumberDot("1e400").value));
}

QTEST_APPLESS_MAIN(TestNumtext)
#include "tst_numtext.moc"
