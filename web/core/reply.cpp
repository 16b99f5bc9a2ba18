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

}  // namespace webcore
