// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include "numtext/numtext.h"
#include "worked_example.h"
#include "worksheet/worksheet.h"

using worksheet::TAntwort;
using worksheet::TArbeitsblatt;
using worksheet::TMeldung;

namespace {

// A click on OK with the nine texts, A's coordinates first.
TAntwort Click(TArbeitsblatt& blatt, const QStringList& texts)
{
    std::array<std::string, 9> utf8;
    std::array<std::string_view, 9> views;
    for (std::size_t i = 0; i < 9; ++i)
        views[i] = utf8[i] = texts[int(i)].toStdString();
    return blatt.OK(views);
}

// The texts written into the result fields, in the order written.
QStringList Results(const TAntwort& antwort)
{
    QStringList texts;
    for (const TAntwort::TSchreiben& schreiben : antwort.schreiben)
        if (QByteArray(schreiben.feld.c_str()).startsWith("Edit_")
            && !QList<QByteArray> { "Edit_ax", "Edit_ay", "Edit_az", "Edit_ux", "Edit_uy",
                "Edit_uz" }
                    .contains(schreiben.feld.c_str()))
            texts << QString::fromStdString(schreiben.text);
    return texts;
}

// Every write as "field=text".
QStringList Writes(const TAntwort& antwort)
{
    QStringList writes;
    for (const TAntwort::TSchreiben& schreiben : antwort.schreiben)
        writes << QString::fromStdString(schreiben.feld + "=" + schreiben.text);
    return writes;
}

}  // namespace

class TestWorksheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { numtext::SetDecimalSeparator(","); }
    void start();
    void results_data();
    void results();
    void clickWritesInOrder();
    void refusedFieldEndsTheClick_data();
    void refusedFieldEndsTheClick();
    void coincidingPoints();
    void exactLineOnlyForTheWrittenText();
    void oneParagraph_data();
    void oneParagraph();
    void notUtf8();
};

void TestWorksheet::start()
{
    TArbeitsblatt blatt;
    const TAntwort antwort = blatt.Start();
    QStringList writes;
    for (const worked_example::TFeld& feld : worked_example::kFelder)
        writes << QString(feld.name) + "=" + feld.text;
    QCOMPARE(Writes(antwort), writes);
    QCOMPARE(QString::fromStdString(antwort.schreiben.back().exakt),
        "exakt: " + worked_example::ExactResults().last());
    QVERIFY(!antwort.meldung);
    QVERIFY(antwort.fokus.empty());
}

