// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The worksheet: what the window does at its start and at a click on OK, in
// its order of reads, writes, focus and message, written once for every
// face. A face hands in the texts of the input fields and carries out the
// answer: it writes each text into the field of that name, focuses the field
// named, and then shows the message.

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc.h"
#include "exact/exact.h"
#include "fpu/fpu.h"
#include "worksheet/loesungsweg.h"

namespace worksheet {

// The fields by their names in the window's form. The input fields in the
// order their texts are handed in, A's coordinates first.
inline constexpr std::array<const char*, 9> kEingabefelder = { "FloatEdit_ax", "FloatEdit_ay",
    "FloatEdit_az", "FloatEdit_bx", "FloatEdit_by", "FloatEdit_bz", "FloatEdit_cx", "FloatEdit_cy",
    "FloatEdit_cz" };
// The result fields, in the order of calc::TErgebnisfeld.
inline constexpr std::array<const char*, 8> kErgebnisfelder = { "Edit_konst", "Edit_r",
    "Edit_rquadrat", "Edit_Zaehler", "Edit_Nenner", "Edit_rmin", "Edit_dmin", "Edit_Flaeche" };
// The equation of g: its point A and its direction u.
inline constexpr std::array<const char*, 6> kGeradenfelder
    = { "Edit_ax", "Edit_ay", "Edit_az", "Edit_ux", "Edit_uy", "Edit_uz" };

// A method's result stands where it lies within 2^-kGrenze of its exact value
// (relative); anywhere else the exact value rounded to a double takes its
// place.
inline constexpr unsigned kGrenze = 40;

struct TMeldung {
    enum class TArt { Info, Fehler };
    TArt art;
    std::string text;  // one paragraph, UTF-8, as the box shows it
};

struct TAntwort {
    struct TSchreiben {
        std::string feld;  // the field's name in the form
        std::string text;
        std::string exakt;  // a result's exact line ("exakt: 102/107"), else empty
    };
    std::vector<TSchreiben> schreiben;  // in order
    std::string fokus;  // the field to focus with its text selected; empty for none
    std::optional<TMeldung> meldung;  // shown after the writes and the focus
};

class TArbeitsblatt {
public:
    // The worked example, A(3|-4|1), B(-2|5|2) and C(1|7|-6), into the input
    // fields, g and the results.
    TAntwort Start();

    // A click on OK with the texts of the nine input fields: each read
    // strictly with the regional separator, its double and its exact value
    // from one scan, showing g as it goes. A text that is no number, or one
    // beyond the double range, ends the click at its read with that field
    // focused; what was read and written before stays, so until B is read, u
    // is the old B minus the new A.
    TAntwort OK(const std::array<std::string_view, 9>& texte);

    // The exact line of a result field that holds text: the one of the
    // number the computation wrote there, while it is that number; else empty.
    std::string Exakt(calc::TErgebnisfeld feld, std::string_view text) const;

    // The solution of the last Start or OK, as far as it went.
    TLoesungsweg Loesungsweg() const { return worksheet::Loesungsweg(FProtokoll); }

    const calc::TRechenwerte& Rechenwerte() const { return FRechenwerte; }
    const exact::TPunkte& Punkte() const { return FPunkte; }

private:
    class TLauf;

    calc::TRechenwerte FRechenwerte;
    exact::TPunkte FPunkte;
    // Each result field's text as the computation last wrote it, and its
    // exact line.
    std::array<std::string, 8> FGeschrieben, FGeschriebenExakt;
    TLaufprotokoll FProtokoll;
};

// The message for a failure that ends a handler: an fpu::Exception's with
// fpu::ReportText's period, any other exception's own text so, and
// "Unbekannter Fehler." for anything else; none for fpu::EAbort.
std::optional<TMeldung> Meldung(std::exception_ptr failure);
std::optional<TMeldung> Meldung(const fpu::Exception& failure);

// A message text as one paragraph (UTF-8): the marks that embed, override or
// isolate a direction go, as they would carry a pasted text's direction
// beyond its quotation marks; line breaks, tabs and every other control
// character become spaces. Of a text too long for any screen, its middle
// gives way to "…" right away, a thousand UTF-16 units kept at either end
// and a surrogate pair whole.
std::string EinAbsatz(std::string_view text);

}  // namespace worksheet
