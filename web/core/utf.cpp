// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utf.h"

namespace webcore {

namespace {

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point at utf16[i], i moved past it: a surrogate pair's, or U+FFFD
// for a lone surrogate.
char32_t Next(std::u16string_view utf16, std::size_t& i)
{
    const char32_t unit = utf16[i++];
    if (IsHighSurrogate(unit) && i < utf16.size() && IsLowSurrogate(utf16[i]))
        return 0x10000 + ((unit - 0xD800) << 10) + (utf16[i++] - 0xDC00);
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        return 0xFFFD;
    return unit;
}

// Appends code point c, a Unicode scalar value, as UTF-8.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string Utf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size();)
        AppendUtf8(out, Next(utf16, i));
    return out;
}

std::u32string CodePoints(std::u16string_view utf16)
{
    std::u32string points;
    points.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size();)
        points += Next(utf16, i);
    return points;
}

}  // namespace webcore
