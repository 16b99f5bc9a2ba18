// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// UTF-8 and UTF-16 for the module's boundary: the page hands over UTF-8, while
// the key filter counts places in UTF-16 code units, as QString and the
// page's own strings do.

#include <string>
#include <string_view>

namespace webcore {

// Decodes UTF-8; a byte that begins no valid sequence, a sequence cut short,
// an overlong form, a surrogate or a value beyond U+10FFFF each become one
// U+FFFD, as a browser's decoder makes them.
std::u16string Utf16(std::string_view utf8);

// The code points of a UTF-8 text, decoded as Utf16 decodes it.
std::u32string CodePoints(std::string_view utf8);

// Appends code point c as UTF-8; c must be a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace webcore