void TestWorksheet::results_data()
{
    QTest::addColumn<QStringList>("texts");
    // The last results written, as many as given.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("worked example") << worked_example::Points() << worked_example::Results();
    QTest::newRow("C on g beyond B")
        << QStringList { "0", "0", "0", "1", "1", "1", "2", "2", "2" }
        << QStringList { "12", "-12", "3", "6", "3", "2", "0", "0" };
    QTest::newRow("foot before A")
        << QStringList { "0", "0", "0", "1", "0", "0", "-2", "1", "0" }
        << QStringList { "5", "4", "1", "-2", "1", "-2", "1", "0,5" };
    // The method's radicand comes out negative.
    QTest::newRow("C on g, decimals, negative radicand")
        << QStringList { "4,7", "0,7", "1", "8", "0,5", "6", "-0,91", "1,04", "-7,5" }
        << QStringList { "103,8377", "122,162", "35,93", "-61,081", "35,93", "-1,7", "0", "0" };
    // The method's radicand comes out a little positive.
    QTest::newRow("C on g, decimals, positive radicand")
        << QStringList { "-8,6", "6,9", "3,6", "-4,7", "12,1", "5,7", "-15,23", "-1,94", "0,03" }
        << QStringList { "134,8474", "158,644", "46,66", "-79,322", "46,66", "-1,7", "0", "0" };
    QTest::newRow("A in the millions")
        << QStringList { "1E7", "0", "0", "0,5", "1", "0", "0,1", "2,2", "1,3" }
        << QStringList { "99999998000006,5", "-199999988000005", "99999990000001,3",
               "99999994000002,3", "99999990000001,3", "1,00000004000001", "1,7691805741642",
               "8845902,42852592" };
    QTest::newRow("A at 1E15, f(rmin) cancels to 0")
        << QStringList { "1E15", "0", "0", "0", "1", "0", "0", "0", "1" }
        << QStringList { "1E30", "-2E30", "1E30", "1E30", "1E30", "1", "1,4142135623731",
               "707106781186548" };
    QTest::newRow("A at 1E12")
        << QStringList { "1E12", "-8,81", "543109043,9", "-6", "-6", "-5", "-3", "7", "-9,49" }
        << QStringList { "0,999999999997002", "13,7540804149829", "6877041221784,09" };
    QTest::newRow("C at 1E8, konst loses its 1")
        << QStringList { "0", "0", "0", "1", "0", "0", "1E8", "1", "0" }
        << QStringList { "1E16", "-200000000", "1", "100000000", "1", "100000000", "1", "0,5" };
    QTest::newRow("C at a million")
        << QStringList { "1", "0", "0", "2", "0", "0", "1000000", "0,001", "0" }
        << QStringList { "999999", "0,001", "0,0005" };
    QTest::newRow("A at 1E10, the method's digits")
        << QStringList { "1E10", "0", "0", "-2", "5", "2", "1", "7", "-6" }
        << QStringList { "8,24621125101704", "41231056263,3314" };
    // The method's noise within the bound stands.
    QTest::newRow("noise within the bound")
        << QStringList { "17,3", "-10,9", "9", "15", "1", "13,2", "8,4", "-9", "-1" }
        << QStringList { "182,82", "-2,16000000000004", "164,54", "1,08000000000002", "164,54",
               "0,0065637534945911", "13,5208324871742", "86,7179860236618" };
    QTest::newRow("long u, replaced")
        << QStringList { "-8000002", "-6", "-2", "-3", "3", "-2", "8", "1", "7" }
        << QStringList { "9,21954714181528", "36878183,9575109" };
}

void TestWorksheet::results()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    TArbeitsblatt blatt;
    blatt.Start();
    const TAntwort antwort = Click(blatt, texts);
    const QStringList results = Results(antwort);
    QCOMPARE(results.size(), 8);
    QCOMPARE(results.mid(8 - expected.size()), expected);
    QVERIFY(!antwort.meldung);
}

// A reads axis by axis, each with its place in g and u as the old B minus
// the new A; then B, each axis with the new u; then C; then the results.
// The input fields are the user's and never written.
void TestWorksheet::clickWritesInOrder()
{
    TArbeitsblatt blatt;
    blatt.Start();  // B = (-2|5|2)
    const TAntwort antwort = Click(blatt, { "1", "2", "3", "4", "6", "8", "0", "0", "0" });
    QCOMPARE(Writes(antwort),
        (QStringList { "Edit_ax=1", "Edit_ux=-3", "Edit_ay=2", "Edit_uy=3", "Edit_az=3",
            "Edit_uz=-1", "Edit_ux=3", "Edit_uy=4", "Edit_uz=5", "Edit_konst=14", "Edit_r=52",
            "Edit_rquadrat=50", "Edit_Zaehler=-26", "Edit_Nenner=50", "Edit_rmin=-0,52",
            "Edit_dmin=0,692820323027551", "Edit_Flaeche=2,44948974278318" }));
    // Each result with the exact line of its own value, g with none.
    QStringList exact;
    for (const TAntwort::TSchreiben& schreiben : antwort.schreiben)
        exact << QString::fromStdString(schreiben.exakt);
    QCOMPARE(exact,
        (QStringList { "", "", "", "", "", "", "", "", "", "exakt: 14", "exakt: 52", "exakt: 50",
            "exakt: -26", "exakt: 50", "exakt: -13/25", "exakt: 2/5 · √3", "exakt: √6" }));
    QVERIFY(!antwort.meldung);
    QVERIFY(antwort.fokus.empty());
}

