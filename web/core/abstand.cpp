// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/abstand.h"

#include <string>

#include "core/form.h"
#include "core/json.h"
#include "core/reply.h"
#include "core/utf.h"
#include "numtext/keyfilter.h"
#include "numtext/numtext.h"

namespace {

using namespace webcore;

// The answer the page reads before its next call.
std::string answer;

// Every exception is caught: one unwinding into JavaScript would leave the
// module in a state no handler expects. The handlers report their own
// failures; what is left is running out of memory while answering, which
// the answer `fallback`, a fixed text, reports without needing any.
template <typename Handler> const char* Answer(const char* fallback, Handler&& handler) noexcept
{
    try {
        answer = handler();
        return answer.c_str();
    } catch (...) {
        return fallback;
    }
}

// What the desktop reports for a failing allocation, as a reply and as the
// answer of a change.
constexpr const char* kReplyOutOfMemory
    = "{\"writes\": [], \"message\": {\"caption\": \"abstand\", \"kind\": \"error\", "
      "\"text\": \"std::bad_alloc.\"}, \"focus\": null}";
constexpr const char* kChangeOutOfMemory = "{\"message\": {\"caption\": \"abstand\", "
                                           "\"kind\": \"error\", \"text\": \"std::bad_alloc.\"}}";

std::string Json(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

const char* abstand_set_separator(const char* regional)
{
    return Answer("\".\"", [regional] {
        numtext::SetDecimalSeparator(numtext::SeparatorFor(regional));
        return Quoted(numtext::DecimalSeparator());
    });
}

const char* abstand_start()
{
    return Answer(kReplyOutOfMemory, [] { return Json(Start()); });
}

const char* abstand_ok(const char* ax, const char* ay, const char* az, const char* bx,
    const char* by, const char* bz, const char* cx, const char* cy, const char* cz)
{
    return Answer(kReplyOutOfMemory, [&] {
        return Json(OK({ ax, ay, az, bx, by, bz, cx, cy, cz }));
    });
}

const char* abstand_exact(const char* field, const char* text)
{
    return Answer("\"\"", [field, text] { return Quoted(Exact(field, text)); });
}

const char* abstand_loesungsweg()
{
    return Answer("{\"titel\": \"Der Lösungsweg\", \"schritte\": [], \"text\": \"\"}",
        [] { return Json(Loesungsweg()); });
}

const char* abstand_field_changed(const char* text)
{
    return Answer(
        kChangeOutOfMemory, [text] { return "{\"message\": " + Json(FieldChanged(text)) + "}"; });
}

namespace {

// A key edit's own fields: how it changes the text.
std::string EditFields(const numtext::KeyEdit& edit)
{
    return "\"accepted\": " + Json(edit.accepted) + ", \"backspace\": " + Json(edit.backspace)
        + ", \"start\": " + std::to_string(edit.start)
        + ", \"length\": " + std::to_string(edit.length)
        + ", \"inserted\": " + Quoted(std::u16string(edit.inserted ? 1 : 0, edit.inserted));
}

}  // namespace

const char* abstand_filter(const char* text, int selStart, int selEnd, int codePoint)
{
    // Refused, as nothing can be computed.
    constexpr const char* refused
        = "{\"accepted\": false, \"backspace\": false, \"start\": 0, "
          "\"length\": 0, \"inserted\": \"\", \"text\": \"\", \"caret\": 0}";
    return Answer(refused, [&] {
        const numtext::KeyEdit edit
            = numtext::FilterKey(Utf16(text), selStart, selEnd, char32_t(codePoint));
        return "{" + EditFields(edit) + ", \"text\": " + Quoted(edit.text)
            + ", \"caret\": " + std::to_string(edit.caret) + "}";
    });
}

const char* abstand_type(const char* text, int selStart, int selEnd, const char* typed)
{
    constexpr const char* nothing = "{\"edits\": 0, \"refused\": 0, \"text\": \"\", "
                                    "\"caret\": 0, \"last\": {}}";
    return Answer(nothing, [&] {
        std::u16string now = Utf16(text);
        int start = selStart;
        int end = selEnd;
        int edits = 0;
        int refused = 0;
        numtext::KeyEdit last;
        for (const char32_t c : CodePoints(typed)) {
            numtext::KeyEdit edit = numtext::FilterKey(now, start, end, c);
            if (!edit.accepted) {
                ++refused;
                continue;
            }
            ++edits;
            now = std::move(edit.text);
            start = end = edit.caret;
            last = std::move(edit);
        }
        return "{\"edits\": " + std::to_string(edits) + ", \"refused\": " + std::to_string(refused)
            + ", \"text\": " + Quoted(now) + ", \"caret\": " + std::to_string(start)
            + ", \"last\": {" + EditFields(last) + "}}";
    });
}
