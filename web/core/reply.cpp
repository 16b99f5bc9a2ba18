// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/reply.h"

namespace webcore {

using emscripten::val;

val Value(const std::optional<worksheet::TMeldung>& message)
{
    if (!message)
        return val::null();
    val box = val::object();
    box.set("caption", kCaption);
    // Every kind other than Info is shown as an error.
    box.set("kind", message->art == worksheet::TMeldung::TArt::Info ? "info" : "error");
    box.set("text", message->text);
    return box;
}

val Value(const worksheet::TAntwort& answer)
{
    val writes = val::array();
    for (const worksheet::TAntwort::TSchreiben& write : answer.schreiben) {
        val pair = val::array();
        // One push with two arguments, so the pair becomes [field, text]. Pairs keep the order of
        // answer.schreiben, which matters if a field is written twice.
        pair.call<void>("push", write.feld, write.text);
        writes.call<void>("push", pair);
    }
    val reply = val::object();
    reply.set("writes", writes);
    reply.set("message", Value(answer.meldung));
    // An empty field name means no focus change and reaches the page as null, not as "".
    reply.set("focus", answer.fokus.empty() ? val::null() : val(answer.fokus));
    return reply;
}

namespace {

val Value(const worksheet::TTeil& teil)
{
    using TArt = worksheet::TTeil::TArt;
    val piece = val::object();
    // Fractions and roots return from their case with klartext, their plain form, beside the
    // parts. Text leaves the switch for the common end, and so would any kind without a case of
    // its own.
    switch (teil.art) {
    case TArt::Bruch:
        piece.set("art", "bruch");
        piece.set("zaehler", teil.text);
        piece.set("nenner", teil.nenner);
        piece.set("klartext", worksheet::AlsText(teil));
        return piece;
    case TArt::Wurzel:
        piece.set("art", "wurzel");
        piece.set("radikand", teil.text);
        piece.set("klartext", worksheet::AlsText(teil));
        return piece;
    case TArt::Text:
        break;
    }
    piece.set("art", "text");
    piece.set("text", teil.text);
    return piece;
}

// Each item as value(item), in an array.
template <typename Items, typename Each> val List(const Items& items, Each&& value)
{
    val list = val::array();
    for (const auto& item : items)
        list.call<void>("push", value(item));
    return list;
}

}  // namespace

val Value(const worksheet::TLoesungsweg& weg)
{
    // A line is itself the range of its pieces, so it goes to List directly. The inner lambda is
    // needed because Value is overloaded and its bare name could not be deduced as List's
    // callable.
    const auto zeile = [](const worksheet::TZeile& zeile) {
        val line = val::object();
        line.set("text", worksheet::AlsText(zeile));
        line.set("teile", List(zeile, [](const worksheet::TTeil& teil) { return Value(teil); }));
        return line;
    };
    // Holds zeile by reference, which is sound as both lambdas are used only within this function.
    const auto schritt = [&zeile](const worksheet::TSchritt& schritt) {
        val step = val::object();
        step.set("titel", schritt.titel);
        step.set("zeilen", List(schritt.zeilen, zeile));
        return step;
    };
    val solution = val::object();
    solution.set("titel", weg.titel);
    solution.set("schritte", List(weg.schritte, schritt));
    // The whole solution's plain text comes from the worksheet, not from joining the line texts
    // above, so the two forms are made independently.
    solution.set("text", worksheet::AlsText(weg));
    return solution;
}

}  // namespace webcore