void TestWorksheet::refusedFieldEndsTheClick_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("writes");  // all the click writes
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<QString>("message");

    const QString notANumber = "' ist kein gültiger Fließkommawert.";
    const QString overflow = "Überlauf bei Fließkommaoperation.";
    // From the worked example's B = (-2|5|2), A = (1|2|3) and B = (4|6|8).
    const QStringList readA
        = { "Edit_ax=1", "Edit_ux=-3", "Edit_ay=2", "Edit_uy=3", "Edit_az=3", "Edit_uz=-1" };
    const QStringList readB = readA + QStringList { "Edit_ux=3", "Edit_uy=4", "Edit_uz=5" };

    QTest::newRow("ax, point under comma")
        << QStringList { "1.5", "2", "3", "4", "6", "8", "0", "0", "0" } << QStringList {}
        << "FloatEdit_ax"
        << "'1.5" + notANumber;
    QTest::newRow("az empty, after two axes of A")
        << QStringList { "1", "2", "", "4", "6", "8", "0", "0", "0" } << readA.mid(0, 4)
        << "FloatEdit_az"
        << "'" + notANumber;
    // u stays the old B minus the new A.
    QTest::newRow("bx, after A") << QStringList { "1", "2", "3", "-", "6", "8", "0", "0", "0" }
                                 << readA << "FloatEdit_bx"
                                 << "'-" + notANumber;
    QTest::newRow("by beyond the double range")
        << QStringList { "1", "2", "3", "4", "1E400", "8", "0", "0", "0" }
        << readA + QStringList { "Edit_ux=3" } << "FloatEdit_by" << overflow;
    QTest::newRow("cz, after A and B")
        << QStringList { "1", "2", "3", "4", "6", "8", "0", "0", "1e+-" } << readB << "FloatEdit_cz"
        << "'1e+-" + notANumber;
    QTest::newRow("the first of two")
        << QStringList { "1", "2", "3", "4", "x", "8", "1,5", "0", "" }
        << readA + QStringList { "Edit_ux=3" } << "FloatEdit_by"
        << "'x" + notANumber;
    // A result beyond the range ends the click at its store, with no field
    // to blame: what was written before stays.
    QTest::newRow("konst beyond the double range")
        << QStringList { "1E200", "0", "0", "1", "0", "0", "0", "0", "0" }
        << QStringList { "Edit_ax=1E200", "Edit_ux=-1E200", "Edit_ay=0", "Edit_uy=5", "Edit_az=0",
               "Edit_uz=2", "Edit_ux=-1E200", "Edit_uy=0", "Edit_uz=0" }
        << "" << overflow;
    QTest::newRow("rmin beyond the double range")
        << QStringList { "0", "0", "0", "5E-155", "0", "0", "-1E154", "0", "0" }
        << QStringList { "Edit_ax=0", "Edit_ux=-2", "Edit_ay=0", "Edit_uy=5", "Edit_az=0",
               "Edit_uz=2", "Edit_ux=5E-155", "Edit_uy=0", "Edit_uz=0", "Edit_konst=1E308",
               "Edit_r=1", "Edit_rquadrat=2,5E-309" }
        << "" << overflow;
}

void TestWorksheet::refusedFieldEndsTheClick()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, writes);
    QFETCH(QString, fokus);
    QFETCH(QString, message);
    TArbeitsblatt blatt;
    blatt.Start();
    const TAntwort antwort = Click(blatt, texts);
    QCOMPARE(Writes(antwort), writes);
    QCOMPARE(QString::fromStdString(antwort.fokus), fokus);
    QVERIFY(antwort.meldung);
    QCOMPARE(antwort.meldung->art, TMeldung::TArt::Fehler);
    QCOMPARE(QString::fromStdString(antwort.meldung->text), message);

    // Once the next click has read A, g and the results are as if the
    // refused click had never been.
    const QStringList worked = worked_example::Points();
    TArbeitsblatt fresh;
    fresh.Start();
    QCOMPARE(Writes(Click(blatt, worked)).mid(6), Writes(Click(fresh, worked)).mid(6));
}

