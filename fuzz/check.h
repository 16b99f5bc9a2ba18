// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the fuzz targets share: the separator a fuzz input chooses, a reference
// reading of decimal texts by the C library, and a check that aborts with a
// message, so that libFuzzer keeps the input that broke a property.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

#include "fpu/fpu.h"

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "property broken: %s\ninput (%zu bytes): \"%.*s\"\n", what, text.size(),
        int(std::min<std::size_t>(text.size(), 400)), text.data());
    std::abort();
}

inline void Check(bool holds, const char* what, std::string_view text)
{
    if (!holds)
        Fail(what, text);
}

// The separators the program sets (",", ".") and one of two bytes, which no
// key types but which the reading must handle like any other.
inline std::string Separator(std::uint8_t choice)
{
    switch (choice % 3) {
    case 0:
        return ",";
    case 1:
        return ".";
    default:
        return "\xD9\xAB";  // U+066B ARABIC DECIMAL SEPARATOR
    }
}

// The same value as an x87 long double: significand and exponent taken apart
// and put together again, exact for every non-zero Extended.
inline long double ToLongDouble(const fpu::Extended& x)
{
    if (x == 0)
        return 0;
    int exponent = 0;
    const fpu::Extended fraction = frexp(abs(x), &exponent);  // in [1/2, 1)
    const auto significand = ldexp(fraction, 64).convert_to<std::uint64_t>();
    const long double magnitude = std::ldexp((long double)significand, exponent - 64);
    return x < 0 ? -magnitude : magnitude;
}

// The value the x87 unit reads from a decimal text with a point, by the C
// library, correctly rounded, with the unit's denormals; Extended has none,
// and reads anything below its smallest normal value as zero.
inline long double ReferenceValue(const std::string& dotText)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const long double value = strtold_l(dotText.c_str(), nullptr, cLocale);
    if (std::fabs(value) < LDBL_MIN)
        return std::signbit(value) ? -0.0L : 0.0L;
    return value;
}

}  // namespace fuzz
