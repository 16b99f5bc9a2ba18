// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The JSON texts the module returns to the page.

#include <string>
#include <string_view>

namespace webcore {

// A JSON string of a UTF-8 text: the quotation mark and the backslash
// escaped, control characters as \u00XX, everything else as it stands.
std::string Quoted(std::string_view utf8);

// A JSON string of a UTF-16 text. A lone surrogate, which UTF-8 cannot carry,
// is written as its escape, so that the page reads back exactly this text.
std::string Quoted(std::u16string_view utf16);

}  // namespace webcore