// A = B leaves f without a minimum: the three coefficients, then the info.
// So do points whose squared distance is too small for a double, and points
// that differ only beyond a double's digits.
void TestWorksheet::coincidingPoints()
{
    TArbeitsblatt blatt;
    blatt.Start();
    TAntwort antwort = Click(blatt, { "1", "2", "3", "1", "2", "3", "0", "0", "0" });
    QCOMPARE(
        Writes(antwort).mid(9), (QStringList { "Edit_konst=14", "Edit_r=0", "Edit_rquadrat=0" }));
    QVERIFY(antwort.meldung);
    QCOMPARE(antwort.meldung->art, TMeldung::TArt::Info);
    QCOMPARE(antwort.meldung->text, "Punkt A muss ungleich Punkt B sein !");
    QVERIFY(antwort.fokus.empty());

    antwort = Click(blatt, { "0", "0", "0", "1E-200", "0", "0", "0", "1", "0" });
    QCOMPARE(
        Writes(antwort).mid(9), (QStringList { "Edit_konst=1", "Edit_r=0", "Edit_rquadrat=0" }));
    QVERIFY(antwort.meldung);
    QCOMPARE(antwort.meldung->text, "Punkt A muss ungleich Punkt B sein !");

    // The decision is the method's, on the doubles, which are the same: the
    // coefficients show their exact values, and the info follows.
    antwort = Click(blatt, { "1", "0", "0", "1,0000000000000001", "0", "0", "0", "1", "0" });
    QCOMPARE(Writes(antwort).mid(9),
        (QStringList { "Edit_konst=2", "Edit_r=2E-16", "Edit_rquadrat=1E-32" }));
    QVERIFY(antwort.meldung);
    QCOMPARE(antwort.meldung->text, "Punkt A muss ungleich Punkt B sein !");

    // The method's squared distance is a subnormal, 2^-1074, while the exact
    // one, (2^-538 + 2^-547)^2, rounds to 0: rmin would divide by zero.
    // B's x is 2^-485 + 2^-538 + 2^-547 = (5^485 10^62 + 5^538 10^9 + 5^547) E-547.
    const auto five = [](unsigned n) {
        return exact::cpp_int(boost::multiprecision::pow(exact::cpp_int(5), n));
    };
    const auto ten = [](unsigned n) {
        return exact::cpp_int(boost::multiprecision::pow(exact::cpp_int(10), n));
    };
    const exact::cpp_int bx = five(485) * ten(62) + five(538) * ten(9) + five(547);
    antwort = Click(blatt,
        QStringList { QString::fromStdString(five(485).str()) + "E-485", "0", "0",
            QString::fromStdString(bx.str()) + "E-547", "0", "0", "-1", "0", "0" });
    QCOMPARE(Writes(antwort).size(), 12);
    QCOMPARE(Writes(antwort).last(), "Edit_rquadrat=0");
    QVERIFY(antwort.meldung);
    QCOMPARE(antwort.meldung->art, TMeldung::TArt::Info);
}

// A result field's exact line belongs to the text the computation wrote
// there, until it writes the field again.
void TestWorksheet::exactLineOnlyForTheWrittenText()
{
    using calc::TErgebnisfeld;
    TArbeitsblatt blatt;
    QCOMPARE(blatt.Exakt(TErgebnisfeld::rmin, ""), "");
    blatt.Start();
    QCOMPARE(blatt.Exakt(TErgebnisfeld::rmin, "0,953271028037383"), "exakt: 102/107");
    // What the user typed over it, or another text of nearly the same value.
    QCOMPARE(blatt.Exakt(TErgebnisfeld::rmin, "0,95327102803738"), "");
    QCOMPARE(blatt.Exakt(TErgebnisfeld::rmin, "12"), "");
    QCOMPARE(blatt.Exakt(TErgebnisfeld::Nenner, "102"), "");

    // A = B rewrites the three coefficients; the rest keep their text and
    // its line.
    Click(blatt, { "1", "2", "3", "1", "2", "3", "0", "0", "0" });
    QCOMPARE(blatt.Exakt(TErgebnisfeld::konst, "174"), "");
    QCOMPARE(blatt.Exakt(TErgebnisfeld::konst, "14"), "exakt: 14");
    QCOMPARE(blatt.Exakt(TErgebnisfeld::Zaehler, "102"), "exakt: 102");
    QCOMPARE(blatt.Exakt(TErgebnisfeld::rmin, "0,953271028037383"), "exakt: 102/107");
    QCOMPARE(blatt.Exakt(TErgebnisfeld::dmin, "8,76164112139883"), "exakt: 37/107 · √642");

    // The same text written again takes the line of its new value.
    Click(blatt, { "0", "0", "0", "1", "0", "0", "1E8", "1", "0" });
    QCOMPARE(blatt.Exakt(TErgebnisfeld::konst, "1E16"), "exakt: 10000000000000001");
    Click(blatt, { "0", "0", "0", "1", "0", "0", "1E8", "0", "0" });
    QCOMPARE(blatt.Exakt(TErgebnisfeld::konst, "1E16"), "exakt: 10000000000000000");
    // A refused click writes no result and takes no line away.
    Click(blatt, { "0", "0", "0", "1", "0", "0", "1E8", "0", "x" });
    QCOMPARE(blatt.Exakt(TErgebnisfeld::konst, "1E16"), "exakt: 10000000000000000");
}

