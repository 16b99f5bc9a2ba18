// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numtext/keyfilter.h"

#include <algorithm>

namespace numtext {

namespace {

bool IsSign(char32_t c)
{
    return c == U'+' || c == U'-';
}
bool IsDecimalMark(char32_t c)
{
    return c == U',' || c == U'.';
}
bool IsExponentLetter(char32_t c)
{
    return c == U'e' || c == U'E';
}
bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool Contains(std::u16string_view text, char16_t c)
{
    return text.find(c) != std::u16string_view::npos;
}

// Whether the caret at p stands after the exponent letter and the character
// just behind it, the exponent's sign or first digit.
bool ExponentBefore(std::u16string_view text, int p)
{
    std::size_t q = text.find(u'e');
    if (q == std::u16string_view::npos)
        q = text.find(u'E');
    return q != std::u16string_view::npos && std::size_t(p) > q + 1;
}

bool Accepts(std::u16string_view text, int p, char32_t c)
{
    const char32_t before = p > 0 ? text[p - 1] : 0;
    if (c == U'\b' || IsDigit(c))
        return true;
    if (IsSign(c))
        return p == 0 || IsExponentLetter(before);
    if (IsDecimalMark(c))
        return p > 0 && IsDigit(before) && !Contains(text, u'.') && !Contains(text, u',')
            && !ExponentBefore(text, p);
    if (IsExponentLetter(c))
        return p > 0 && !Contains(text, u'e') && !Contains(text, u'E');
    return false;
}

// Backspace removes the selection, else the code point before the caret (a
// surrogate pair whole).
void Backspace(KeyEdit& edit, std::u16string_view text, int start, int end)
{
    if (start == end && start > 0) {
        --start;
        const bool pair = start > 0 && text[start] >= 0xDC00 && text[start] <= 0xDFFF
            && text[start - 1] >= 0xD800 && text[start - 1] <= 0xDBFF;
        if (pair)
            --start;
    }
    edit.backspace = true;
    edit.start = start;
    edit.length = end - start;
}

}  // namespace

KeyEdit FilterKey(std::u16string_view text, int selectionStart, int selectionEnd, char32_t c)
{
    const int size = int(text.size());
    const int start = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
    const int end = std::clamp(std::max(selectionStart, selectionEnd), 0, size);
    KeyEdit edit;
    edit.text = text;
    edit.caret = std::clamp(selectionEnd, 0, size);
    if (!Accepts(text, start, c))
        return edit;
    edit.accepted = true;
    if (c == U'\b') {
        Backspace(edit, text, start, end);
    } else {
        edit.start = start;
        edit.length = end - start;
        edit.inserted = char16_t(c);  // every accepted character is ASCII
        // A typed sign replaces a sign that follows the caret, or the
        // selection, so that typing over a selected "1e" of "1e-5" gives "+5".
        if (IsSign(c) && end < size && IsSign(text[end]))
            ++edit.length;
    }
    edit.text.replace(edit.start, edit.length, edit.inserted ? 1 : 0, edit.inserted);
    edit.caret = edit.start + (edit.inserted ? 1 : 0);
    return edit;
}

}  // namespace numtext
