// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

#include "numtext/keyfilter.h"
#include "numtext/numtext.h"

using fpu::Extended;
using numtext::FormatNumber;
using numtext::ParseNumber;
using numtext::ParseNumberDot;

Q_DECLARE_METATYPE(fpu::Extended)

namespace {

// The extended value nearest to a short decimal text, as Boost's own reader
// gives it: a reference independent of ParseNumber.
Extended Nearest(const char* text)
{
    return Extended(text);
}

}  // namespace

class TestNumtext : public QObject {
    Q_OBJECT

private slots:
    void formatNumber_data();
    void formatNumber();
    void parseNumber_data();
    void parseNumber();
    void parseNumberBeyondDoubleFaultsOnStore();
    void storeParsed_data();
    void storeParsed();
    void parseNumberDot_data();
    void parseNumberDot();
    void parseNumberDotOverflow();
    void readField_data();
    void readField();
    void separatorFor();
    void keyFilter_data();
    void keyFilter();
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
    // Rounded to 15 digits from the 18 digits of the extended format's
    // conversion, not from the value itself.
    QTest::newRow("rounded from 18 digits") << 1.000410883858575e-307 << ","
                                            << "1,00041088385858E-307";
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
    QTest::addColumn<Extended>("expected");

    QTest::newRow("comma") << "2,5"
                           << "," << true << Extended(2.5);
    QTest::newRow("point under comma") << "2.5"
                                       << "," << false << Extended(0);
    QTest::newRow("point under point") << "2.5"
                                       << "." << true << Extended(2.5);
    QTest::newRow("comma under point") << "2,5"
                                       << "." << false << Extended(0);
    QTest::newRow("spaces around") << " 2,5 "
                                   << "," << true << Extended(2.5);
    QTest::newRow("separator alone") << ","
                                     << "," << true << Extended(0);
    QTest::newRow("sign alone") << "-"
                                << "," << false << Extended(0);
    QTest::newRow("empty") << ""
                           << "," << false << Extended(0);
    QTest::newRow("empty exponent") << "5E"
                                    << "," << true << Extended(5);
    QTest::newRow("signs everywhere") << "+1,5e+2"
                                      << "," << true << Extended(150);
    QTest::newRow("no integer digits") << "-,5"
                                       << "," << true << Extended(-0.5);
    QTest::newRow("tenth at extended precision") << "0,1"
                                                 << "," << true << Nearest("0.1");
    QTest::newRow("exponent alone") << "e5"
                                    << "," << false << Extended(0);
    QTest::newRow("inner space") << "1 2"
                                 << "," << false << Extended(0);
    QTest::newRow("second separator") << "1,2,3"
                                      << "," << false << Extended(0);
    QTest::newRow("letters") << "abc"
                             << "," << false << Extended(0);
    QTest::newRow("tab is not a space") << "\t1"
                                        << "," << false << Extended(0);
    QTest::newRow("exponent stops at 500") << "1e5000"
                                           << "," << false << Extended(0);
    QTest::newRow("beyond extended range") << "1e4999"
                                           << "," << false << Extended(0);
    QTest::newRow("below extended range") << "1e-4999"
                                          << "," << true << Extended(0);
    QTest::newRow("beyond double, within extended") << "1e400"
                                                    << "," << true << Nearest("1e400");
    QTest::newRow("largest extended value") << "1,18973149535723176505e4932"
                                            << "," << true << std::numeric_limits<Extended>::max();
    QTest::newRow("rounds beyond the extended range") << "1,18973149535723176506e4932"
                                                      << "," << false << Extended(0);
    // The x87 unit rounds below 2^-16382 to its denormal spacing, and this
    // text rounds up to the smallest normal value there; Extended does the same.
    QTest::newRow("rounds up to the smallest normal value")
        << "3,3621031431120935061e-4932"
        << "," << true << std::numeric_limits<Extended>::min();
    // The x87 unit keeps a denormal here, Extended has none: zero.
    QTest::newRow("x87 denormal") << "1e-4940"
                                  << "," << true << Extended(0);
    QTest::newRow("20 digits, a tie to even") << "18446744073709551617"
                                              << "," << true << Nearest("18446744073709551616");
    QTest::newRow("the 42nd digit breaks the tie")
        << "18446744073709551617,0000000000000000000001"
        << "," << true << Nearest("18446744073709551618");
}