void TestWorksheet::oneParagraph_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("paragraph");

    QTest::newRow("markup stays literal") << "<b>1</b> &lt;"
                                          << "<b>1</b> &lt;";
    QTest::newRow("line feed and tab") << "a\nb\tc"
                                       << "a b c";
    QTest::newRow("carriage return before line feed") << "1\r\n2"
                                                      << "1  2";
    QTest::newRow("NUL, escape, delete and C1 controls")
        << QString::fromUtf8("1\0\x01\x1b\x7f\u0085\u009c2", 10) << "1      2";
    QTest::newRow("line and paragraph separators") << "1\u20282\u20293"
                                                   << "1 2 3";
    // An override would turn the rest of the message around.
    QTest::newRow("marks that embed, override or isolate go")
        << "\u202a\u202b\u202c\u202d\u202e12abc\u2066\u2067x\u2068\u2069"
        << "12abcx";
    // So would an invisible mark of the right-to-left direction.
    QTest::newRow("direction marks go") << "'\u200f1,5\u200e\u061c'"
                                        << "'1,5'";
    QTest::newRow("other scripts and pairs kept") << "١٫٥ „x“ ß \U0001F600\U0001D7CF"
                                                  << "١٫٥ „x“ ß \U0001F600\U0001D7CF";

    // A thousand UTF-16 units at either end of a longer text.
    const QString emoji = "\U0001F600";
    const QString a999(999, u'a'), a1000(1000, u'a'), b999(999, u'b'), b1000(1000, u'b');
    QTest::newRow("2001 units whole") << a1000 + "x" + b1000 << a1000 + "x" + b1000;
    QTest::newRow("2002 units") << a1000 + "xy" + b1000 << a1000 + "…" + b1000;
    QTest::newRow("marks do not count") << a1000 + "\u202ex\u202c" + b1000 << a1000 + "x" + b1000;
    QTest::newRow("pair across the head's end")
        << a999 + emoji + "x" + b1000 << a999 + emoji + "…" + b1000;
    QTest::newRow("pair across the tail's start")
        << a1000 + "x" + emoji + b999 << a1000 + "…" + emoji + b999;
    QTest::newRow("pairs only") << emoji.repeated(1500)
                                << emoji.repeated(500) + "…" + emoji.repeated(500);
    QTest::newRow("a megabyte, its ends cleaned")
        << "'\n" + QString(1 << 20, u'7') + "\u202e\t'"
        << "' " + QString(998, u'7') + "…" + QString(998, u'7') + " '";
}

void TestWorksheet::oneParagraph()
{
    QFETCH(QString, text);
    QFETCH(QString, paragraph);
    QCOMPARE(QString::fromStdString(worksheet::EinAbsatz(text.toStdString())), paragraph);
}

// Bytes that are no UTF-8, overlong forms and encoded surrogates among them,
// become U+FFFD, so that the text stays UTF-8.
void TestWorksheet::notUtf8()
{
    const std::string text = "1\xff" "2\xc0\xaf" "3\xed\xa0\x80" "4\xe2\x82";
    QCOMPARE(QString::fromStdString(worksheet::EinAbsatz(text)),
        QString::fromUtf8("1\uFFFD2\uFFFD\uFFFD3\uFFFD\uFFFD\uFFFD4\uFFFD\uFFFD"));
}

QTEST_APPLESS_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
