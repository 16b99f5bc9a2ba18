// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The page's worksheet: the one the desktop window holds, from start-up to
// the page's end, and the check of an input field's text after each change
// (TFloatEdit's).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "worksheet/worksheet.h"

namespace webcore {

// The start-up example, written into every field.
worksheet::TAntwort Start();

// One click on OK with the texts of the nine input fields, A's coordinates
// first.
worksheet::TAntwort OK(const std::array<std::string_view, 9>& texts);

// The solution of the last start or click (worksheet::TArbeitsblatt::Loesungsweg).
worksheet::TLoesungsweg Loesungsweg();

// The exact line of the result field of that name while it holds text, as
// the worksheet gives it; empty for any other field.
std::string Exact(std::string_view field, std::string_view text);

// After any change of an input field's text: the report of a number beyond
// the double range (the text stays as it is), else none.
std::optional<worksheet::TMeldung> FieldChanged(std::string_view text);

}  // namespace webcore
