// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The solution as text. The exact values below were worked out apart from the
// program, with Python's fractions module (and sympy's factorint for the
// square factors); the decimals are the window's.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core_test.h"
#include "numtext/numtext.h"
#include "worked_example.h"
#include "worksheet/worksheet.h"

using worksheet::TArbeitsblatt;
using worksheet::TLoesungsweg;
using worksheet::TTeil;

using core_test::Repeated;
using core_test::Slice;
using core_test::Strings;
using worked_example::TKomma;

namespace {

// Expected where the exact value, rounded, stands in for the result of the floating-point method.
// The rows below that contain it have a dmin, an area or a u that the method gets too imprecisely.
const char* const kErsetzt = "Das Fenster zeigt hier den exakten Wert gerundet, weil die "
                             "Rechnung mit Kommazahlen zu ungenau war.";
// The closing line of a solution that stops early. The rows that expect it have fewer than six
// steps.
const char* const kEnde = "Die Rechnung endet hier.";

// The worksheet after its start and, unless texts is empty, a click on OK
// with the nine texts.
TLoesungsweg Weg(const Strings& texts)
{
    // Each call builds its own worksheet, so no run leaves anything behind for the next row.
    TArbeitsblatt blatt;
    blatt.Start();
    if (!texts.empty()) {
        // The views do not own their characters. They point into texts, which outlives the call to
        // OK.
        std::array<std::string_view, 9> views;
        // The order is the x, y and z of A, then of B, then of C. A list with fewer than nine
        // texts makes at() throw instead of reading past the end; texts after the ninth are
        // ignored.
        for (std::size_t i = 0; i < 9; ++i)
            views[i] = texts.at(i);
        blatt.OK(views);
    }
    return blatt.Loesungsweg();
}

// The lines of the plain text.
Strings Lines(const std::string& text)
{
    Strings lines;
    std::size_t begin = 0;
    // Each newline closes a line, so empty lines are kept and anything after the last newline is
    // left out: "a\n\nb\n" gives "a", "" and "b".
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    return lines;
}

// The lines expected, in their order, each found after the one before; the
// first one missing, else empty.
std::string Missing(const Strings& lines, const Strings& expected)
{
    // The position carries over from one expected line to the next and never goes back. A line
    // that occurs only before the previous match therefore counts as missing, which is how the
    // order is checked.
    std::size_t at = 0;
    for (const std::string& line : expected) {
        while (at < lines.size() && !(lines[at] == line))
            ++at;
        if (at == lines.size())
            return line;
    }
    return {};
}

}  // namespace

