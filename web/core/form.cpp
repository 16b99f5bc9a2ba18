// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/form.h"

#include <exception>

#include "numtext/numtext.h"

namespace webcore {

namespace {

// The one state behind these functions: Start and OK work on it, Loesungsweg and Exact answer from
// it, so their results depend on the last start or click. FieldChanged does not touch it.
worksheet::TArbeitsblatt blatt;

}  // namespace

worksheet::TAntwort Start()
{
    return blatt.Start();
}

worksheet::TAntwort OK(const std::array<std::string_view, 9>& texts)
{
    return blatt.OK(texts);
}

worksheet::TLoesungsweg Loesungsweg()
{
    return blatt.Loesungsweg();
}

std::string Exact(std::string_view field, std::string_view text)
{
    // The index found becomes the TErgebnisfeld, so kErgebnisfelder must list the names in the
    // order of that enumeration.
    for (std::size_t i = 0; i < worksheet::kErgebnisfelder.size(); ++i)
        if (field == worksheet::kErgebnisfelder[i])
            return blatt.Exakt(calc::TErgebnisfeld(i), text);
    return {};
}

std::optional<worksheet::TMeldung> FieldChanged(std::string_view text)
{
    try {
        // Only whether this throws matters; the number read is dropped.
        numtext::ReadField(text);
        return std::nullopt;
    } catch (...) {
        return worksheet::Meldung(std::current_exception());
    }
}

}  // namespace webcore