void TestNumtext::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(bool, valid);
    QFETCH(Extended, expected);
    numtext::SetDecimalSeparator(separator.toStdString());
    try {
        const Extended value = ParseNumber(text.toStdString());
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

void TestNumtext::storeParsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("largest double") << "1,7976931348623157e308" << DBL_MAX;
    QTest::newRow("smallest denormal double") << "4,9406564584124654e-324" << 5e-324;
    QTest::newRow("below half the smallest denormal") << "2,4e-324" << 0.0;
    // Below 2^-16382 the x87 unit held a denormal extended value and Extended
    // holds zero; either way the double is a zero of the text's sign.
    QTest::newRow("x87 denormal") << "1e-4940" << 0.0;
    QTest::newRow("negative x87 denormal") << "-2,5e-4950" << -0.0;
    QTest::newRow("largest x87 denormal") << "3,36210314311209350608e-4932" << 0.0;
    // Rounded twice, to the extended format and then to a double, as every
    // value the program stores: once correctly rounded, 1 + 2^-52.
    QTest::newRow("rounded twice")
        << "1,00000000000000011102230256251565404236316680908203125" << 1.0;
}

void TestNumtext::storeParsed()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    numtext::SetDecimalSeparator(",");
    const double stored = fpu::Store(ParseNumber(text.toStdString()));
    QCOMPARE(stored, expected);
    QCOMPARE(std::signbit(stored), std::signbit(expected));
}

void TestNumtext::parseNumberDot_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<Extended>("expected");

    QTest::newRow("empty") << "" << 1 << Extended(0);
    QTest::newRow("sign alone") << "-" << 2 << Extended(0);
    QTest::newRow("plus alone") << "+" << 2 << Extended(0);
    QTest::newRow("point") << "2.5" << 0 << Extended(2.5);
    QTest::newRow("comma") << "2,5" << 2 << Extended(0);
    QTest::newRow("trailing space") << "2.5 " << 4 << Extended(0);
    QTest::newRow("leading spaces") << "  7" << 0 << Extended(7);
    QTest::newRow("exponent without digits") << "1e" << 3 << Extended(0);
    QTest::newRow("exponent sign without digits") << "1e+" << 4 << Extended(0);
    QTest::newRow("second point") << "1.2.3" << 4 << Extended(0);
    QTest::newRow("second exponent") << "1e5e" << 4 << Extended(0);
    QTest::newRow("letters") << "abc" << 1 << Extended(0);
    QTest::newRow("point alone") << "." << 0 << Extended(0);
    // 1 + 2^-64 lies halfway between two extended values; digits far beyond
    // any that could matter still break the tie.
    const QString halfway = "1.0000000000000000000542101086242752217003726400434970855712890625";
    const QString far(12000, u'0');
    QTest::newRow("tie broken far behind")
        << halfway + far + "1" << 0 << Extended(1) + ldexp(Extended(1), -63);
    QTest::newRow("tie to even far behind") << halfway + far << 0 << Extended(1);
    QTest::newRow("point last") << "5." << 0 << Extended(5);
    QTest::newRow("point first") << ".5" << 0 << Extended(0.5);
    QTest::newRow("exponent letter first") << "e5" << 0 << Extended(0);
    QTest::newRow("negative exponent") << "-1E-5" << 0 << Nearest("-1e-5");
    QTest::newRow("tenth at extended precision") << "0.1" << 0 << Nearest("0.1");
    QTest::newRow("below extended range") << "1e-5000" << 0 << Extended(0);
    QTest::newRow("x87 denormal") << "1e-4940" << 0 << Extended(0);
    QTest::newRow("zero with huge exponent") << "0e99999999999999999999" << 0 << Extended(0);
}

