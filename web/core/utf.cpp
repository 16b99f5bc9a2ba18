// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utf.h"

namespace webcore {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point that the sequence at utf8[i] encodes, or U+FFFD; i moves
// past what it reads (one byte for an invalid start, the valid prefix of a
// sequence cut short), as the WHATWG decoder does.
char32_t Next(std::string_view utf8, std::size_t& i)
{
    const unsigned char first = utf8[i++];
    if (first < 0x80)
        return first;
    int more;
    char32_t c;
    // The allowed range of the second byte narrows for E0, ED, F0 and F4, so
    // that overlong forms, surrogates and values beyond U+10FFFF never decode.
    unsigned char low = 0x80, high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        more = 1;
        c = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        more = 2;
        c = first & 0x0F;
        if (first == 0xE0)
            low = 0xA0;
        if (first == 0xED)
            high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        more = 3;
        c = first & 0x07;
        if (first == 0xF0)
            low = 0x90;
        if (first == 0xF4)
            high = 0x8F;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= utf8.size())
            return kReplacement;
        const unsigned char byte = utf8[i];
        if (k == 0 ? (byte < low || byte > high) : !IsContinuation(byte))
            return kReplacement;
        c = (c << 6) | (byte & 0x3F);
        ++i;
    }
    return c;
}

}  // namespace

std::u16string Utf16(std::string_view utf8)
{
    std::u16string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = Next(utf8, i);
        if (c < 0x10000) {
            text += char16_t(c);
        } else {
            text += char16_t(0xD800 + ((c - 0x10000) >> 10));
            text += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return text;
}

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

std::u32string CodePoints(std::string_view utf8)
{
    // Utf16 leaves no lone surrogate: each high one is followed by a low one.
    const std::u16string units = Utf16(utf8);
    std::u32string points;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size())
            points += 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00);
        else
            points += unit;
    }
    return points;
}

}  // namespace webcore
