// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shim/string.h"

#include <algorithm>
#include <cstdio>

#include "core/utf.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point that the sequence at utf8[i] encodes, or U+FFFD; i moves
// past what it reads (one byte for an invalid start, the valid prefix of a
// sequence cut short), as the WHATWG decoder and QString::fromUtf8 do.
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

}  // namespace

QString::QString(const char* utf8)
    : FText(utf8 ? Utf16(utf8) : std::u16string())
{
}

QString::QString(const char* utf8, std::size_t length)
    : FText(Utf16(std::string_view(utf8, length)))
{
}

// As the module converts the page's texts (web/core/utf.h).
std::string QString::toStdString() const
{
    return webcore::Utf8(FText);
}

QString QString::arg(const QString& a) const
{
    // The lowest place marker %1 ... %99 in the text.
    int lowest = 100;
    for (std::size_t i = 0; i + 1 < FText.size(); ++i)
        if (FText[i] == u'%' && FText[i + 1] >= u'1' && FText[i + 1] <= u'9') {
            int n = FText[i + 1] - u'0';
            if (i + 2 < FText.size() && FText[i + 2] >= u'0' && FText[i + 2] <= u'9')
                n = n * 10 + (FText[i + 2] - u'0');
            lowest = std::min(lowest, n);
        }
    if (lowest == 100)
        return *this;
    const std::u16string marker = QString(("%" + std::to_string(lowest)).c_str()).FText;
    QString result;
    for (std::size_t i = 0; i < FText.size();) {
        const bool longer = i + marker.size() < FText.size() && FText[i + marker.size()] >= u'0'
            && FText[i + marker.size()] <= u'9';
        if (FText.compare(i, marker.size(), marker) == 0 && !longer) {
            result.FText += a.FText;
            i += marker.size();
        } else {
            result.FText += FText[i++];
        }
    }
    return result;
}

QString QString::arg(int a) const
{
    return arg(static_cast<long long>(a));
}

QString QString::arg(long long a) const
{
    return arg(QString(std::to_string(a).c_str()));
}

QString QString::arg(double a, int fieldWidth, char format, int precision) const
{
    char buffer[64];
    const char conversion[] = { '%', '*', '.', '*', format, 0 };
    std::snprintf(buffer, sizeof buffer, conversion, fieldWidth, precision < 0 ? 6 : precision, a);
    return arg(QString(buffer));
}
