// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "core_test.h"
#include "numtext/keyfilter.h"
#include "numtext/numtext.h"

using fpu::Extended;
using numtext::FormatNumber;
using numtext::ParseNumber;
using numtext::ParseNumberDot;

namespace doctest {

// A field's UTF-16 text as the UTF-8 it shows.
template <> struct StringMaker<std::u16string> {
    // doctest calls this to print both sides of a failed CHECK on a std::u16string, as keyFilter
    // compares them. The text is re-encoded by hand, one code point per round, and put between u"
    // and ", so that an empty text or a space at its end can still be seen in the report.
    static String convert(const std::u16string& text)
    {
        std::string shown = "u\"";
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            // The bound is tested before text[i + 1] is read, so a high surrogate at the very end
            // is taken as it stands. For U+1F600 the units are D83D DE00: 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600, and ++i steps over the second unit, which would otherwise be
            // written again by itself.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
                && text[i + 1] < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            // One to four bytes, by the size of the code point: the lead byte carries the length
            // and the top bits, each further byte six bits. U+00E4 takes the second branch: 0xC0 |
            // 3 = C3, then 0x80 | 0x24 = A4.
            if (c < 0x80) {
                shown += char(c);
            } else if (c < 0x800) {
                shown += char(0xC0 | c >> 6);
                shown += char(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                shown += char(0xE0 | c >> 12);
                shown += char(0x80 | (c >> 6 & 0x3F));
                shown += char(0x80 | (c & 0x3F));
            } else {
                shown += char(0xF0 | c >> 18);
                shown += char(0x80 | (c >> 12 & 0x3F));
                shown += char(0x80 | (c >> 6 & 0x3F));
                shown += char(0x80 | (c & 0x3F));
            }
        }
        // doctest's String copies the characters, so the temporary may end with this statement.
        return (shown + "\"").c_str();
    }
};

}  // namespace doctest

namespace {

// The extended value nearest to a short decimal text, as Boost's own reader
// gives it: a reference independent of ParseNumber.
Extended Nearest(const char* text)
{
    // The text goes in as text: written as a double literal, 0.1 would already be rounded to 53
    // bits and could not check the extended precision. Values such as 2.5 or 150 are exact in
    // binary, and the tables write them as plain literals.
    return Extended(text);
}

}  // namespace

// The rows pin two rules: a value is rounded to 15 significant digits, and it is the rounded value
// that chooses between fixed and scientific form. 1e15 - 0.5 has the digits 9999999999999995,
// carries to 1E15 and is shown scientific, while 9.999999999999999e-5 carries to 0,0001 and is
// shown fixed.
TEST_CASE("formatNumber")
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        // The literal is a double before it is formatted, and that decides the close rows.
        // 0.9999999999999996 is held as 0.99999999999999955..., whose sixteenth digit 5 carries to
        // 1, and 0.9999999999999995 as 0.99999999999999944..., whose sixteenth digit 4 is dropped.
        double value;
        const char* separator;
        const char* expected;
    } rows[] = {
        { "integer", 174.0, ",", "174" },
        { "negative integer", -204.0, ",", "-204" },
        { "half", 0.5, ",", "0,5" },
        { "half under dot", 0.5, ".", "0.5" },
        { "one third", 1.0 / 3, ",", "0,333333333333333" },
        { "two thirds rounds up", 2.0 / 3, ",", "0,666666666666667" },
        { "trailing zeros filled", 1000.0, ",", "1000" },
        { "largest fixed", 1e15 - 1, ",", "999999999999999" },
        { "1E15 is scientific", 1e15, ",", "1E15" },
        { "carry out of 15 nines into 1E15", 1e15 - 0.5, ",", "1E15" },
        { "carry to one", 0.9999999999999996, ",", "1" },
        { "just short of the carry", 0.9999999999999995, ",", "0,999999999999999" },
        { "sixteenth digit 5 rounds up", 123456789012345.6, ",", "123456789012346" },
        // Rounded to 15 digits from the 18 digits of the extended format's
        // conversion, not from the value itself.
        { "rounded from 18 digits", 1.000410883858575e-307, ",", "1,00041088385858E-307" },
        { "smallest fixed", 0.0001, ",", "0,0001" },
        { "carry lifts into fixed", 9.999999999999999e-5, ",", "0,0001" },
        { "just below fixed", 0.00001, ",", "1E-5" },
        { "scientific with digits", 1.5e-7, ",", "1,5E-7" },
        { "negative scientific", -1.5e-7, ".", "-1.5E-7" },
        { "negative zero", -0.0, ",", "0" },
        { "tenth is short", 0.1, ",", "0,1" },
        { "fraction part", 12345.678, ",", "12345,678" },
        { "smallest denormal", 5e-324, ",", "4,94065645841247E-324" },
        { "largest double", DBL_MAX, ",", "1,79769313486232E308" },
        { "infinity", inf, ",", "INF" },
        { "minus infinity has no sign", -inf, ",", "INF" },
        { "not a number", std::nan(""), ",", "NAN" },
    };
    // doctest enters one SUBCASE in each run of the test case and starts the function again for
    // the next, so the whole loop is walked once for every row. It tells subcases apart by name
    // and place in the source: the names within a table must stay distinct, or a row is left out
    // unnoticed.
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            // The separator is state shared by the whole numtext module and outlasts the test, so
            // each row sets its own before it formats; otherwise the result would depend on which
            // row or test ran before.
            numtext::SetDecimalSeparator(row.separator);
            CHECK(FormatNumber(row.value) == row.expected);
        }
}

