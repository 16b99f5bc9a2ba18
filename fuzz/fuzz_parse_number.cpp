// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ParseNumber on arbitrary bytes, the first of which chooses the separator.
//
// An accepted text has a value inside the extended range, and it is the value
// the C library reads from the same text with a point, rounded as the x87 unit
// rounds. Under the point ParseNumberDot, the tolerant reading, agrees: where
// both accept a text they give the same value, one of them overflows only where
// the other does not accept, and where only ParseNumberDot accepts, the text
// lacks the mantissa or carries an exponent longer than ParseNumber takes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "numtext/numtext.h"

namespace {

// Whether a text that ParseNumberDot accepted has what ParseNumber rejects on
// its own: no digit and no point before the exponent, or exponent digits left
// over once the exponent has reached 500.
bool OutsideParseNumber(std::string_view text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return true;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    if (i == text.size() || text[i] == 'E' || text[i] == 'e')
        return true;
    const std::size_t letter = text.find_first_of("Ee", i);
    if (letter == std::string_view::npos)
        return false;
    std::size_t k = letter + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-'))
        ++k;
    long exponent = 0;
    for (; k < text.size() && exponent < 500; ++k)
        exponent = exponent * 10 + (text[k] - '0');
    return k < text.size();
}

void CompareWithDot(std::string_view text, const fpu::Extended* accepted)
{
    try {
        const numtext::DotParse dot = numtext::ParseNumberDot(text);
        if (dot.position != 0)
            return;
        if (accepted)
            fuzz::Check(dot.value == *accepted, "ParseNumber and ParseNumberDot differ", text);
        else
            fuzz::Check(OutsideParseNumber(text), "only ParseNumberDot accepts", text);
    } catch (const fpu::EOverflow&) {
        fuzz::Check(!accepted, "ParseNumberDot overflows on an accepted text", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string separator = fuzz::Separator(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    numtext::SetDecimalSeparator(separator);

    fpu::Extended value;
    try {
        value = numtext::ParseNumber(text);
    } catch (const numtext::EConvertError&) {
        if (separator == ".")
            CompareWithDot(text, nullptr);
        return 0;
    }

    fuzz::Check(!isinf(value) && !isnan(value), "accepted value outside the extended range", text);
    // An accepted text holds the separator at most once and otherwise only
    // what the C library reads the same way.
    std::string dotText(text);
    if (separator != ".") {
        const std::size_t at = dotText.find(separator);
        if (at != std::string::npos)
            dotText.replace(at, separator.size(), ".");
    }
    fuzz::Check(fuzz::ToLongDouble(value) == fuzz::ReferenceValue(dotText),
        "value differs from the correctly rounded one", text);
    if (separator == ".")
        CompareWithDot(text, &value);
    return 0;
}