// Each row types nine coordinates and looks for the lines that matter in its case; lines between
// them may be anything. Input and expected text both use the decimal comma.
TEST_CASE_FIXTURE(TKomma, "keyLines")
{
    // Both lists hold the results in the same order, with rmin at 5, dmin at 6 and the area at 7.
    // A line of the solution joins the exact form and the window's decimals with ≈.
    const Strings exact = worked_example::ExactResults();
    const Strings shown = worked_example::Results();
    // The first row can be followed by hand: u = (-5 | 9 | 1) gives |u|² = 25 + 81 + 1 = 107, A −
    // C = (2 | -11 | 7) gives 4 + 121 + 49 = 174, and (A − C)·u = -10 − 99 + 7 = -102. So f(rmin)
    // = 174 − 10404/107 = 8214/107. In the decimals row A − C is 1,7 times u, so C lies on g at r
    // = -1,7 and the exact distance is 0.
    const struct {
        const char* name;
        Strings texts;  // empty: the start alone
        // Whole lines are compared, so the spaces, the minus signs and the parentheses count. The
        // typographic − is the operator and the plain hyphen the sign of a number, as in 5 − (-4).
        Strings lines;  // in their order
        // Six steps are a full solution. It ends after step 1 when a text is refused or u
        // overflows (-1,7E308 − 1,7E308), after step 3 when |A − C|² does ((1E200)² = 1E400), and
        // after step 4 when |u|² counts as 0 or rmin overflows (-0,5/2,5E-309 = -2E308, beyond
        // about 1,8E308). The row with 1,0000000000000001 stops there too: doubles just above 1
        // are about 2,2E-16 apart, so the text rounds to 1 and u to 0.
        std::size_t steps;  // where the solution ends
    } rows[] = {
        { "worked example", worked_example::Points(),
            { "A(3 | -4 | 1), B(-2 | 5 | 2) und C(1 | 7 | -6)",
                "u = (-2 − 3 | 5 − (-4) | 2 − 1) = (-5 | 9 | 1)",
                "g: x = (3 | -4 | 1) + r · (-5 | 9 | 1)", "X(r) = (3 − 5r | -4 + 9r | 1 + r)",
                "A − C = (3 − 1 | -4 − 7 | 1 − (-6)) = (2 | -11 | 7)",
                "CX(r) = (2 − 5r | -11 + 9r | 7 + r)", "|A − C|² = 2² + (-11)² + 7² = 174",
                "2 (A − C)·u = 2 · (2 · (-5) + (-11) · 9 + 7 · 1) = -204",
                "|u|² = (-5)² + 9² + 1² = 107", "f(r) = 107r² − 204r + 174",
                "rmin = (−(A − C)·u)/|u|²", "Zähler: −(A − C)·u = 102", "Nenner: |u|² = 107",
                "rmin = " + exact[5] + " ≈ " + shown[5],
                "Weil 0 < rmin < 1 ist, liegt der Lotfußpunkt X(rmin) zwischen A und B.",
                "dmin² = f(rmin) = |A − C|² − ((A − C)·u)²/|u|²",
                "f(rmin) = 174 − 102²/107 = 8214/107",
                "dmin = √f(rmin) = " + exact[6] + " ≈ " + shown[6], "|u| = √|u|² = √107",
                "F = 1/2 · √107 · 37/107 · √642 = " + exact[7] + " ≈ " + shown[7] },
            6 },
        { "C on g beyond B", { "0", "0", "0", "1", "1", "1", "2", "2", "2" },
            { "f(r) = 3r² − 12r + 12", "rmin = 6/3 = 2",
                "Weil rmin > 1 ist, liegt der Lotfußpunkt X(rmin) hinter B.",
                "f(rmin) = 12 − 6²/3 = 0", "dmin = √f(rmin) = 0",
                "Der Abstand ist 0: C liegt auf g.", "F = 1/2 · √3 · 0 = 0" },
            6 },
        { "foot before A", { "0", "0", "0", "1", "0", "0", "-2", "1", "0" },
            { "X(r) = (r | 0 | 0)", "CX(r) = (2 + r | -1 | 0)", "f(r) = r² + 4r + 5",
                "rmin = -2/1 = -2",
                "Weil rmin < 0 ist, liegt der Lotfußpunkt X(rmin) vor A, auf der von B abgewandten "
                "Seite.",
                "f(rmin) = 5 − (-2)²/1 = 1", "dmin = √f(rmin) = 1", "F = 1/2 · 1 · 1 = 1/2 = 0,5" },
            6 },
        // The method's radicand comes out negative: the judge puts the exact 0
        // in its place.
        { "decimals, C on g, dmin replaced",
            { "4,7", "0,7", "1", "8", "0,5", "6", "-0,91", "1,04", "-7,5" },
            { "u = (8 − 4,7 | 0,5 − 0,7 | 6 − 1) = (3,3 | -0,2 | 5)",
                "X(r) = (4,7 + 3,3r | 0,7 − 0,2r | 1 + 5r)",
                "|A − C|² = 5,61² + (-0,34)² + 8,5² = 103,8377",
                "2 (A − C)·u = 2 · (5,61 · 3,3 + (-0,34) · (-0,2) + 8,5 · 5) = 122,162",
                "f(r) = 35,93r² + 122,162r + 103,8377", "Zähler: −(A − C)·u = -61,081",
                "rmin = -61,081/35,93 = -17/10 = -1,7", "f(rmin) = 103,8377 − (-61,081)²/35,93 = 0",
                "dmin = √f(rmin) = 0", kErsetzt, "Der Abstand ist 0: C liegt auf g.",
                "|u| = √|u|² = 1/10 · √3593" },
            6 },
        { "long u, dmin and the area replaced",
            { "-8000002", "-6", "-2", "-3", "3", "-2", "8", "1", "7" },
            { "|u|² = 7999999² + 9² + 0² = 63999984000082",
                "rmin = 64000072000053/63999984000082 ≈ 1,00000137499989",
                "f(rmin) = 64000160000230 − 64000072000053²/63999984000082 = "
                "5440001808016051/63999984000082",
                "dmin = √f(rmin) = 1/4923075692314 · √2060118512860617845511487078 ≈ "
                "9,21954714181528",
                kErsetzt, "|u| = √|u|² = 13 · √378698130178" },
            6 },
        // The decimals with every digit; the fractions too long for a line as the
        // exact tooltips say them.
        { "long numbers",
            { "0,1234567890123456789", "0", "0", "1", "0,3333333333333333333", "0", "0", "0",
                "0,7777777777777777777" },
            { "|A − C|² = 0,1234567890123456789² + 0² + (-0,7777777777777777777)² = "
              "0,6201798503581771082341411372714525225 ≈ 0,620179850358177",
                "Zähler: −(A − C)·u = -0,10821521025910684214980948001249809479 ≈ "
                "-0,108215210259107",
                "rmin = "
                "-0,10821521025910684214980948001249809479/0,8794391118396585900390794088763907941 "
                "= negativer Bruch mit 38 Ziffern im Zähler und 38 im Nenner ≈ -0,12305025874132",
                "f(rmin) = 0,6201798503581771082341411372714525225 − "
                "(-0,10821521025910684214980948001249809479)²/"
                "0,8794391118396585900390794088763907941 "
                "= Bruch mit 76 Ziffern im Zähler und 76 im Nenner" },
            6 },
        // dmin² is longer than any line: its line ends before it.
        { "dmin² not reduced",
            { "0,1234567890123456789012345", "0", "0", "1", "0,3333333333333333333333333", "0", "0",
                "0", "0,7777777777777777777777777" },
            { "Zähler: −(A − C)·u = "
              "-0,10821521025910684215073916520042661330879437600975 ≈ "
              "-0,108215210259107",
                "f(rmin) = 0,62017985035817710835543348541685733730848957460754 − "
                "(-0,10821521025910684215073916520042661330879437600975)²/"
                "0,87943911183965859005913742368846227558009451287914" },
            6 },
        // Short decimals far from 1: written as the window writes them, in
        // parentheses only where a sign or a square needs them.
        { "exponents far apart", { "0", "0", "0", "1E150", "0", "0", "-1E150", "1E150", "0" },
            { "u = (1E150 − 0 | 0 − 0 | 0 − 0) = (1E150 | 0 | 0)", "X(r) = (1E150 · r | 0 | 0)",
                "A − C = (0 − (-1E150) | 0 − 1E150 | 0 − 0) = (1E150 | -1E150 | 0)",
                "|A − C|² = (1E150)² + (-1E150)² + 0² = 2E300",
                "2 (A − C)·u = 2 · (1E150 · 1E150 + (-1E150) · 0 + 0 · 0) = 2E300",
                "f(r) = 1E300 · r² + 2E300 · r + 2E300", "Zähler: −(A − C)·u = -1E300",
                "Nenner: |u|² = 1E300", "rmin = -1E300/1E300 = -1",
                "f(rmin) = 2E300 − (-1E300)²/1E300 = 1E300", "dmin = √f(rmin) = 1E150",
                "F = 1/2 · 1E150 · 1E150 = 5E299" },
            6 },
        // Differences too small for |u|² in doubles.
        { "|u|² below the doubles", { "1E-300", "0", "0", "0", "1E-300", "0", "0", "0", "1E-300" },
            { "u = (0 − 1E-300 | 1E-300 − 0 | 0 − 0) = (-1E-300 | 1E-300 | 0)",
                "A − C = (1E-300 − 0 | 0 − 0 | 0 − 1E-300) = (1E-300 | 0 | -1E-300)",
                "|u|² = (-1E-300)² + (1E-300)² + 0² = 2E-600 ≈ 0",
                "f(r) = 2E-600 · r² − 2E-600 · r + 2E-600",
                "|u|² ist so klein, dass das Programm damit wie mit 0 rechnet.",
                "Meldung: Punkt A muss ungleich Punkt B sein !", kEnde },
            4 },
        { "A = B", { "1", "2", "3", "1", "2", "3", "0", "0", "0" },
            { "|u|² = 0² + 0² + 0² = 0", "f(r) = 14", "4. Das Minimum von f",
                "A und B sind gleich, also ist u = (0 | 0 | 0) und |u|² = 0.",
                "Meldung: Punkt A muss ungleich Punkt B sein !", kEnde },
            4 },
        // B differs from A beyond a double's digits: the method's u is 0.
        { "A = B for the doubles", { "1", "0", "0", "1,0000000000000001", "0", "0", "0", "1", "0" },
            { "u = (1,0000000000000001 − 1 | 0 − 0 | 0 − 0) = (1E-16 | 0 | 0)",
                "Das Fenster zeigt u gerundet: u = (0 | 0 | 0).", "X(r) = (1 + 1E-16 · r | 0 | 0)",
                "|u|² = (1E-16)² + 0² + 0² = 1E-32", kErsetzt,
                "Als Kommazahlen sind A und B gleich: u = (0 | 0 | 0).",
                "Meldung: Punkt A muss ungleich Punkt B sein !", kEnde },
            4 },
        { "konst beyond the double range", { "1E200", "0", "0", "1", "0", "0", "0", "0", "0" },
            { "A − C = (1E200 − 0 | 0 − 0 | 0 − 0) = (1E200 | 0 | 0)",
                "|A − C|² ist zu groß für die Zahlen, mit denen das Programm rechnet.",
                "Meldung: Überlauf bei Fließkommaoperation.", kEnde },
            3 },
        { "rmin beyond the double range", { "0", "0", "0", "5E-155", "0", "0", "-1E154", "0", "0" },
            { "|A − C|² = (1E154)² + 0² + 0² = 1E308", "|u|² = (5E-155)² + 0² + 0² = 2,5E-309",
                "Zähler: −(A − C)·u = -0,5",
                "rmin ist zu groß für die Zahlen, mit denen das Programm rechnet.", kEnde },
            4 },
        { "u beyond the double range", { "1,7E308", "0", "0", "-1,7E308", "0", "0", "0", "0", "0" },
            { "Die x-Koordinate des Richtungsvektors u = B − A ist zu groß für das "
              "Programm.",
                "Meldung: Überlauf bei Fließkommaoperation.", kEnde },
            1 },
        { "refused text", { "1", "2", "3", "4", "x", "8", "1,5", "0", "" },
            { "Die Eingabe im Feld für die y-Koordinate von B wird nicht angenommen.",
                "Meldung: 'x' ist kein gültiger Fließkommawert.", kEnde },
            1 },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            const TLoesungsweg weg = Weg(row.texts);
            // Comparing with an empty string instead of testing a bool lets a failed check print
            // the first line that was not found.
            CHECK(Missing(Lines(worksheet::AlsText(weg)), row.lines) == "");
            // The count catches a solution that runs on after its expected end, which the search
            // for lines would let pass.
            CHECK(weg.schritte.size() == row.steps);
        }
}