// ParseNumber takes only the separator set at the time, spaces at either end and an exponent
// letter without digits, and reports anything else by EConvertError. The two ends of the range
// differ: a text too large for Extended is refused like a misspelt one, a text too small becomes
// zero.
TEST_CASE("parseNumber")
{
    const struct {
        const char* name;
        const char* text;
        const char* separator;
        bool valid;
        // Extended has 64 significant bits, so from 2^64 on its values are 2 apart.
        // 18446744073709551617 is 2^64 + 1, just between two of them, and goes to the even one,
        // 2^64; a single 1 far behind the separator lifts it to 2^64 + 2. In rows that are not
        // valid the 0 only fills the place and is never compared.
        Extended expected;
    } rows[] = {
        { "comma", "2,5", ",", true, 2.5 },
        { "point under comma", "2.5", ",", false, 0 },
        { "point under point", "2.5", ".", true, 2.5 },
        { "comma under point", "2,5", ".", false, 0 },
        { "spaces around", " 2,5 ", ",", true, 2.5 },
        { "separator alone", ",", ",", true, 0 },
        { "sign alone", "-", ",", false, 0 },
        { "empty", "", ",", false, 0 },
        { "empty exponent", "5E", ",", true, 5 },
        { "signs everywhere", "+1,5e+2", ",", true, 150 },
        { "no integer digits", "-,5", ",", true, -0.5 },
        { "tenth at extended precision", "0,1", ",", true, Nearest("0.1") },
        { "exponent alone", "e5", ",", false, 0 },
        { "inner space", "1 2", ",", false, 0 },
        { "second separator", "1,2,3", ",", false, 0 },
        { "letters", "abc", ",", false, 0 },
        { "tab is not a space", "\t1", ",", false, 0 },
        { "exponent stops at 500", "1e5000", ",", false, 0 },
        { "beyond extended range", "1e4999", ",", false, 0 },
        { "below extended range", "1e-4999", ",", true, 0 },
        { "beyond double, within extended", "1e400", ",", true, Nearest("1e400") },
        { "largest extended value", "1,18973149535723176505e4932", ",", true,
            std::numeric_limits<Extended>::max() },
        { "rounds beyond the extended range", "1,18973149535723176506e4932", ",", false, 0 },
        // The x87 unit rounds below 2^-16382 to its denormal spacing, and this
        // text rounds up to the smallest normal value there; Extended does the
        // same.
        { "rounds up to the smallest normal value", "3,3621031431120935061e-4932", ",", true,
            std::numeric_limits<Extended>::min() },
        // The x87 unit keeps a denormal here, Extended has none: zero.
        { "x87 denormal", "1e-4940", ",", true, 0 },
        { "20 digits, a tie to even", "18446744073709551617", ",", true,
            Nearest("18446744073709551616") },
        { "the 42nd digit breaks the tie", "18446744073709551617,0000000000000000000001", ",", true,
            Nearest("18446744073709551618") },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            numtext::SetDecimalSeparator(row.separator);
            // Both outcomes are checked against the same flag: a return must belong to a valid
            // row, an EConvertError to an invalid one. Another type of exception is not caught
            // here, and doctest reports it as a failure of the test.
            try {
                const Extended value = ParseNumber(row.text);
                CHECK_MESSAGE(row.valid, "accepted an invalid text");
                // Without this condition a text accepted by mistake would be reported a second
                // time, for differing from the filler 0.
                if (row.valid)
                    CHECK(value == row.expected);
            } catch (const numtext::EConvertError& error) {
                CHECK_MESSAGE(!row.valid, error.what());
                // The message quotes the text exactly as it came in, with its spaces or its tab,
                // not a trimmed copy.
                CHECK(error.Message()
                    == "'" + std::string(row.text) + "' ist kein gültiger Fließkommawert");
            }
        }
}

