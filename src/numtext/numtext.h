// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Numbers as text: the one conversion of a double into display text, and the
// two ways of reading a number back. Texts are UTF-8.

#include <string>
#include <string_view>

#include "fpu/fpu.h"

namespace numtext {

// The regional decimal separator, one character (UTF-8 encoded), set once at
// start-up from the user's regional settings; "." until then. FormatNumber and
// ParseNumber use it, ParseNumberDot never does.
void SetDecimalSeparator(std::string separator);
const std::string& DecimalSeparator();
// The separator the program takes for the one the regional settings name: a
// comma stays a comma, anything else becomes ".". Arabic settings name the
// momayyez "٫", which no key types and the window's font draws as a gap.
std::string SeparatorFor(std::string_view regional);

// Raised by ParseNumber; the message carries the whole input text.
class EConvertError : public fpu::Exception {
public:
    explicit EConvertError(std::string_view text);
};

// General format with 15 significant digits: "INF", "NAN", "0" for either
// zero; fixed form from 0.0001 up to, not including, 1E15, scientific form
// ("1,5E-7", "1E15") outside. Never fails.
std::string FormatNumber(double value);

// Strict reading with the regional separator:
//   spaces* [+-] digits* [sep digits*] [(E|e) [+-] digits*] spaces*
// where the mantissa must hold at least one digit or the separator, and
// exponent digits stop being taken once the exponent has reached 500.
// The whole text must match and the value must lie within the extended range,
// else EConvertError. A value beyond the double range is returned as it is:
// storing it is what faults.
fpu::Extended ParseNumber(std::string_view text);

// A text as ParseNumber's grammar reads it, before any rounding: the number
// is (negative ? -1 : 1) * N * 10^(exp10 - fracDigits.size()), where N is the
// integer that intDigits followed by fracDigits spell (leading zeros
// included; either may be empty). The two views point into the scanned text.
struct DecimalText {
    bool negative;
    std::string_view intDigits;
    std::string_view fracDigits;
    long exp10;  // capped as ParseNumber caps it, so below 5000 in magnitude
};
// Scans the whole text by ParseNumber's grammar, with the regional separator;
// a text that does not match raises EConvertError. The value is not checked
// against any range.
DecimalText ScanNumber(std::string_view text);
// ParseNumber's value for what ScanNumber has scanned of text, which the
// error names.
fpu::Extended ParseNumber(const DecimalText& number, std::string_view text);

// Tolerant reading that knows only the point:
//   spaces* [+-] digits* [. digits*] [(E|e) [+-] digits+]
// position is 0 on success, else the 1-based index of the first character that
// does not fit (the length plus one when the text ends too early, 1 for the
// empty text); value means nothing then. A value beyond the extended range
// raises fpu::EOverflow; one below it becomes 0.
struct DotParse {
    fpu::Extended value;
    int position;
};
DotParse ParseNumberDot(std::string_view text);

// A number field's text as it stands while typing: every "," read as "." by
// ParseNumberDot and the value stored as a double. position as ParseNumberDot
// gives it. A value beyond the double range raises fpu::EOverflow.
struct FieldValue {
    double value;
    int position;  // 0 when the text is a number
};
FieldValue ReadField(std::string_view text);

// What a number field says of a text that is no number: "\"abc\" stellt
// keine gültige Fließkommazahl dar."
std::string NotANumberMessage(std::string_view text);

}  // namespace numtext