TEST_CASE_FIXTURE(TKomma, "startAndClickAgree")
{
    // The left side is the start alone, the right side a start followed by OK with the same
    // points. Equal texts mean that the second run replaces the account of the first and adds
    // nothing to it.
    CHECK(worksheet::AlsText(Weg({})) == worksheet::AlsText(Weg(worked_example::Points())));
    // Nothing to tell before the first start.
    const TLoesungsweg leer = TArbeitsblatt().Loesungsweg();
    // Without Start there are no points to name, so the title stands without them and no step
    // follows.
    CHECK(leer.titel == "Der Lösungsweg");
    CHECK(leer.schritte.empty());
}

// A run that failed before the computation began: only an overflow is
// told as one.
TEST_CASE_FIXTURE(TKomma, "failure")
{
    using TEnde = worksheet::TLaufprotokoll::TEnde;
    // Both rows use the same axis and message and differ only in how the run ended, so the
    // difference in the expected line comes from that alone.
    const struct {
        const char* name;
        TEnde ende;
        const char* line;
    } rows[] = {
        { "overflow", TEnde::Ueberlauf,
            "Die y-Koordinate des Richtungsvektors u = B − A ist zu groß für das Programm." },
        { "memory", TEnde::Fehler, "Hier bricht die Rechnung mit einem Fehler ab." },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            // The record is filled in by hand, which reaches endings such as a memory failure that
            // are hard to bring about through the input fields.
            worksheet::TLaufprotokoll protokoll;
            protokoll.gelaufen = true;
            protokoll.ende = row.ende;
            // Axes count from 0, so 1 is the y-coordinate that the overflow row names. The other
            // row's line names no axis although the same value is set.
            protokoll.achse = 1;
            protokoll.meldung = "Der Text der Meldung.";
            const TLoesungsweg weg = worksheet::Loesungsweg(protokoll);
            // The title, the empty line after it and the heading of the step come first and are
            // skipped. The rest must be exactly these three lines, so an extra line fails as well.
            CHECK(Slice(Lines(worksheet::AlsText(weg)), 3)
                == Strings { row.line, "Meldung: Der Text der Meldung.", kEnde });
        }
}

