// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked example the window starts with, A(3|-4|1), B(-2|5|2) and
// C(1|7|-6): each field's text with the decimal comma, written down once for
// every test that starts from it. Also built as WebAssembly with the small
// Qt of tests/wasm/qt, so only QString(const char*), operator<< and + of
// QStringList are used.
#include <QString>
#include <QStringList>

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
inline QStringList Texts(const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        for (const TFeld& feld : kFelder)
            if (name == QString(feld.name))
                texts << feld.text;
    return texts;
}

// The names, texts or exact values of kFelder[first] up to kFelder[end].
inline QStringList Column(const char* TFeld::*column, int first, int end)
{
    QStringList list;
    for (int i = first; i < end; ++i)
        list << kFelder[i].*column;
    return list;
}

// A, B and C as typed into the nine input fields, ax to cz.
inline QStringList Points()
{
    return Column(&TFeld::text, kPunkte, kGerade);
}
// The results in the order the computation writes them, konst to Flaeche:
// their names, texts and exact values.
inline QStringList ResultFields()
{
    return Column(&TFeld::name, kErgebnisse, kEnde);
}
inline QStringList Results()
{
    return Column(&TFeld::text, kErgebnisse, kEnde);
}
inline QStringList ExactResults()
{
    return Column(&TFeld::exakt, kErgebnisse, kEnde);
}

}  // namespace worked_example