void TestNumtext::parseNumberDot()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(Extended, expected);
    const numtext::DotParse result = ParseNumberDot(text.toStdString());
    QCOMPARE(result.position, position);
    if (position == 0)
        QVERIFY(result.value == expected);
}

void TestNumtext::parseNumberDotOverflow()
{
    QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, ParseNumberDot("1e5000"));
    QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, ParseNumberDot("-9e99999999999999999999"));
    // The exponent's digits pass 2^31 on the way to the cap, where long has
    // 32 bits (WebAssembly).
    QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, ParseNumberDot("1e29658107524"));
    // Within the extended range, beyond the double range: storing faults.
    QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, fpu::Store(ParseNumberDot("1e400").value));
}

// A field's text while typing: either mark, and a fault only for a value
// beyond the double range, which no separator or grammar slip hides.
void TestNumtext::readField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("overflow");

    QTest::newRow("comma") << "-1,5e2" << -150.0 << 0 << false;
    QTest::newRow("point") << "2.25" << 2.25 << 0 << false;
    QTest::newRow("second mark") << "1,5,2" << 0.0 << 4 << false;
    QTest::newRow("unfinished exponent") << "1e" << 0.0 << 3 << false;
    QTest::newRow("empty") << "" << 0.0 << 1 << false;
    QTest::newRow("beyond the doubles") << "1e400" << 0.0 << 0 << true;
    QTest::newRow("below the doubles") << "1e-400" << 0.0 << 0 << false;
}

void TestNumtext::readField()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, position);
    QFETCH(bool, overflow);
    if (overflow) {
        QVERIFY_THROWS_EXCEPTION(fpu::EOverflow, numtext::ReadField(text.toStdString()));
        return;
    }
    const numtext::FieldValue field = numtext::ReadField(text.toStdString());
    QCOMPARE(field.position, position);
    if (position == 0)
        QCOMPARE(field.value, value);
}

void TestNumtext::separatorFor()
{
    QCOMPARE(numtext::SeparatorFor(","), std::string(","));
    QCOMPARE(numtext::SeparatorFor("."), std::string("."));
    QCOMPARE(numtext::SeparatorFor("٫"), std::string("."));
    QCOMPARE(numtext::SeparatorFor(""), std::string("."));
}