// The title names the points of the last run, on one line.
TEST_CASE_FIXTURE(TKomma, "title")
{
    // As typed, without the spaces around; a long text as its number, the
    // number described where its mantissa is too long for a line.
    const std::string digits100 = Repeated("1234567891", 10);
    // In the long row, 1 with a hundred zeros becomes 1E100, and 99 zeros after the comma before
    // the 5 make 5E-100, both short enough to write out. The hundred digits end in 1, so no power
    // of ten can shorten them and the title gives their count. After a refused field the same
    // digits are described as text, not as a number, and "x\ny" counts as 3 characters, which
    // keeps the line break out of the title.
    const struct {
        const char* name;
        Strings texts;
        std::string title;
    } rows[] = {
        { "start", {}, "Lösungsweg: A(3 | -4 | 1), B(-2 | 5 | 2), C(1 | 7 | -6)" },
        { "typed, long",
            { " 1,50 ", "+2", "0", "1" + std::string(100, '0'), "0," + std::string(99, '0') + "5",
                "-" + digits100, "1E-300", "0", "0" },
            "Lösungsweg: A(1,50 | +2 | 0), B(1E100 | 5E-100 | negative Dezimalzahl mit 100 "
            "Ziffern), C(1E-300 | 0 | 0)" },
        // The fields after a refused one are not read.
        { "refused", { "1", "x\ny", "3", "4", digits100, "6", "7", "8", "9" },
            "Lösungsweg: A(1 | Text mit 3 Zeichen | 3), B(4 | Text mit 100 Zeichen | 6), "
            "C(7 | 8 | 9)" },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            CHECK(Weg(row.texts).titel == row.title);
        }
}

