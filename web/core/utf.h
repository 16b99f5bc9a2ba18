// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The page's strings, UTF-16, as the core reads them: its numbers and
// messages in UTF-8, the key filter's characters as code points. A lone
// surrogate, which neither can carry, becomes one U+FFFD, as a browser's
// encoder makes it.

#include <string>
#include <string_view>

namespace webcore {

std::string Utf8(std::u16string_view utf16);

std::u32string CodePoints(std::u16string_view utf16);

}  // namespace webcore
