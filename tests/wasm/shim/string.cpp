// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shim/string.h"

#include <algorithm>
#include <cstdio>

#include "core/utf.h"


QString::QString(const char* utf8)
    : FText(utf8 ? webcore::Utf16(utf8) : std::u16string())
{
}

QString::QString(const char* utf8, std::size_t length)
    : FText(webcore::Utf16(std::string_view(utf8, length)))
{
}

std::string QString::toStdString() const
{
    std::string out;
    for (std::size_t i = 0; i < FText.size(); ++i) {
        char32_t c = FText[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < FText.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (FText[i + 1] - 0xDC00);
            ++i;
        }
        webcore::AppendUtf8(out, c);
    }
    return out;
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
