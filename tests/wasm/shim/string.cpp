#include "shim/string.h"

#include <algorithm>
#include <cstdio>

namespace {

// UTF-8 to UTF-16; the tests' texts are valid UTF-8.
std::u16string Decode(const char* s, std::size_t n)
{
    std::u16string text;
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        const int more = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = more == 0 ? b : b & (0x3F >> more);
        for (int k = 1; k <= more && i + k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += more + 1;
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
    : FText(utf8 ? Decode(utf8, std::char_traits<char>::length(utf8)) : std::u16string())
{
}

QString::QString(const char* utf8, std::size_t length)
    : FText(Decode(utf8, length))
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
