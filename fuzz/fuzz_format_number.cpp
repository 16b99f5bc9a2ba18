// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// FormatNumber on arbitrary doubles, the first byte choosing the separator.
//
// "INF" and "NAN" stand for infinities and NaNs alone. Any other text is the
// value to 15 significant digits: ParseNumber reads it back, under the same
// separator, to within about half a unit of its 15th digit, in fixed form exactly
// from 0.0001 up to 1E15; stored, it formats to the same text again. Only
// where the 15 digits carry past the largest double does storing it fault,
// with the overflow.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "check.h"
#include "numtext/numtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string separator = fuzz::Separator(data[0]);
    double value = 0;
    std::memcpy(&value, data + 1, std::min(size - 1, sizeof value));
    numtext::SetDecimalSeparator(separator);

    const std::string text = numtext::FormatNumber(value);
    if (std::isinf(value) || std::isnan(value)) {
        fuzz::Check(text == (std::isinf(value) ? "INF" : "NAN"), "not INF or NAN", text);
        return 0;
    }
    fuzz::Check(text.find_first_of("IN") == std::string::npos, "INF or NAN for a number", text);

    fpu::Extended parsed;
    try {
        parsed = numtext::ParseNumber(text);
    } catch (const numtext::EConvertError&) {
        fuzz::Fail("ParseNumber rejects the text", text);
    }
    const long double read = fuzz::ToLongDouble(parsed);
    // The 15 digits are rounded half up from 18 correctly rounded ones, as
    // the x87 unit's 18-digit decimal store gave them: half a unit of the
    // 15th digit, plus half a unit of the 18th, where the two roundings meet
    // (1.000410883858574997E-307 is 1,00041088385858E-307). A unit of the
    // 15th digit is at most 1E-14 of the value.
    fuzz::Check(std::fabs(read - value) <= 5.005e-15L * std::fabs((long double)value),
        "text more than half a unit of its 15th digit from the value", text);
    const bool fixed = read == 0 || (std::fabs(read) >= 1e-4L && std::fabs(read) < 1e15L);
    fuzz::Check(fixed == (text.find('E') == std::string::npos), "fixed and scientific mixed", text);

    double stored = 0;
    try {
        stored = fpu::Store(parsed);
    } catch (const fpu::EOverflow&) {
        const std::string top = "1" + separator + "79769313486232E308";
        fuzz::Check(text == top || text == "-" + top, "overflow below the largest double", text);
        return 0;
    }
    fuzz::Check(numtext::FormatNumber(stored) == text, "no round trip", text);
    return 0;
}
