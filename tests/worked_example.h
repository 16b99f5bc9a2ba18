// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked example the window starts with, A(3|-4|1), B(-2|5|2) and
// C(1|7|-6): each field's text with the decimal comma, written down once for
// every test that starts from it. Lists of texts come as the test wants them:
// std::vector<std::string> for the core's tests, QStringList for the window's.
#include <string>
#include <vector>

#include "numtext/numtext.h"

namespace worked_example {

struct TFeld {
    const char* name;
    const char* text;
    const char* exakt;  // a result's exact value; else nullptr
};

// In the order the start-up writes them: the nine input fields, the line
// g through A with u = B - A, and the results in the order the computation
// writes them.
inline constexpr TFeld kFelder[] = {
    { "FloatEdit_ax", "3", nullptr },
    { "FloatEdit_ay", "-4", nullptr },
    { "FloatEdit_az", "1", nullptr },
    { "FloatEdit_bx", "-2", nullptr },
    { "FloatEdit_by", "5", nullptr },
    { "FloatEdit_bz", "2", nullptr },
    { "FloatEdit_cx", "1", nullptr },
    { "FloatEdit_cy", "7", nullptr },
    { "FloatEdit_cz", "-6", nullptr },
    { "Edit_ax", "3", nullptr },
    { "Edit_ay", "-4", nullptr },
    { "Edit_az", "1", nullptr },
    { "Edit_ux", "-5", nullptr },
    { "Edit_uy", "9", nullptr },
    { "Edit_uz", "1", nullptr },
    { "Edit_konst", "174", "174" },
    { "Edit_r", "-204", "-204" },
    { "Edit_rquadrat", "107", "107" },
    { "Edit_Zaehler", "102", "102" },
    { "Edit_Nenner", "107", "107" },
    { "Edit_rmin", "0,953271028037383", "102/107" },
    { "Edit_dmin", "8,76164112139883", "37/107 · √642" },
    { "Edit_Flaeche", "45,3155602414888", "37/2 · √6" },
};
inline constexpr int kPunkte = 0, kGerade = 9, kErgebnisse = 15, kEnde = 23;

// The texts of the fields named, in that order.
template <class TList = std::vector<std::string>> TList Texts(const TList& names)
{
    TList texts;
    for (const auto& name : names)
        for (const TFeld& feld : kFelder)
            if (name == feld.name)
                texts.push_back(feld.text);
    return texts;
}

// The names, texts or exact values of kFelder[first] up to kFelder[end].
template <class TList> TList Column(const char* TFeld::*column, int first, int end)
{
    TList list;
    for (int i = first; i < end; ++i)
        list.push_back(kFelder[i].*column);
    return list;
}

// A, B and C as typed into the nine input fields, ax to cz.
template <class TList = std::vector<std::string>> TList Points()
{
    return Column<TList>(&TFeld::text, kPunkte, kGerade);
}
// The results in the order the computation writes them, konst to Flaeche:
// their names, texts and exact values.
template <class TList = std::vector<std::string>> TList ResultFields()
{
    return Column<TList>(&TFeld::name, kErgebnisse, kEnde);
}
template <class TList = std::vector<std::string>> TList Results()
{
    return Column<TList>(&TFeld::text, kErgebnisse, kEnde);
}
template <class TList = std::vector<std::string>> TList ExactResults()
{
    return Column<TList>(&TFeld::exakt, kErgebnisse, kEnde);
}

// The window's decimal comma, for the texts read and written: a fixture
// (doctest's TEST_CASE_FIXTURE) that sets it anew for every test case of the
// core's, each of which may run alone.
struct TKomma {
    TKomma() { numtext::SetDecimalSeparator(","); }
};

}  // namespace worked_example
