// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The functions the page calls, bound by embind as functions of the module
// under the names given here (Module.start() and so on). Texts come as the
// page's own strings, UTF-16, NULs and lone surrogates included: the key
// filter sees them as they are, as the desktop's does a QString, while what
// the core reads as UTF-8 has one U+FFFD for each lone surrogate
// (core/utf.h). Answers are JavaScript values. Nothing throws out of them: a
// failure is part of the answer.

#include <emscripten/val.h>

#include <string>

namespace page {

// setSeparator(regional): takes the separator the regional settings name, as
// numtext::SeparatorFor does ("," stays, anything else becomes "."), for
// every number from now on. Returns the one taken.
emscripten::val SetSeparator(const std::u16string& regional);

// start(): the start-up example, {writes: [[field, text], ...], message: null
// or {caption, kind, text}, focus: null or a field}. The message's text is
// one paragraph already (worksheet::EinAbsatz).
emscripten::val Start();

// ok(ax, ay, az, bx, by, bz, cx, cy, cz): one click on OK with the nine input
// fields' texts; answers as start().
emscripten::val OK(const std::u16string& ax, const std::u16string& ay, const std::u16string& az,
    const std::u16string& bx, const std::u16string& by, const std::u16string& bz,
    const std::u16string& cx, const std::u16string& cy, const std::u16string& cz);

// exact(field, text): the exact line of result field `field` (its name in
// the form) while it holds text: "exakt: 102/107" while that is the text the
// computation wrote there, else "".
emscripten::val Exact(const std::u16string& field, const std::u16string& text);

// loesungsweg(): the solution of the last start or click, for the page's
// section "Der Lösungsweg": {titel, schritte, text} as webcore::Value gives
// it (core/reply.h), or {titel, schritte: [], text: ""} when memory runs out.
emscripten::val Loesungsweg();

// fieldChanged(text): after any change of an input field's text, {message:
// null or the box}.
emscripten::val FieldChanged(const std::u16string& text);

// filter(text, selStart, selEnd, codePoint): character codePoint typed into an
// input field holding text, over the selection [selStart, selEnd) in UTF-16
// code units: {accepted, backspace, start, length, inserted, text, caret} as
// numtext::FilterKey answers (inserted is "" but for an inserting edit).
emscripten::val Filter(const std::u16string& text, int selStart, int selEnd, int codePoint);

// type(text, selStart, selEnd, typed): a whole text typed at once (a commit,
// a dictated or long input), one code point after another through the same
// filter, each against the text the ones before it have left: {edits,
// refused, text, caret, last}, the numbers of accepted and refused code
// points, where they leave the field, and the last accepted edit's own fields
// as filter() gives them. One call for all, as a text of thousands of
// characters would otherwise cross into the module thousands of times with
// the whole text each way.
emscripten::val Type(
    const std::u16string& text, int selStart, int selEnd, const std::u16string& typed);

}  // namespace page