// Fractions and roots are pieces of their own, whole numbers and described
// numbers text.
TEST_CASE_FIXTURE(TKomma, "fractionsAndRootsToSet")
{
    const TLoesungsweg weg = Weg({});
    // The checks below index the steps without a bounds check, so a wrong count has to end the
    // test here.
    REQUIRE(weg.schritte.size() == 6);
    // Gives a copy of the first line whose first piece starts with the text, or an empty line if
    // there is none. The empty line then yields no pieces, so the comparison fails instead of
    // reading a missing one. The test for empty() must come before front().
    const auto find = [](const worksheet::TSchritt& schritt, const std::string& begin) {
        for (const worksheet::TZeile& zeile : schritt.zeilen)
            if (!zeile.empty() && zeile.front().text.starts_with(begin))
                return zeile;
        return worksheet::TZeile {};
    };
    // Turns each piece into its kind and its text, so that a whole line can be compared as a list
    // of strings. A fraction keeps its numerator in text and its denominator in nenner; the two
    // are joined by a space.
    const auto pieces = [](const worksheet::TZeile& zeile) {
        Strings list;
        for (const TTeil& teil : zeile)
            list.push_back(std::string(teil.art == TTeil::TArt::Bruch ? "Bruch "
                                   : teil.art == TTeil::TArt::Wurzel  ? "Wurzel "
                                                                      : "Text ")
                + (teil.art == TTeil::TArt::Bruch ? teil.text + " " + teil.nenner : teil.text));
        return list;
    };
    CHECK(pieces(find(weg.schritte[3], "Zähler")) == Strings { "Text Zähler: −(A − C)·u = 102" });
    CHECK(pieces(weg.schritte[3].zeilen.at(3))
        == Strings { "Text rmin = ", "Bruch −(A − C)·u |u|²" });
    CHECK(pieces(weg.schritte[3].zeilen.at(6))
        == Strings { "Text rmin = ", "Bruch 102 107", "Text  ≈ 0,953271028037383" });
    // The space after dmin keeps the line for dmin² from matching. The root comes from 8214/107 =
    // 37² · 6 · 107/107², which leaves 37/107 before √642.
    CHECK(pieces(find(weg.schritte[4], "dmin = "))
        == Strings { "Text dmin = ", "Wurzel f(rmin)", "Text  = ", "Bruch 37 107", "Text  · ",
            "Wurzel 642", "Text  ≈ 8,76164112139883" });
}

// The plain text: the title, then one paragraph for each step.
TEST_CASE_FIXTURE(TKomma, "paragraphs")
{
    const std::string text = worksheet::AlsText(Weg({}));
    CHECK(text.starts_with("Lösungsweg: A(3 | -4 | 1), B(-2 | 5 | 2), C(1 | 7 | -6)\n\n"
                           "1. Die Punkte und die Gerade g\nA(3 | -4 | 1)"));
    CHECK(text.find("\n\n2. Der Punkt X(r) auf g") != std::string::npos);
    // The area reduces because √107 · √642 = 107 · √6, so 1/2 · 37/107 · 107 · √6 = 37/2 · √6. The
    // text ends with this line and its newline.
    CHECK(text.ends_with("= 37/2 · √6 ≈ 45,3155602414888\n"));
    std::size_t paragraphs = 0;
    // The search moves on by one character, not two, so three newlines in a row count twice and a
    // stray empty line changes the result.
    for (std::size_t at = 0; (at = text.find("\n\n", at)) != std::string::npos; ++at)
        ++paragraphs;
    // One gap follows the title and five lie between the six steps.
    CHECK(paragraphs == 6);
}
