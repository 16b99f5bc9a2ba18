// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/reply.h"

#include "core/json.h"

namespace webcore {

std::string Json(const std::optional<worksheet::TMeldung>& message)
{
    if (!message)
        return "null";
    const char* kind = message->art == worksheet::TMeldung::TArt::Info ? "info" : "error";
    return "{\"caption\": " + Quoted(kCaption) + ", \"kind\": " + Quoted(kind)
        + ", \"text\": " + Quoted(message->text) + "}";
}

std::string Json(const worksheet::TAntwort& answer)
{
    std::string json = "{\"writes\": [";
    for (std::size_t i = 0; i < answer.schreiben.size(); ++i) {
        const worksheet::TAntwort::TSchreiben& write = answer.schreiben[i];
        if (i > 0)
            json += ", ";
        json += '[' + Quoted(write.feld) + ", " + Quoted(write.text) + ']';
    }
    json += "], \"message\": " + Json(answer.meldung);
    json += ", \"focus\": " + (answer.fokus.empty() ? std::string("null") : Quoted(answer.fokus));
    json += '}';
    return json;
}

namespace {

std::string Json(const worksheet::TTeil& teil)
{
    using TArt = worksheet::TTeil::TArt;
    switch (teil.art) {
    case TArt::Bruch:
        return "{\"art\": \"bruch\", \"zaehler\": " + Quoted(teil.text)
            + ", \"nenner\": " + Quoted(teil.nenner) + "}";
    case TArt::Wurzel:
        return "{\"art\": \"wurzel\", \"radikand\": " + Quoted(teil.text) + "}";
    case TArt::Text:
        break;
    }
    return "{\"art\": \"text\", \"text\": " + Quoted(teil.text) + "}";
}

// Each item as json(item), joined by ", " within brackets.
template <typename Items, typename Each> std::string List(const Items& items, Each&& json)
{
    std::string list = "[";
    for (const auto& item : items)
        list += (list.size() > 1 ? ", " : "") + json(item);
    return list + "]";
}

}  // namespace

std::string Json(const worksheet::TLoesungsweg& weg)
{
    const auto zeile = [](const worksheet::TZeile& zeile) {
        return "{\"text\": " + Quoted(worksheet::AlsText(zeile)) + ", \"teile\": "
            + List(zeile, [](const worksheet::TTeil& teil) { return Json(teil); }) + "}";
    };
    const auto schritt = [&zeile](const worksheet::TSchritt& schritt) {
        return "{\"titel\": " + Quoted(schritt.titel)
            + ", \"zeilen\": " + List(schritt.zeilen, zeile) + "}";
    };
    return "{\"titel\": " + Quoted(weg.titel) + ", \"schritte\": " + List(weg.schritte, schritt)
        + ", \"text\": " + Quoted(worksheet::AlsText(weg)) + "}";
}

}  // namespace webcore
