// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core_test.h"
#include "numtext/numtext.h"
#include "worked_example.h"
#include "worksheet/worksheet.h"

using worksheet::TAntwort;
using worksheet::TArbeitsblatt;
using worksheet::TMeldung;

using core_test::Repeated;
using core_test::Slice;
using core_test::Strings;
using worked_example::TKomma;

namespace {

// A click on OK with the nine texts, A's coordinates first.
TAntwort Click(TArbeitsblatt& blatt, const Strings& texts)
{
    std::array<std::string_view, 9> views;
    for (std::size_t i = 0; i < 9; ++i)
        views[i] = texts.at(i);
    return blatt.OK(views);
}

// The texts written into the result fields, in the order written.
Strings Results(const TAntwort& antwort)
{
    const Strings gerade = { "Edit_ax", "Edit_ay", "Edit_az", "Edit_ux", "Edit_uy", "Edit_uz" };
    Strings texts;
    for (const TAntwort::TSchreiben& schreiben : antwort.schreiben)
        if (schreiben.feld.starts_with("Edit_")
            && std::find(gerade.begin(), gerade.end(), schreiben.feld) == gerade.end())
            texts.push_back(schreiben.text);
    return texts;
}

// Every write as "field=text".
Strings Writes(const TAntwort& antwort)
{
    Strings writes;
    for (const TAntwort::TSchreiben& schreiben : antwort.schreiben)
        writes.push_back(schreiben.feld + "=" + schreiben.text);
    return writes;
}

// The texts of head, then those of tail.
Strings Joined(Strings head, const Strings& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

TEST_CASE_FIXTURE(TKomma, "start")
{
    TArbeitsblatt blatt;
    const TAntwort antwort = blatt.Start();
    Strings writes;
    for (const worked_example::TFeld& feld : worked_example::kFelder)
        writes.push_back(std::string(feld.name) + "=" + feld.text);
    REQUIRE(Writes(antwort) == writes);
    CHECK(antwort.schreiben.back().exakt == "exakt: " + worked_example::ExactResults().back());
    CHECK(!antwort.meldung);
    CHECK(antwort.fokus.empty());
}

TEST_CASE_FIXTURE(TKomma, "results")
{
    const struct {
        const char* name;
        Strings texts;
        Strings expected;  // the last results written, as many as given
    } rows[] = {
        { "worked example", worked_example::Points(), worked_example::Results() },
        { "C on g beyond B", { "0", "0", "0", "1", "1", "1", "2", "2", "2" },
            { "12", "-12", "3", "6", "3", "2", "0", "0" } },
        { "foot before A", { "0", "0", "0", "1", "0", "0", "-2", "1", "0" },
            { "5", "4", "1", "-2", "1", "-2", "1", "0,5" } },
        // The method's radicand comes out negative.
        { "C on g, decimals, negative radicand",
            { "4,7", "0,7", "1", "8", "0,5", "6", "-0,91", "1,04", "-7,5" },
            { "103,8377", "122,162", "35,93", "-61,081", "35,93", "-1,7", "0", "0" } },
        // The method's radicand comes out a little positive.
        { "C on g, decimals, positive radicand",
            { "-8,6", "6,9", "3,6", "-4,7", "12,1", "5,7", "-15,23", "-1,94", "0,03" },
            { "134,8474", "158,644", "46,66", "-79,322", "46,66", "-1,7", "0", "0" } },
        { "A in the millions", { "1E7", "0", "0", "0,5", "1", "0", "0,1", "2,2", "1,3" },
            { "99999998000006,5", "-199999988000005", "99999990000001,3", "99999994000002,3",
                "99999990000001,3", "1,00000004000001", "1,7691805741642", "8845902,42852592" } },
        { "A at 1E15, f(rmin) cancels to 0", { "1E15", "0", "0", "0", "1", "0", "0", "0", "1" },
            { "1E30", "-2E30", "1E30", "1E30", "1E30", "1", "1,4142135623731",
                "707106781186548" } },
        { "A at 1E12", { "1E12", "-8,81", "543109043,9", "-6", "-6", "-5", "-3", "7", "-9,49" },
            { "0,999999999997002", "13,7540804149829", "6877041221784,09" } },
        { "C at 1E8, konst loses its 1", { "0", "0", "0", "1", "0", "0", "1E8", "1", "0" },
            { "1E16", "-200000000", "1", "100000000", "1", "100000000", "1", "0,5" } },
        { "C at a million", { "1", "0", "0", "2", "0", "0", "1000000", "0,001", "0" },
            { "999999", "0,001", "0,0005" } },
        { "A at 1E10, the method's digits", { "1E10", "0", "0", "-2", "5", "2", "1", "7", "-6" },
            { "8,24621125101704", "41231056263,3314" } },
        // The method's noise within the bound stands.
        { "noise within the bound", { "17,3", "-10,9", "9", "15", "1", "13,2", "8,4", "-9", "-1" },
            { "182,82", "-2,16000000000004", "164,54", "1,08000000000002", "164,54",
                "0,0065637534945911", "13,5208324871742", "86,7179860236618" } },
        { "long u, replaced", { "-8000002", "-6", "-2", "-3", "3", "-2", "8", "1", "7" },
            { "9,21954714181528", "36878183,9575109" } },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            TArbeitsblatt blatt;
            blatt.Start();
            const TAntwort antwort = Click(blatt, row.texts);
            const Strings results = Results(antwort);
            CHECK(results.size() == 8);
            CHECK(Slice(results, results.size() - std::min(results.size(), row.expected.size()))
                == row.expected);
            CHECK(!antwort.meldung);
        }
}

// A reads axis by axis, each with its place in g and u as the old B minus
// the new A; then B, each axis with the new u; then C; then the results.
// The input fields are the user's and never written.
TEST_CASE_FIXTURE(TKomma, "clickWritesInOrder")
{
    TArbeitsblatt blatt;
    blatt.Start();  // B = (-2|5|2)
    const TAntwort antwort = Click(blatt, { "1", "2", "3", "4", "6", "8", "0", "0", "0" });
    CHECK(Writes(antwort)
        == Strings { "Edit_ax=1", "Edit_ux=-3", "Edit_ay=2", "Edit_uy=3", "Edit_az=3", "Edit_uz=-1",
            "Edit_ux=3", "Edit_uy=4", "Edit_uz=5", "Edit_konst=14", "Edit_r=52", "Edit_rquadrat=50",
            "Edit_Zaehler=-26", "Edit_Nenner=50", "Edit_rmin=-0,52", "Edit_dmin=0,692820323027551",
            "Edit_Flaeche=2,44948974278318" });
    // Each result with the exact line of its own value, g with none.
    Strings exact;
    for (const TAntwort::TSchreiben& schreiben : antwort.schreiben)
        exact.push_back(schreiben.exakt);
    CHECK(exact
        == Strings { "", "", "", "", "", "", "", "", "", "exakt: 14", "exakt: 52", "exakt: 50",
            "exakt: -26", "exakt: 50", "exakt: -13/25", "exakt: 2/5 · √3", "exakt: √6" });
    CHECK(!antwort.meldung);
    CHECK(antwort.fokus.empty());
}

TEST_CASE_FIXTURE(TKomma, "refusedFieldEndsTheClick")
{
    const std::string notANumber = "' ist kein gültiger Fließkommawert.";
    const std::string overflow = "Überlauf bei Fließkommaoperation.";
    // From the worked example's B = (-2|5|2), A = (1|2|3) and B = (4|6|8).
    const Strings readA
        = { "Edit_ax=1", "Edit_ux=-3", "Edit_ay=2", "Edit_uy=3", "Edit_az=3", "Edit_uz=-1" };
    const Strings readB = Joined(readA, { "Edit_ux=3", "Edit_uy=4", "Edit_uz=5" });

    const struct {
        const char* name;
        Strings texts;
        Strings writes;  // all the click writes
        std::string fokus;
        std::string message;
    } rows[] = {
        { "ax, point under comma", { "1.5", "2", "3", "4", "6", "8", "0", "0", "0" }, {},
            "FloatEdit_ax", "'1.5" + notANumber },
        { "az empty, after two axes of A", { "1", "2", "", "4", "6", "8", "0", "0", "0" },
            Slice(readA, 0, 4), "FloatEdit_az", "'" + notANumber },
        // u stays the old B minus the new A.
        { "bx, after A", { "1", "2", "3", "-", "6", "8", "0", "0", "0" }, readA, "FloatEdit_bx",
            "'-" + notANumber },
        { "by beyond the double range", { "1", "2", "3", "4", "1E400", "8", "0", "0", "0" },
            Joined(readA, { "Edit_ux=3" }), "FloatEdit_by", overflow },
        { "cz, after A and B", { "1", "2", "3", "4", "6", "8", "0", "0", "1e+-" }, readB,
            "FloatEdit_cz", "'1e+-" + notANumber },
        { "the first of two", { "1", "2", "3", "4", "x", "8", "1,5", "0", "" },
            Joined(readA, { "Edit_ux=3" }), "FloatEdit_by", "'x" + notANumber },
        // A result beyond the range ends the click at its store, with no field
        // to blame: what was written before stays.
        { "konst beyond the double range", { "1E200", "0", "0", "1", "0", "0", "0", "0", "0" },
            { "Edit_ax=1E200", "Edit_ux=-1E200", "Edit_ay=0", "Edit_uy=5", "Edit_az=0", "Edit_uz=2",
                "Edit_ux=-1E200", "Edit_uy=0", "Edit_uz=0" },
            "", overflow },
        { "rmin beyond the double range", { "0", "0", "0", "5E-155", "0", "0", "-1E154", "0", "0" },
            { "Edit_ax=0", "Edit_ux=-2", "Edit_ay=0", "Edit_uy=5", "Edit_az=0", "Edit_uz=2",
                "Edit_ux=5E-155", "Edit_uy=0", "Edit_uz=0", "Edit_konst=1E308", "Edit_r=1",
                "Edit_rquadrat=2,5E-309" },
            "", overflow },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            TArbeitsblatt blatt;
            blatt.Start();
            const TAntwort antwort = Click(blatt, row.texts);
            CHECK(Writes(antwort) == row.writes);
            CHECK(antwort.fokus == row.fokus);
            CHECK(antwort.meldung.has_value());
            if (antwort.meldung) {
                CHECK(antwort.meldung->art == TMeldung::TArt::Fehler);
                CHECK(antwort.meldung->text == row.message);
            }

            // Once the next click has read A, g and the results are as if the
            // refused click had never been.
            const Strings worked = worked_example::Points();
            TArbeitsblatt fresh;
            fresh.Start();
            CHECK(Slice(Writes(Click(blatt, worked)), 6) == Slice(Writes(Click(fresh, worked)), 6));
        }
}

// A = B leaves f without a minimum: the three coefficients, then the info.
// So do points whose squared distance is too small for a double, and points
// that differ only beyond a double's digits.
TEST_CASE_FIXTURE(TKomma, "coincidingPoints")
{
    TArbeitsblatt blatt;
    blatt.Start();
    TAntwort antwort = Click(blatt, { "1", "2", "3", "1", "2", "3", "0", "0", "0" });
    CHECK(Slice(Writes(antwort), 9) == Strings { "Edit_konst=14", "Edit_r=0", "Edit_rquadrat=0" });
    REQUIRE(antwort.meldung);
    CHECK(antwort.meldung->art == TMeldung::TArt::Info);
    CHECK(antwort.meldung->text == "Punkt A muss ungleich Punkt B sein !");
    CHECK(antwort.fokus.empty());

    antwort = Click(blatt, { "0", "0", "0", "1E-200", "0", "0", "0", "1", "0" });
    CHECK(Slice(Writes(antwort), 9) == Strings { "Edit_konst=1", "Edit_r=0", "Edit_rquadrat=0" });
    REQUIRE(antwort.meldung);
    CHECK(antwort.meldung->text == "Punkt A muss ungleich Punkt B sein !");

    // The decision is the method's, on the doubles, which are the same: the
    // coefficients show their exact values, and the info follows.
    antwort = Click(blatt, { "1", "0", "0", "1,0000000000000001", "0", "0", "0", "1", "0" });
    CHECK(Slice(Writes(antwort), 9)
        == Strings { "Edit_konst=2", "Edit_r=2E-16", "Edit_rquadrat=1E-32" });
    REQUIRE(antwort.meldung);
    CHECK(antwort.meldung->text == "Punkt A muss ungleich Punkt B sein !");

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
        { five(485).str() + "E-485", "0", "0", bx.str() + "E-547", "0", "0", "-1", "0", "0" });
    REQUIRE(Writes(antwort).size() == 12);
    CHECK(Writes(antwort).back() == "Edit_rquadrat=0");
    REQUIRE(antwort.meldung);
    CHECK(antwort.meldung->art == TMeldung::TArt::Info);
}

// A result field's exact line belongs to the text the computation wrote
// there, until it writes the field again.
TEST_CASE_FIXTURE(TKomma, "exactLineOnlyForTheWrittenText")
{
    using calc::TErgebnisfeld;
    TArbeitsblatt blatt;
    CHECK(blatt.Exakt(TErgebnisfeld::rmin, "") == "");
    blatt.Start();
    CHECK(blatt.Exakt(TErgebnisfeld::rmin, "0,953271028037383") == "exakt: 102/107");
    // What the user typed over it, or another text of nearly the same value.
    CHECK(blatt.Exakt(TErgebnisfeld::rmin, "0,95327102803738") == "");
    CHECK(blatt.Exakt(TErgebnisfeld::rmin, "12") == "");
    CHECK(blatt.Exakt(TErgebnisfeld::Nenner, "102") == "");

    // A = B rewrites the three coefficients; the rest keep their text and
    // its line.
    Click(blatt, { "1", "2", "3", "1", "2", "3", "0", "0", "0" });
    CHECK(blatt.Exakt(TErgebnisfeld::konst, "174") == "");
    CHECK(blatt.Exakt(TErgebnisfeld::konst, "14") == "exakt: 14");
    CHECK(blatt.Exakt(TErgebnisfeld::Zaehler, "102") == "exakt: 102");
    CHECK(blatt.Exakt(TErgebnisfeld::rmin, "0,953271028037383") == "exakt: 102/107");
    CHECK(blatt.Exakt(TErgebnisfeld::dmin, "8,76164112139883") == "exakt: 37/107 · √642");

    // The same text written again takes the line of its new value.
    Click(blatt, { "0", "0", "0", "1", "0", "0", "1E8", "1", "0" });
    CHECK(blatt.Exakt(TErgebnisfeld::konst, "1E16") == "exakt: 10000000000000001");
    Click(blatt, { "0", "0", "0", "1", "0", "0", "1E8", "0", "0" });
    CHECK(blatt.Exakt(TErgebnisfeld::konst, "1E16") == "exakt: 10000000000000000");
    // A refused click writes no result and takes no line away.
    Click(blatt, { "0", "0", "0", "1", "0", "0", "1E8", "0", "x" });
    CHECK(blatt.Exakt(TErgebnisfeld::konst, "1E16") == "exakt: 10000000000000000");
}

TEST_CASE_FIXTURE(TKomma, "oneParagraph")
{
    // A thousand UTF-16 units at either end of a longer text.
    const std::string emoji = "\U0001F600";
    const std::string a999(999, 'a'), a1000(1000, 'a'), b999(999, 'b'), b1000(1000, 'b');
    const struct {
        const char* name;
        std::string text;
        std::string paragraph;
    } rows[] = {
        { "markup stays literal", "<b>1</b> &lt;", "<b>1</b> &lt;" },
        { "line feed and tab", "a\nb\tc", "a b c" },
        { "carriage return before line feed", "1\r\n2", "1  2" },
        { "NUL, escape, delete and C1 controls", std::string("1\0\x01\x1b\x7f\u0085\u009c2", 10),
            "1      2" },
        { "line and paragraph separators", "1\u20282\u20293", "1 2 3" },
        // An override would turn the rest of the message around.
        { "marks that embed, override or isolate go",
            "\u202a\u202b\u202c\u202d\u202e12abc\u2066\u2067x\u2068\u2069", "12abcx" },
        // So would an invisible mark of the right-to-left direction.
        { "direction marks go", "'\u200f1,5\u200e\u061c'", "'1,5'" },
        { "other scripts and pairs kept", "١٫٥ „x“ ß \U0001F600\U0001D7CF",
            "١٫٥ „x“ ß \U0001F600\U0001D7CF" },
        { "2001 units whole", a1000 + "x" + b1000, a1000 + "x" + b1000 },
        { "2002 units", a1000 + "xy" + b1000, a1000 + "…" + b1000 },
        { "marks do not count", a1000 + "\u202ex\u202c" + b1000, a1000 + "x" + b1000 },
        { "pair across the head's end", a999 + emoji + "x" + b1000, a999 + emoji + "…" + b1000 },
        { "pair across the tail's start", a1000 + "x" + emoji + b999, a1000 + "…" + emoji + b999 },
        { "pairs only", Repeated(emoji, 1500), Repeated(emoji, 500) + "…" + Repeated(emoji, 500) },
        { "a megabyte, its ends cleaned", "'\n" + std::string(1 << 20, '7') + "\u202e\t'",
            "' " + std::string(998, '7') + "…" + std::string(998, '7') + " '" },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            CHECK(worksheet::EinAbsatz(row.text) == row.paragraph);
        }
}

// Bytes that are no UTF-8, overlong forms and encoded surrogates among them,
// become U+FFFD, so that the text stays UTF-8.
TEST_CASE_FIXTURE(TKomma, "notUtf8")
{
    const std::string text = "1\xff"
                             "2\xc0\xaf"
                             "3\xed\xa0\x80"
                             "4\xe2\x82";
    CHECK(worksheet::EinAbsatz(text) == "1\uFFFD2\uFFFD\uFFFD3\uFFFD\uFFFD\uFFFD4\uFFFD\uFFFD");
}