// Reading and storing have different limits. 1e400 lies within the extended range, so ParseNumber
// returns it, and only Store, which narrows to a double, raises the overflow.
TEST_CASE("parseNumberBeyondDoubleFaultsOnStore")
{
    numtext::SetDecimalSeparator(",");
    CHECK_THROWS_AS(fpu::Store(ParseNumber("-1e400")), fpu::EOverflow);
    // The 17 digits lie slightly below DBL_MAX but much nearer to it than to the double before it,
    // so both roundings end at DBL_MAX and no overflow may be raised at the very edge.
    CHECK(fpu::Store(ParseNumber("1,7976931348623157e308")) == DBL_MAX);
}

// The path of a typed number into the program: text to Extended, then Extended to double by Store.
// In the row "rounded twice" the text is about 1e-25 above 1 + 2^-53. The first rounding, in steps
// of 2^-63, loses that excess and leaves exactly 1 + 2^-53; the second then sees a tie and goes to
// the even 1.0.
TEST_CASE("storeParsed")
{
    const struct {
        const char* name;
        const char* text;
        // 2,4e-324 is less than half of 4,94e-324, the smallest denormal double, so it is stored
        // as zero and raises no fault.
        double expected;
    } rows[] = {
        { "largest double", "1,7976931348623157e308", DBL_MAX },
        { "smallest denormal double", "4,9406564584124654e-324", 5e-324 },
        { "below half the smallest denormal", "2,4e-324", 0.0 },
        // Below 2^-16382 the x87 unit held a denormal extended value and
        // Extended holds zero; either way the double is a zero of the text's
        // sign.
        { "x87 denormal", "1e-4940", 0.0 },
        { "negative x87 denormal", "-2,5e-4950", -0.0 },
        { "largest x87 denormal", "3,36210314311209350608e-4932", 0.0 },
        // Rounded twice, to the extended format and then to a double, as
        // every value the program stores: once correctly rounded, 1 + 2^-52.
        { "rounded twice", "1,00000000000000011102230256251565404236316680908203125", 1.0 },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            numtext::SetDecimalSeparator(",");
            const double stored = fpu::Store(ParseNumber(row.text));
            CHECK(stored == row.expected);
            // 0.0 and -0.0 compare equal, so the line before cannot tell them apart. The sign
            // needs a check of its own, for the row that must give -0.0.
            CHECK(std::signbit(stored) == std::signbit(row.expected));
        }
}

TEST_CASE("parseNumberDot")
{
    // 1 + 2^-64 lies halfway between two extended values; digits far beyond
    // any that could matter still break the tie.
    const std::string halfway
        = "1.0000000000000000000542101086242752217003726400434970855712890625";
    // Together with the 64 decimals of the halfway text this puts the deciding digit more than
    // 12000 places behind the point. A parser that dropped digits after some limit would see an
    // exact tie and return 1 instead of 1 + 2^-63.
    const std::string far(12000, '0');
    const struct {
        const char* name;
        // A std::string, unlike in the other tables of numbers, because the two tie rows are put
        // together at run time; a pointer into such a temporary would dangle once the table is
        // built.
        std::string text;
        // 0 means that the text was read; otherwise it is the place, counted from 1, of the first
        // character that does not fit. A text that breaks off too soon gives the place just behind
        // its end: 1 for the empty text, 2 for "-", 3 for "1e".
        int position;
        Extended expected;
    } rows[] = {
        { "empty", "", 1, 0 },
        { "sign alone", "-", 2, 0 },
        { "plus alone", "+", 2, 0 },
        { "point", "2.5", 0, 2.5 },
        { "comma", "2,5", 2, 0 },
        { "trailing space", "2.5 ", 4, 0 },
        { "leading spaces", "  7", 0, 7 },
        { "exponent without digits", "1e", 3, 0 },
        { "exponent sign without digits", "1e+", 4, 0 },
        { "second point", "1.2.3", 4, 0 },
        { "second exponent", "1e5e", 4, 0 },
        { "letters", "abc", 1, 0 },
        { "point alone", ".", 0, 0 },
        { "tie broken far behind", halfway + far + "1", 0, Extended(1) + ldexp(Extended(1), -63) },
        { "tie to even far behind", halfway + far, 0, 1 },
        { "point last", "5.", 0, 5 },
        { "point first", ".5", 0, 0.5 },
        { "exponent letter first", "e5", 0, 0 },
        { "negative exponent", "-1E-5", 0, Nearest("-1e-5") },
        { "tenth at extended precision", "0.1", 0, Nearest("0.1") },
        { "below extended range", "1e-5000", 0, 0 },
        { "x87 denormal", "1e-4940", 0, 0 },
        { "zero with huge exponent", "0e99999999999999999999", 0, 0 },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            const numtext::DotParse result = ParseNumberDot(row.text);
            CHECK(result.position == row.position);
            // The value is compared only for a text that was read; the 0 in the other rows is
            // filler.
            if (row.position == 0)
                CHECK(result.value == row.expected);
        }
}

