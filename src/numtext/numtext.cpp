// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numtext/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fpu/cpp_int.h"

namespace numtext {

namespace {

std::string separator = ".";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Converts "digits.digits" times ten to the power exp10 to the nearest extended
// value, ties to even, exactly as the x87 unit reads a decimal number, for any
// number of digits: the value n * 10^e is held as an exact integer, or as an
// integer quotient with enough bits to round on and a sticky remainder.
// Beyond the extended range the result is infinite. Below 2^-16382 the x87
// unit would keep a denormal, which Extended cannot hold: zero instead, and a
// stored double is zero either way.
fpu::Extended ToExtended(std::string_view intDigits, std::string_view fracDigits, long exp10)
{
    using boost::multiprecision::cpp_int;

    std::string digits = std::string(intDigits).append(fracDigits);
    long e = exp10 - long(fracDigits.size());
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty())
        return 0;
    while (digits.back() == '0') {
        digits.pop_back();
        ++e;
    }
    // With d digits left, 10^(d-1+e) <= value < 10^(d+e). The largest
    // extended value is about 1.19E4932, the smallest normal one 3.36E-4932;
    // so the exponent cap of ParseNumberDot never reaches the big integers.
    // Every halfway point between two neighbouring values here, down to the
    // spacing 2^-16445, has at most 11515 significant digits. So the digits
    // beyond the first 11520 only tell whether anything lies below them: one
    // non-zero digit in their place decides every tie the same way, and the
    // big integers below stay small, whatever the length of the text.
    constexpr std::size_t kept = 11520;
    if (digits.size() > kept) {
        const bool sticky = digits.find_first_not_of('0', kept) != std::string::npos;
        e += long(digits.size() - kept);
        digits.resize(kept);
        if (sticky) {
            digits += '1';
            --e;
        }
    }
    const long d = long(digits.size());
    if (d - 1 + e > 4932)
        return std::numeric_limits<fpu::Extended>::infinity();
    if (d + e < -4932)
        return 0;

    // The value is q * 2^k, exactly unless inexact says that a remainder
    // below one unit of q was cut off.
    const cpp_int n(digits);
    cpp_int q;
    long k = 0;
    bool inexact = false;
    if (e >= 0) {
        q = n * boost::multiprecision::pow(cpp_int(10), unsigned(e));
    } else {
        // k makes num / den at least 2^65: the quotient has the 64 bits of
        // the significand, the bit that rounds it and at least one more, so
        // the remainder only tells whether anything lies below them.
        cpp_int num = n;
        cpp_int den = boost::multiprecision::pow(cpp_int(10), unsigned(-e));
        k = long(msb(num)) - long(msb(den)) - 66;
        if (k < 0)
            num <<= -k;
        else
            den <<= k;
        cpp_int r;
        divide_qr(num, den, q, r);
        inexact = r != 0;
    }

    // Keep 64 significant bits, but none below 2^-16445, the spacing of the
    // x87 denormals: a value just below 2^-16382 that rounds up to it there
    // gives the smallest normal value here as well.
    const long shift = std::max({ long(msb(q)) - 63, -16445 - k, 0L });
    if (shift > 0) {
        const bool half = bit_test(q, unsigned(shift - 1));
        const bool beyondHalf = inexact || long(lsb(q)) < shift - 1;
        q >>= shift;
        k += shift;
        if (half && (beyondHalf || bit_test(q, 0)))
            ++q;
    }
    // Rounding up may carry into a 65th bit, and only as 2^64.
    if (msb(q) == 64) {
        q >>= 1;
        ++k;
    }
    // ldexp gives infinity above the range and zero below its normal values;
    // k is never below -16445, far inside what ldexp takes.
    return ldexp(fpu::Extended(q.convert_to<std::uint64_t>()), int(k));
}

// Walks over a text; a position is the number of characters already taken.
class Scanner {
public:
    explicit Scanner(std::string_view text)
        : FText(text)
    {
    }

    bool AtEnd() const { return FPos >= FText.size(); }
    std::size_t Position() const { return FPos; }
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }

    bool Take(char c)
    {
        if (AtEnd() || FText[FPos] != c)
            return false;
        ++FPos;
        return true;
    }
    bool Take(std::string_view s)
    {
        if (s.empty() || FText.substr(FPos, s.size()) != s)
            return false;
        FPos += s.size();
        return true;
    }
    bool TakeExponentLetter() { return Take('E') || Take('e'); }
    void SkipSpaces()
    {
        while (Take(' ')) { }
    }
    // Returns -1, +1, or 0 when no sign follows.
    int TakeSign()
    {
        if (Take('-'))
            return -1;
        if (Take('+'))
            return +1;
        return 0;
    }
    std::string_view TakeDigits()
    {
        const std::size_t start = FPos;
        while (IsDigit(Peek()))
            ++FPos;
        return FText.substr(start, FPos - start);
    }

private:
    std::string_view FText;
    std::size_t FPos = 0;
};

}  // namespace

void SetDecimalSeparator(std::string s)
{
    separator = s.empty() ? "." : std::move(s);
}

const std::string& DecimalSeparator()
{
    return separator;
}

EConvertError::EConvertError(std::string_view text)
    : Exception("'" + std::string(text) + "' ist kein gültiger Fließkommawert")
{
}

