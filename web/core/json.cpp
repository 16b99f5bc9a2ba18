// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/json.h"

#include "core/utf.h"

namespace webcore {

namespace {

void AppendEscape(std::string& out, char16_t unit)
{
    constexpr char hex[] = "0123456789abcdef";
    out += "\\u";
    // Takes the four hex digits from the highest down, leading zeros included, as JSON requires:
    // 0x1F gives 0, 0, 1, f.
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(unit >> shift) & 0xF];
}

// Whether ASCII character c needs an escape, and writes it if so.
bool AppendAsciiEscape(std::string& out, char16_t c)
{
    if (c == u'"' || c == u'\\') {
        out += '\\';
        out += char(c);
        return true;
    }
    if (c < 0x20) {
        AppendEscape(out, c);
        return true;
    }
    return false;
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string Quoted(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    // Bytes from 0x80 up are never escaped, so multi-byte UTF-8 sequences pass through whole; the
    // input is not checked for validity.
    for (const char c : utf8)
        if (!AppendAsciiEscape(out, static_cast<unsigned char>(c)))
            out += c;
    out += '"';
    return out;
}

std::string Quoted(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (AppendAsciiEscape(out, unit))
            continue;
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // counts as lone and is escaped below.
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            // Skips the low half, which would otherwise be written again as a lone surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendEscape(out, unit);
        } else {
            AppendUtf8(out, unit);
        }
    }
    out += '"';
    return out;
}

}  // namespace webcore