TEST_CASE("parseNumberDotOverflow")
{
    // ParseNumberDot raises EOverflow beyond the extended range, where ParseNumber refuses the
    // same "1e5000" with EConvertError. A position could not express it, as no character of the
    // text is wrong.
    CHECK_THROWS_AS(ParseNumberDot("1e5000"), fpu::EOverflow);
    // The exponent has twenty digits, more than a 64-bit integer can hold, and must still end as
    // an overflow instead of wrapping round to some small exponent.
    CHECK_THROWS_AS(ParseNumberDot("-9e99999999999999999999"), fpu::EOverflow);
    // The exponent's digits pass 2^31 on the way to the cap, where long has
    // 32 bits (WebAssembly).
    CHECK_THROWS_AS(ParseNumberDot("1e29658107524"), fpu::EOverflow);
    // Within the extended range, beyond the double range: storing faults.
    CHECK_THROWS_AS(fpu::Store(ParseNumberDot("1e400").value), fpu::EOverflow);
}

// A field's text while typing: either mark, and a fault only for a value
// beyond the double range, which no separator or grammar slip hides.
TEST_CASE("readField")
{
    const struct {
        const char* name;
        const char* text;
        double value;
        // Counted as in DotParse: 0 for a text that was read, else the place of the offending
        // character from 1 on. In "1,5,2" the second mark is the fourth character.
        int position;
        bool overflow;
    } rows[] = {
        { "comma", "-1,5e2", -150.0, 0, false },
        { "point", "2.25", 2.25, 0, false },
        { "second mark", "1,5,2", 0.0, 4, false },
        { "unfinished exponent", "1e", 0.0, 3, false },
        { "empty", "", 0.0, 1, false },
        { "beyond the doubles", "1e400", 0.0, 0, true },
        { "below the doubles", "1e-400", 0.0, 0, false },
    };
    // No separator is set here: ReadField has to take the comma and the point alike, whatever an
    // earlier test left behind.
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            // A call that throws returns no FieldValue, so such a row has neither a position nor a
            // value to compare.
            if (row.overflow) {
                CHECK_THROWS_AS(numtext::ReadField(row.text), fpu::EOverflow);
            } else {
                const numtext::FieldValue field = numtext::ReadField(row.text);
                CHECK(field.position == row.position);
                if (row.position == 0)
                    CHECK(field.value == row.value);
            }
        }
}

TEST_CASE("separatorFor")
{
    CHECK(numtext::SeparatorFor(",") == ",");
    CHECK(numtext::SeparatorFor(".") == ".");
    // Only comma and point can be separators of the program. Any other regional mark, here the
    // Arabic one, and an empty setting fall back to the point.
    CHECK(numtext::SeparatorFor("٫") == ".");
    CHECK(numtext::SeparatorFor("") == ".");
}

