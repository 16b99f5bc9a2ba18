// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/abstand.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/form.h"
#include "core/reply.h"
#include "core/utf.h"
#include "numtext/keyfilter.h"
#include "numtext/numtext.h"

namespace page {

using namespace webcore;
using emscripten::val;

namespace {

// Every exception is caught: one unwinding into JavaScript would leave the
// module in a state no handler expects. The handlers report their own
// failures; what is left is running out of memory while answering, which the
// answer fallback() reports, made of constants alone.
template <typename Handler, typename Fallback>
val Answer(Handler&& handler, Fallback&& fallback) noexcept
{
    // An exception from fallback() has no handler left: noexcept then ends the program through
    // std::terminate, so a fallback should do as little as it can. Whatever type the handler
    // threw, the caller gets the same fixed answer.
    try {
        return handler();
    } catch (...) {
        return fallback();
    }
}

// What the desktop reports for a failing allocation.
val OutOfMemory()
{
    // Has the same keys as webcore::Value gives for a message, so the page reads both alike; a key
    // added there belongs here too.
    val box = val::object();
    box.set("caption", kCaption);
    box.set("kind", "error");
    box.set("text", "std::bad_alloc.");
    return box;
}

val ReplyOutOfMemory()
{
    // Same shape as Value(TAntwort), with no writes and no focus, so this answer carries no new
    // text for any field.
    val reply = val::object();
    reply.set("writes", val::array());
    reply.set("message", OutOfMemory());
    reply.set("focus", val::null());
    return reply;
}

}  // namespace

val SetSeparator(const std::u16string& regional)
{
    return Answer(
        [&] {
            numtext::SetDecimalSeparator(numtext::SeparatorFor(Utf8(regional)));
            return val(numtext::DecimalSeparator());
        },
        [] { return val("."); });
}

val Start()
{
    // The qualifier is needed: inside page the plain name Start means this function, which hides
    // the one the using directive brings in.
    return Answer([] { return Value(webcore::Start()); }, ReplyOutOfMemory);
}

val OK(const std::u16string& ax, const std::u16string& ay, const std::u16string& az,
    const std::u16string& bx, const std::u16string& by, const std::u16string& bz,
    const std::u16string& cx, const std::u16string& cy, const std::u16string& cz)
{
    return Answer(
        [&] {
            // The order fixes the index of each coordinate: A's are 0 to 2, B's 3 to 5, C's 6 to
            // 8.
            const std::array<std::string, 9> texts = { Utf8(ax), Utf8(ay), Utf8(az), Utf8(bx),
                Utf8(by), Utf8(bz), Utf8(cx), Utf8(cy), Utf8(cz) };
            // The views only point into texts, which therefore has to live until webcore::OK
            // returns; views made straight from Utf8's temporaries would dangle.
            std::array<std::string_view, 9> views;
            std::copy(texts.begin(), texts.end(), views.begin());
            return Value(webcore::OK(views));
        },
        ReplyOutOfMemory);
}

val Exact(const std::u16string& field, const std::u16string& text)
{
    // An unknown field, a text that no longer matches and a failure all give "", so the page
    // cannot tell them apart.
    return Answer(
        [&] { return val(webcore::Exact(Utf8(field), Utf8(text))); }, [] { return val(""); });
}

val Loesungsweg()
{
    return Answer([] { return Value(webcore::Loesungsweg()); },
        [] {
            val weg = val::object();
            // val(const char*) reads its text as Latin-1: "\xF6" is "ö".
            weg.set("titel", "Der L\xF6sungsweg");
            weg.set("schritte", val::array());
            weg.set("text", "");
            return weg;
        });
}

val FieldChanged(const std::u16string& text)
{
    return Answer(
        [&] {
            // webcore::FieldChanged turns a failed reading into a message itself. The fallback
            // covers what fails around it, such as the conversion to UTF-8 or building the answer.
            val change = val::object();
            change.set("message", Value(webcore::FieldChanged(Utf8(text))));
            return change;
        },
        [] {
            val change = val::object();
            change.set("message", OutOfMemory());
            return change;
        });
}

namespace {

// A key edit's own fields, how it changes the text, set on `into`.
void SetEditFields(val& into, const numtext::KeyEdit& edit)
{
    // Leaves out text and caret, which Filter and Type set themselves; Type relies on this, as the
    // text of its last edit has been moved away by then.
    into.set("accepted", edit.accepted);
    into.set("backspace", edit.backspace);
    into.set("start", edit.start);
    into.set("length", edit.length);
    // The count of 0 or 1 makes this "" when edit.inserted is zero, rather than a string holding
    // one NUL.
    into.set("inserted", std::u16string(edit.inserted ? 1 : 0, edit.inserted));
}

}  // namespace

val Filter(const std::u16string& text, int selStart, int selEnd, int codePoint)
{
    return Answer(
        [&] {
            const numtext::KeyEdit edit
                = numtext::FilterKey(text, selStart, selEnd, char32_t(codePoint));
            val answer = val::object();
            SetEditFields(answer, edit);
            answer.set("text", edit.text);
            answer.set("caret", edit.caret);
            return answer;
        },
        // Refused, as nothing can be computed.
        [] {
            val answer = val::object();
            answer.set("accepted", false);
            answer.set("backspace", false);
            answer.set("start", 0);
            answer.set("length", 0);
            answer.set("inserted", "");
            answer.set("text", "");
            answer.set("caret", 0);
            return answer;
        });
}

val Type(const std::u16string& text, int selStart, int selEnd, const std::u16string& typed)
{
    return Answer(
        [&] {
            // now, start and end are the field's state between two code points; each FilterKey
            // call sees what the accepted ones before it left.
            std::u16string now = text;
            int start = selStart;
            int end = selEnd;
            int edits = 0;
            int refused = 0;
            numtext::KeyEdit last;
            // A surrogate pair counts as one code point and a lone surrogate as one U+FFFD, so
            // edits and refused add up to the number of code points, not of UTF-16 units.
            for (const char32_t c : CodePoints(typed)) {
                numtext::KeyEdit edit = numtext::FilterKey(now, start, end, c);
                // A refused code point changes neither text nor selection, so the next one still
                // replaces the original selection if nothing has been accepted yet.
                if (!edit.accepted) {
                    ++refused;
                    continue;
                }
                ++edits;
                now = std::move(edit.text);
                // The selection collapses to the caret after the first accepted edit; later code
                // points go in there and replace nothing selected.
                start = end = edit.caret;
                // This comes after the text and caret have been taken from edit, since it gives up
                // the rest of it.
                last = std::move(edit);
            }
            // If nothing was accepted, text is the original, caret is selStart and last holds the
            // fields of a default KeyEdit.
            val answer = val::object();
            answer.set("edits", edits);
            answer.set("refused", refused);
            answer.set("text", now);
            answer.set("caret", start);
            val lastFields = val::object();
            SetEditFields(lastFields, last);
            answer.set("last", lastFields);
            return answer;
        },
        [] {
            val answer = val::object();
            answer.set("edits", 0);
            answer.set("refused", 0);
            answer.set("text", "");
            answer.set("caret", 0);
            // Here last is an object without any fields, unlike in the normal answer; edits being
            // 0 tells that there is no edit to read from it.
            answer.set("last", val::object());
            return answer;
        });
}

}  // namespace page

// Registered while the module initialises, so the page can call these only once it has loaded. The
// strings are the names the page uses: renaming one breaks its callers without any compile error.
EMSCRIPTEN_BINDINGS(abstand)
{
    using namespace emscripten;
    function("setSeparator", &page::SetSeparator);
    function("start", &page::Start);
    function("ok", &page::OK);
    function("exact", &page::Exact);
    function("loesungsweg", &page::Loesungsweg);
    function("fieldChanged", &page::FieldChanged);
    function("filter", &page::Filter);
    function("type", &page::Type);
}