std::string FormatNumber(double value)
{
    if (std::isinf(value))
        return "INF";
    if (std::isnan(value))
        return "NAN";
    if (value == 0)
        return "0";

    // The correctly rounded 18 significant digits, "d.ddddddddddddddddde-xx".
    // The text is put together in place, with one allocation for the result:
    // the conversion is the only work beside it.
    char buf[40];
    const auto end
        = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17)
              .ptr;
    char digits[18];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 17);
    const char* expText = buf + 20;  // just after the 'e'
    const bool negExp = *expText == '-';
    int exp10 = 0;
    std::from_chars(expText + 1, end, exp10);
    // E places the digits as 0.d1d2...d18 times ten to the E.
    int E = (negExp ? -exp10 : exp10) + 1;

    // Half up at the 16th digit, then keep 15.
    int count = 15;
    if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits[0] = '1';
            count = 1;
            ++E;
        } else {
            ++digits[i];
        }
    }
    while (digits[count - 1] == '0')  // the first digit is never 0
        --count;

    std::string text;
    text.reserve(24 + separator.size());
    if (value < 0)
        text += '-';
    if (E > 15 || E < -3) {
        text += digits[0];
        if (count > 1)
            text.append(separator).append(digits + 1, count - 1);
        char expBuf[8];
        text += 'E';
        text.append(expBuf, std::to_chars(expBuf, expBuf + sizeof expBuf, E - 1).ptr);
    } else if (E <= 0) {
        text.append(1, '0').append(separator).append(-E, '0').append(digits, count);
    } else if (count <= E) {
        text.append(digits, count).append(E - count, '0');
    } else {
        text.append(digits, E).append(separator).append(digits + E, count - E);
    }
    return text;
}

DecimalText ScanNumber(std::string_view text)
{
    Scanner scan(text);
    scan.SkipSpaces();
    const int sign = scan.TakeSign();

    const std::string_view intDigits = scan.TakeDigits();
    std::string_view fracDigits;
    const bool hasSeparator = scan.Take(separator);
    if (hasSeparator)
        fracDigits = scan.TakeDigits();
    if (intDigits.empty() && !hasSeparator)
        throw EConvertError(text);

    long exp10 = 0;
    if (scan.TakeExponentLetter()) {
        const int expSign = scan.TakeSign();
        while (exp10 < 500 && IsDigit(scan.Peek())) {
            exp10 = exp10 * 10 + (scan.Peek() - '0');
            scan.Take(scan.Peek());
        }
        if (expSign < 0)
            exp10 = -exp10;
    }

    scan.SkipSpaces();
    if (!scan.AtEnd())
        throw EConvertError(text);
    return { sign < 0, intDigits, fracDigits, exp10 };
}

fpu::Extended ParseNumber(std::string_view text)
{
    return ParseNumber(ScanNumber(text), text);
}

fpu::Extended ParseNumber(const DecimalText& number, std::string_view text)
{
    const fpu::Extended magnitude = ToExtended(number.intDigits, number.fracDigits, number.exp10);
    if (boost::multiprecision::isinf(magnitude))
        throw EConvertError(text);
    return number.negative ? -magnitude : magnitude;
}

DotParse ParseNumberDot(std::string_view text)
{
    const auto failAt = [](const Scanner& scan) {
        return DotParse { 0, int(scan.Position()) + 1 };
    };

    Scanner scan(text);
    if (scan.AtEnd())
        return failAt(scan);
    scan.SkipSpaces();
    const int sign = scan.TakeSign();
    if (sign != 0 && scan.AtEnd())
        return failAt(scan);

    const std::string_view intDigits = scan.TakeDigits();
    std::string_view fracDigits;
    if (scan.Take('.'))
        fracDigits = scan.TakeDigits();

    long exp10 = 0;
    if (scan.TakeExponentLetter()) {
        const int expSign = scan.TakeSign();
        const std::string_view expDigits = scan.TakeDigits();
        if (expDigits.empty())
            return failAt(scan);
        // Far beyond any exponent that could still give a finite non-zero
        // value. Capped before the next digit, so that the sum never
        // overflows, also where long has 32 bits (WebAssembly).
        constexpr long cap = 1'000'000'000;
        for (const char c : expDigits)
            exp10 = exp10 >= cap / 10 ? cap : exp10 * 10 + (c - '0');
        if (expSign < 0)
            exp10 = -exp10;
    }

    if (!scan.AtEnd())
        return failAt(scan);

    const fpu::Extended magnitude = ToExtended(intDigits, fracDigits, exp10);
    if (boost::multiprecision::isinf(magnitude))
        throw fpu::EOverflow();
    return { sign < 0 ? -magnitude : magnitude, 0 };
}

std::string SeparatorFor(std::string_view regional)
{
    return regional == "," ? "," : ".";
}

FieldValue ReadField(std::string_view text)
{
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    const DotParse parsed = ParseNumberDot(pointed);
    return { fpu::Store(parsed.value), parsed.position };
}

std::string NotANumberMessage(std::string_view text)
{
    return '"' + std::string(text) + "\" stellt keine gültige Fließkommazahl dar.";
}

}  // namespace numtext
