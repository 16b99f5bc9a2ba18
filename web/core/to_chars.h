// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The libc++ of Debian's emscripten (3.1.6) has std::to_chars for integers
// only. numtext::FormatNumber needs the double's correctly rounded digits in
// scientific form; the build of web/ puts this header before numtext.cpp.
// emscripten's C library (musl) prints a double's exact decimal value, rounded
// to nearest with ties to even as to_chars does, and knows no locale but "C",
// so its "%.*e" gives the same characters.

#include <charconv>
#include <cstdio>
#include <system_error>

namespace std {

inline to_chars_result to_chars(
    char* first, char* last, double value, chars_format format, int precision)
{
    if (format != chars_format::scientific)
        return { last, errc::value_too_large };  // never asked for
    const int length = snprintf(first, size_t(last - first), "%.*e", precision, value);
    if (length < 0 || length >= last - first)
        return { last, errc::value_too_large };
    return { first + length, errc() };
}

}  // namespace std
