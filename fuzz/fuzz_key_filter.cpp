// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// FilterKey on any text, selection and character.
//
// Every answer keeps the filter's contract: a refused character leaves the
// text and puts the caret at the selection's end; an accepted one is
// Backspace, which removes the selection or the code point before the caret,
// or one of "0123456789+-,.eE", which replaces the selection (and a sign
// that follows it, when the character is a sign) and leaves the caret just
// after it.
//
// And the filter keeps a number a number as far as the caret: typed into a
// text that is a number or an allowed prefix of one, an accepted character
// leaves the text up to the caret a number or an allowed prefix. An allowed
// prefix is a text that becomes a number with one more digit ("", "-", "1E",
// "1E-"). Behind the caret the filter looks at nothing but a sign to
// replace, so a digit typed before a sign ("1-5") or an exponent letter
// typed before the decimal mark ("1E,5") is let through, as are the edits of
// Backspace; typed at the end, the whole text stays a number or a prefix.
//
// Input: a byte each for the selection's start and end (signed, so that
// places outside the text come up), the character (one byte; 0xFF and three
// more bytes for any code point), then the text, a byte a unit below 0x80,
// else two bytes for any UTF-16 unit, surrogates among them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "fpu/fpu.h"
#include "numtext/keyfilter.h"
#include "numtext/numtext.h"

namespace {

struct TInput {
    int selectionStart = 0, selectionEnd = 0;
    char32_t c = 0;
    std::u16string text;
};

std::optional<TInput> Decode(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return std::nullopt;
    TInput input;
    input.selectionStart = std::int8_t(data[0]);
    input.selectionEnd = std::int8_t(data[1]);
    std::size_t i = 2;
    input.c = data[i++];
    if (input.c == 0xFF) {
        if (size < i + 3)
            return std::nullopt;
        input.c = char32_t(data[i]) << 16 | char32_t(data[i + 1]) << 8 | data[i + 2];
        i += 3;
    }
    while (i < size) {
        const std::uint8_t b = data[i++];
        if (b < 0x80) {
            input.text += char16_t(b);
        } else if (i < size) {
            input.text += char16_t(((b & 0x7F) << 8 | data[i++]) << 1);
        }
    }
    return input;
}

// The text as ReadField's UTF-8, if it is ASCII.
std::optional<std::string> Ascii(std::u16string_view text)
{
    std::string ascii;
    for (const char16_t u : text) {
        if (u >= 0x80)
            return std::nullopt;
        ascii += char(u);
    }
    return ascii;
}

bool IsNumber(const std::string& text)
{
    try {
        return numtext::ReadField(text).position == 0;
    } catch (const fpu::EMathError&) {
        return true;  // a number beyond the range of a double
    }
}

// A number, or a text that one more digit makes one: every prefix of a
// number is, as the grammar accepts a digit wherever a number may go on.
bool IsNumberOrPrefix(std::u16string_view text)
{
    const std::optional<std::string> ascii = Ascii(text);
    return ascii && IsNumber(*ascii + "0");
}

bool IsSign(char16_t u)
{
    return u == u'+' || u == u'-';
}

bool IsSurrogatePair(std::u16string_view text, int at)
{
    return at >= 0 && std::size_t(at) + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF
        && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<TInput> input = Decode(data, size);
    if (!input)
        return 0;
    const std::u16string& text = input->text;
    const char32_t c = input->c;
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const int length = int(text.size());
    const int lo = std::clamp(std::min(input->selectionStart, input->selectionEnd), 0, length);
    const int hi = std::clamp(std::max(input->selectionStart, input->selectionEnd), 0, length);

    const numtext::KeyEdit edit
        = numtext::FilterKey(text, input->selectionStart, input->selectionEnd, c);

    if (!edit.accepted) {
        fuzz::Check(c != U'\b', "Backspace refused", raw);
        fuzz::Check(edit.text == text, "a refused character changed the text", raw);
        fuzz::Check(edit.caret == std::clamp(input->selectionEnd, 0, length),
            "a refused character moved the caret elsewhere than the selection's end", raw);
        return 0;
    }

    fuzz::Check(edit.start >= 0 && edit.length >= 0 && edit.start + edit.length <= length,
        "the edit lies outside the text", raw);
    std::u16string expected = text;
    expected.replace(
        std::size_t(edit.start), std::size_t(edit.length), edit.inserted ? 1 : 0, edit.inserted);
    fuzz::Check(edit.text == expected, "the text is not the edit made", raw);
    fuzz::Check(
        edit.caret == edit.start + (edit.inserted ? 1 : 0), "the caret is not after the edit", raw);

    if (c == U'\b') {
        fuzz::Check(edit.backspace && edit.inserted == 0, "Backspace inserted", raw);
        if (lo < hi)
            fuzz::Check(edit.start == lo && edit.length == hi - lo,
                "Backspace did not remove the selection", raw);
        else if (lo == 0)
            fuzz::Check(edit.length == 0, "Backspace at the start removed something", raw);
        else
            fuzz::Check(edit.start + edit.length == lo
                    && (edit.length == 1
                        || (edit.length == 2 && IsSurrogatePair(text, edit.start))),
                "Backspace did not remove the code point before the caret", raw);
        return 0;
    }

    fuzz::Check(
        c < 0x80 && std::string_view("0123456789+-,.eE").find(char(c)) != std::string_view::npos,
        "accepted a character that is no part of a number", raw);
    fuzz::Check(!edit.backspace && edit.inserted == c, "inserted another character", raw);
    const bool replacesSign = IsSign(char16_t(c)) && hi < length && IsSign(text[hi]);
    fuzz::Check(edit.start == lo && edit.length == hi - lo + (replacesSign ? 1 : 0),
        "the edit is not the selection, with a sign that follows a typed sign", raw);

    if (IsNumberOrPrefix(text)) {
        fuzz::Check(IsNumberOrPrefix(std::u16string_view(edit.text).substr(0, edit.caret)),
            "the text up to the caret is no longer a number or a prefix of one", raw);
    }
    return 0;
}
