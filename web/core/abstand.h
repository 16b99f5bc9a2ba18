// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The functions the page calls (core.ccall / core.cwrap). Texts are UTF-8;
// each function returns a JSON text that stays valid until the next call.
// Nothing throws out of them: a failure is part of the answer.

#include <emscripten/emscripten.h>

extern "C" {

// Takes the separator the regional settings name, as numtext::SeparatorFor
// does ("," stays, anything else becomes "."), for every number from now on.
// Returns the one taken as a JSON string.
EMSCRIPTEN_KEEPALIVE const char* abstand_set_separator(const char* regional);

// The start-up example: {"writes": [[field, text], ...], "message": null or
// {"caption", "kind", "text"}, "focus": null or a field}. The message's text
// is one paragraph already (worksheet::EinAbsatz).
EMSCRIPTEN_KEEPALIVE const char* abstand_start();

// One click on OK with the nine input fields' texts; answers as
// abstand_start.
EMSCRIPTEN_KEEPALIVE const char* abstand_ok(const char* ax, const char* ay, const char* az,
    const char* bx, const char* by, const char* bz, const char* cx, const char* cy, const char* cz);

// The exact line of result field `field` (its name in the form) while it
// holds text, as a JSON string: "exakt: 102/107" while that is the text the
// computation wrote there, else "".
EMSCRIPTEN_KEEPALIVE const char* abstand_exact(const char* field, const char* text);

// The solution of the last start or click, for the page's section "Der
// Lösungsweg": {"titel", "schritte", "text"} as webcore::Json gives it
// (core/reply.h), or {"titel", "schritte": [], "text": ""} when memory
// runs out.
EMSCRIPTEN_KEEPALIVE const char* abstand_loesungsweg();

// After any change of an input field's text: {"message": null or the box}.
EMSCRIPTEN_KEEPALIVE const char* abstand_field_changed(const char* text);

// Character codePoint typed into an input field holding text, over the
// selection [selStart, selEnd) in UTF-16 code units: {"accepted", "backspace",
// "start", "length", "inserted", "text", "caret"} as numtext::FilterKey
// answers ("inserted" is "" but for an inserting edit).
EMSCRIPTEN_KEEPALIVE const char* abstand_filter(
    const char* text, int selStart, int selEnd, int codePoint);

// A whole text typed at once (a commit, a dictated or long input), one code
// point after another through the same filter, each against the text the
// ones before it have left: {"edits", "refused", "text", "caret", "last"},
// the numbers of accepted and refused code points, where they leave the field,
// and the last accepted edit's own fields as abstand_filter gives them.
// One call for all, as a text of thousands of characters would otherwise
// cross into the module thousands of times with the whole text each way.
EMSCRIPTEN_KEEPALIVE const char* abstand_type(
    const char* text, int selStart, int selEnd, const char* typed);
}
