// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes, one line each, what the core makes of a fixed sequence of
// pseudo-random inputs: texts read strictly and while typing, doubles
// formatted, and clicks on OK in the worksheet with what it answers (the
// writes with their exact values, the focus, the message). Built natively
// and as WebAssembly, the two outputs must be the same to the last character
// (compare.py): the extended format is computed in software, and the wasm
// build formats doubles through its own C library (web/core/to_chars.h).

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact.h"
#include "fpu/fpu.h"
#include "numtext/numtext.h"
#include "worksheet/worksheet.h"

namespace {

// SplitMix64: the same numbers from every compiler and library.
class TZufall {
public:
    explicit TZufall(std::uint64_t seed)
        : FState(seed)
    {
    }
    std::uint64_t Next()
    {
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int Below(int n) { return int(Next() % std::uint64_t(n)); }

private:
    std::uint64_t FState;
};

std::string Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, bits);
    return text;
}

std::string Digits(TZufall& zufall, int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += char('0' + zufall.Below(10));
    return digits;
}

std::string Sign(TZufall& zufall)
{
    const int sign = zufall.Below(4);
    return sign == 2 ? "+" : sign == 3 ? "-" : "";
}

// A text as a user might type or paste it: numbers of every size, sometimes
// with the other separator, spaces or a stray letter. Every draw is a
// statement of its own: the order in which the operands of one expression
// are evaluated differs between compilers.
std::string Text(TZufall& zufall)
{
    std::string text;
    if (zufall.Below(8) == 0)
        text += ' ';
    text += Sign(zufall);
    text += Digits(zufall, zufall.Below(22));
    if (zufall.Below(3) > 0) {
        if (zufall.Below(6) > 0)
            text += numtext::DecimalSeparator();
        else
            text += zufall.Below(2) ? "," : ".";
        text += Digits(zufall, zufall.Below(22));
    }
    if (zufall.Below(3) == 0) {
        text += "eE"[zufall.Below(2)];
        text += Sign(zufall);
        text += Digits(zufall, zufall.Below(4));
    }
    if (zufall.Below(20) == 0) {
        const std::size_t place = std::size_t(zufall.Below(int(text.size()) + 1));
        text.insert(place, 1, "x e"[zufall.Below(3)]);
    }
    return text;
}

// A coordinate as typed: a few digits either side of the separator, now and
// then a power of ten far out.
std::string Zahl(TZufall& zufall)
{
    std::string text = Sign(zufall);
    text += Digits(zufall, 1 + zufall.Below(4));
    if (zufall.Below(2)) {
        text += numtext::DecimalSeparator();
        text += Digits(zufall, 1 + zufall.Below(4));
    }
    if (zufall.Below(40) == 0) {
        text += "E";
        text += Sign(zufall);
        text += std::to_string(zufall.Below(330));
    }
    return text;
}

void Strict(const std::string& text)
{
    std::printf("strict [%s]", text.c_str());
    try {
        const fpu::Extended value = numtext::ParseNumber(text);
        const double stored = fpu::Store(value);
        std::printf(" %s %s\n", Bits(stored).c_str(), numtext::FormatNumber(stored).c_str());
    } catch (const fpu::Exception& failure) {
        std::printf(" %s\n", fpu::ReportText(failure).c_str());
    }
}

void Typing(const std::string& text)
{
    std::printf("typing [%s]", text.c_str());
    try {
        const numtext::FieldValue field = numtext::ReadField(text);
        std::printf(" %d %s\n", field.position, field.position ? "" : Bits(field.value).c_str());
    } catch (const fpu::Exception& failure) {
        std::printf(" %s\n", fpu::ReportText(failure).c_str());
    }
}

void Format(double value)
{
    std::printf("format %s %s\n", Bits(value).c_str(), numtext::FormatNumber(value).c_str());
}

// Doubles whose exact decimal value has 18 significant digits, the last a
// 5: m / 2^e for odd m, where the 17 digits of the conversion meet a tie.
void FormatTies(TZufall& zufall, int count)
{
    using exact::cpp_int;
    for (int found = 0; found < count;) {
        const int e = 1 + zufall.Below(24);
        const int shift = 11 + zufall.Below(40);
        const std::uint64_t m = (zufall.Next() >> shift) | 1;
        const cpp_int decimal = cpp_int(m) * boost::multiprecision::pow(cpp_int(5), unsigned(e));
        if (decimal.str().size() != 18)
            continue;
        Format(std::ldexp(double(m), -e));
        ++found;
    }
}

// One answer of the worksheet on a line: each write as field=text, a
// result's exact line in braces, then the focus and the message.
void Antwort(const worksheet::TAntwort& antwort)
{
    for (const worksheet::TAntwort::TSchreiben& schreiben : antwort.schreiben) {
        std::printf(" %s=%s", schreiben.feld.c_str(), schreiben.text.c_str());
        if (!schreiben.exakt.empty())
            std::printf(" {%s}", schreiben.exakt.c_str());
    }
    if (!antwort.fokus.empty())
        std::printf(" focus %s", antwort.fokus.c_str());
    if (antwort.meldung)
        std::printf(" %s: %s",
            antwort.meldung->art == worksheet::TMeldung::TArt::Info ? "info" : "error",
            antwort.meldung->text.c_str());
    std::printf("\n");
}

// A click on OK in the one worksheet, which keeps what the clicks before
// it left, as a user works through them.
void Points(worksheet::TArbeitsblatt& blatt, TZufall& zufall)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 9; ++i)
        texts.push_back(zufall.Below(30) ? Zahl(zufall) : Text(zufall));
    // Now and then A = B.
    if (zufall.Below(10) == 0)
        std::copy(texts.begin(), texts.begin() + 3, texts.begin() + 3);
    std::printf("points");
    for (const std::string& text : texts)
        std::printf(" [%s]", text.c_str());
    std::printf(" =");
    std::array<std::string_view, 9> views;
    std::copy(texts.begin(), texts.end(), views.begin());
    Antwort(blatt.OK(views));
}

}  // namespace

int main()
{
    TZufall zufall(20261215);
    for (const char* separator : { ",", "." }) {
        numtext::SetDecimalSeparator(separator);
        for (int i = 0; i < 300; ++i) {
            const std::string text = Text(zufall);
            Strict(text);
            Typing(text);
        }
        worksheet::TArbeitsblatt blatt;
        std::printf("start =");
        Antwort(blatt.Start());
        for (int i = 0; i < 150; ++i)
            Points(blatt, zufall);
    }
    for (int i = 0; i < 300; ++i) {
        double value;
        const std::uint64_t bits = zufall.Next();
        std::memcpy(&value, &bits, sizeof value);
        Format(value);
    }
    FormatTies(zufall, 100);
    return 0;
}
