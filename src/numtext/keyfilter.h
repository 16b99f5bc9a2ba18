// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What typing does in a number field. The desktop's line edit and the web
// page's field both ask here, so the rules exist once. Texts and places count
// UTF-16 code units, as the strings of both faces do.

#include <string>
#include <string_view>

namespace numtext {

// The result of one typed character. A refused character leaves the text as
// it is, and the field beeps. An accepted one either is Backspace, which the
// field performs itself (it removes the selection, else the character before
// the caret), or replaces the text from start on for length units by
// `inserted`, leaving the caret just after it.
struct KeyEdit {
    bool accepted = false;
    bool backspace = false;
    int start = 0;
    int length = 0;
    char16_t inserted = 0;
    std::u16string text;  // the text once the edit is made
    int caret = 0;  // the caret then (refused: selectionEnd, as given)
};

// The key filter of a number field: character c typed over the selection
// [selectionStart, selectionEnd), or at the caret when the two are equal.
// Digits may go anywhere; a sign at the start or right after the exponent
// letter, where it replaces a sign that follows; one decimal mark, "," or ".",
// after a digit and before the exponent; one exponent letter, not at the
// start. Backspace ('\b') is always accepted; every other character,
// control characters included, is refused. The rules look at the whole text,
// the selection included, as it stands before the edit.
KeyEdit FilterKey(std::u16string_view text, int selectionStart, int selectionEnd, char32_t c);

}  // namespace numtext