// One typed character: whether the filter takes it, and the text and caret it
// leaves. The selection is [start, end); the caret is end.
TEST_CASE("keyFilter")
{
    const struct {
        const char* name;
        std::u16string text;
        // Offsets count UTF-16 units, not characters: a surrogate pair takes two, which is why the
        // backspace row with a pair moves the caret from 3 to 1. An end beyond the text is cut to
        // its length, so [1, 9) on "12" replaces just the "2".
        int start, end;
        char32_t typed;
        // A refused character leaves the text untouched and the caret at the end of the selection,
        // even where deleting the selection would have made room for it: a mark typed over the
        // selected mark of "1,5" is refused.
        bool accepted;
        // The selection goes first, then a sign replaces the one now standing at the caret. "1e-5"
        // with [0, 2) selected becomes "-5", and '+' makes it "+5". With all of "-5" selected
        // nothing is left to replace, and the result is "+".
        std::u16string after;
        int caret;
    } rows[] = {
        { "digit anywhere", u"12", 1, 1, '7', true, u"172", 2 },
        { "digit over selection", u"123", 0, 2, '9', true, u"93", 1 },
        { "sign at start", u"5", 0, 0, '-', true, u"-5", 1 },
        { "sign replaces sign", u"-5", 0, 0, '+', true, u"+5", 1 },
        { "sign replaces sign after selection", u"1e-5", 0, 2, '+', true, u"+5", 1 },
        { "sign replaces selected text", u"-5", 0, 2, '+', true, u"+", 1 },
        { "sign replaces selected sign", u"-5", 0, 1, '+', true, u"+5", 1 },
        { "sign into empty text", u"", 0, 0, '+', true, u"+", 1 },
        { "sign after exponent letter", u"1E5", 2, 2, '-', true, u"1E-5", 3 },
        { "sign after lower-case exponent letter", u"1e5", 2, 2, '-', true, u"1e-5", 3 },
        { "sign replaces exponent sign", u"1E+5", 2, 2, '-', true, u"1E-5", 3 },
        { "sign after digit", u"15", 1, 1, '-', false, u"15", 1 },
        { "sign at end of exponent", u"1e5", 3, 3, '-', false, u"1e5", 3 },
        { "comma after digit", u"15", 1, 1, ',', true, u"1,5", 2 },
        { "point after digit", u"15", 2, 2, '.', true, u"15.", 3 },
        { "mark at start", u"5", 0, 0, ',', false, u"5", 0 },
        { "mark after sign", u"-5", 1, 1, ',', false, u"-5", 1 },
        { "mark after exponent letter", u"1e", 2, 2, ',', false, u"1e", 2 },
        { "mark after exponent digit", u"1e5", 3, 3, '.', false, u"1e5", 3 },
        { "mark with all selected", u"3", 0, 1, ',', false, u"3", 1 },
        { "second mark", u"1,5", 3, 3, '.', false, u"1,5", 3 },
        { "second comma", u"1,5", 3, 3, ',', false, u"1,5", 3 },
        { "mark over the selected mark", u"1,5", 1, 2, '.', false, u"1,5", 2 },
        { "mark in the exponent", u"1e52", 3, 3, ',', false, u"1e52", 3 },
        { "mark before the exponent", u"1e5", 1, 1, ',', true, u"1,e5", 2 },
        { "exponent after digit", u"15", 2, 2, 'E', true, u"15E", 3 },
        { "exponent at start", u"5", 0, 0, 'e', false, u"5", 0 },
        { "second exponent", u"1e5", 3, 3, 'E', false, u"1e5", 3 },
        { "exponent after sign", u"-", 1, 1, 'e', true, u"-e", 2 },
        { "backspace", u"123", 2, 2, '\b', true, u"13", 1 },
        { "backspace over selection", u"123", 0, 2, '\b', true, u"3", 0 },
        { "backspace at start", u"123", 0, 0, '\b', true, u"123", 0 },
        { "backspace after a surrogate pair", u"1😀", 3, 3, '\b', true, u"1", 1 },
        { "enter", u"12", 2, 2, '\r', false, u"12", 2 },
        { "escape", u"12", 2, 2, 0x1b, false, u"12", 2 },
        { "letter", u"12", 2, 2, 'x', false, u"12", 2 },
        { "space", u"12", 2, 2, ' ', false, u"12", 2 },
        { "umlaut", u"12", 2, 2, 0xE4, false, u"12", 2 },
        { "arabic-indic three", u"12", 2, 2, 0x663, false, u"12", 2 },
        { "mathematical one", u"12", 2, 2, 0x1D7CF, false, u"12", 2 },
        { "digit after pasted text", u"ä", 1, 1, '1', true, u"ä1", 2 },
        { "selection beyond the text", u"12", 1, 9, '3', true, u"13", 2 },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            const numtext::KeyEdit edit
                = numtext::FilterKey(row.text, row.start, row.end, row.typed);
            CHECK(edit.accepted == row.accepted);
            // On a failure both texts are printed through the StringMaker at the top of the file.
            CHECK(edit.text == row.after);
            CHECK(edit.caret == row.caret);
            // The flag follows the key and not its effect: it is set as well for a backspace at
            // the start, which is accepted but removes nothing.
            CHECK(edit.backspace == (row.typed == '\b'));
        }
}
