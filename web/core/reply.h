// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The worksheet's answers as the page reads them, as JavaScript values: the
// texts written into the fields, in order, the field that takes the focus,
// and the message box shown after them.

#include <emscripten/val.h>

#include <optional>

#include "worksheet/worksheet.h"

namespace webcore {

// The caption of the desktop's boxes for failures and information: its
// title, from its program file "abstand".
inline constexpr const char* kCaption = "abstand";

// {caption: "abstand", kind: "info" or "error", text}, or null.
emscripten::val Value(const std::optional<worksheet::TMeldung>& message);
// {writes: [[field, text], ...], message, focus: field or null}
emscripten::val Value(const worksheet::TAntwort& answer);
// {titel, schritte: [{titel, zeilen: [{text: the line's plain form, teile:
// [piece, ...]}, ...]}, ...], text: the plain text}, each piece {art: "text",
// text}, {art: "bruch", zaehler, nenner} or {art: "wurzel", radikand}.
emscripten::val Value(const worksheet::TLoesungsweg& weg);

}  // namespace webcore