// One typed character: whether the filter takes it, and the text and caret it
// leaves. The selection is [start, end); the caret is end.
void TestNumtext::keyFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");

    QTest::newRow("digit anywhere") << "12" << 1 << 1 << int('7') << true << "172" << 2;
    QTest::newRow("digit over selection") << "123" << 0 << 2 << int('9') << true << "93" << 1;
    QTest::newRow("sign at start") << "5" << 0 << 0 << int('-') << true << "-5" << 1;
    QTest::newRow("sign replaces sign") << "-5" << 0 << 0 << int('+') << true << "+5" << 1;
    QTest::newRow("sign replaces sign after selection")
        << "1e-5" << 0 << 2 << int('+') << true << "+5" << 1;
    QTest::newRow("sign replaces selected text") << "-5" << 0 << 2 << int('+') << true << "+" << 1;
    QTest::newRow("sign replaces selected sign") << "-5" << 0 << 1 << int('+') << true << "+5" << 1;
    QTest::newRow("sign into empty text") << "" << 0 << 0 << int('+') << true << "+" << 1;
    QTest::newRow("sign after exponent letter")
        << "1E5" << 2 << 2 << int('-') << true << "1E-5" << 3;
    QTest::newRow("sign after lower-case exponent letter")
        << "1e5" << 2 << 2 << int('-') << true << "1e-5" << 3;
    QTest::newRow("sign replaces exponent sign")
        << "1E+5" << 2 << 2 << int('-') << true << "1E-5" << 3;
    QTest::newRow("sign after digit") << "15" << 1 << 1 << int('-') << false << "15" << 1;
    QTest::newRow("sign at end of exponent") << "1e5" << 3 << 3 << int('-') << false << "1e5" << 3;
    QTest::newRow("comma after digit") << "15" << 1 << 1 << int(',') << true << "1,5" << 2;
    QTest::newRow("point after digit") << "15" << 2 << 2 << int('.') << true << "15." << 3;
    QTest::newRow("mark at start") << "5" << 0 << 0 << int(',') << false << "5" << 0;
    QTest::newRow("mark after sign") << "-5" << 1 << 1 << int(',') << false << "-5" << 1;
    QTest::newRow("mark after exponent letter") << "1e" << 2 << 2 << int(',') << false << "1e" << 2;
    QTest::newRow("mark after exponent digit")
        << "1e5" << 3 << 3 << int('.') << false << "1e5" << 3;
    QTest::newRow("mark with all selected") << "3" << 0 << 1 << int(',') << false << "3" << 1;
    QTest::newRow("second mark") << "1,5" << 3 << 3 << int('.') << false << "1,5" << 3;
    QTest::newRow("second comma") << "1,5" << 3 << 3 << int(',') << false << "1,5" << 3;
    QTest::newRow("mark over the selected mark")
        << "1,5" << 1 << 2 << int('.') << false << "1,5" << 2;
    QTest::newRow("mark in the exponent") << "1e52" << 3 << 3 << int(',') << false << "1e52" << 3;
    QTest::newRow("mark before the exponent") << "1e5" << 1 << 1 << int(',') << true << "1,e5" << 2;
    QTest::newRow("exponent after digit") << "15" << 2 << 2 << int('E') << true << "15E" << 3;
    QTest::newRow("exponent at start") << "5" << 0 << 0 << int('e') << false << "5" << 0;
    QTest::newRow("second exponent") << "1e5" << 3 << 3 << int('E') << false << "1e5" << 3;
    QTest::newRow("exponent after sign") << "-" << 1 << 1 << int('e') << true << "-e" << 2;
    QTest::newRow("backspace") << "123" << 2 << 2 << int('\b') << true << "13" << 1;
    QTest::newRow("backspace over selection") << "123" << 0 << 2 << int('\b') << true << "3" << 0;
    QTest::newRow("backspace at start") << "123" << 0 << 0 << int('\b') << true << "123" << 0;
    QTest::newRow("backspace after a surrogate pair")
        << QString::fromUtf8("1😀") << 3 << 3 << int('\b') << true << "1" << 1;
    QTest::newRow("enter") << "12" << 2 << 2 << int('\r') << false << "12" << 2;
    QTest::newRow("escape") << "12" << 2 << 2 << 0x1b << false << "12" << 2;
    QTest::newRow("letter") << "12" << 2 << 2 << int('x') << false << "12" << 2;
    QTest::newRow("space") << "12" << 2 << 2 << int(' ') << false << "12" << 2;
    QTest::newRow("umlaut") << "12" << 2 << 2 << 0xE4 << false << "12" << 2;
    QTest::newRow("arabic-indic three") << "12" << 2 << 2 << 0x663 << false << "12" << 2;
    QTest::newRow("mathematical one") << "12" << 2 << 2 << 0x1D7CF << false << "12" << 2;
    QTest::newRow("digit after pasted text")
        << QString::fromUtf8("ä") << 1 << 1 << int('1') << true << QString::fromUtf8("ä1") << 2;
    QTest::newRow("selection beyond the text") << "12" << 1 << 9 << int('3') << true << "13" << 2;
}

void TestNumtext::keyFilter()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, after);
    QFETCH(int, caret);
    const numtext::KeyEdit edit
        = numtext::FilterKey(text.toStdU16String(), start, end, char32_t(typed));
    QCOMPARE(edit.accepted, accepted);
    QCOMPARE(QString::fromStdU16String(edit.text), after);
    QCOMPARE(edit.caret, caret);
    QCOMPARE(edit.backspace, typed == '\b');
}

QTEST_APPLESS_MAIN(TestNumtext)
#include "tst_numtext.moc"
