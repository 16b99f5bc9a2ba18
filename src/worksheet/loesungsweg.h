// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Der Lösungsweg: the whole solution of the worksheet's last start or click
// as German text, step by step as the method goes, with the exact values
// beside the decimals the window shows. Every face shows, copies and prints
// this one text; a face sets a line's fractions and roots as it can and
// falls back to the plain form that AlsText writes.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "exact/exact.h"

namespace worksheet {

// A piece of a line: text as it reads, a fraction to be set with its
// numerator over its denominator, or a square root over its radicand. The
// plain form of a fraction is "zaehler/nenner", of a root "√radikand".
// Numbers are written as the window writes them ("-1,5", "2,5E-309"), with
// every digit; one whose mantissa has more digits than exact::kZeilenlaenge
// is described ("Dezimalzahl mit 80 Ziffern").
struct TTeil {
    enum class TArt { Text, Bruch, Wurzel };
    TArt art = TArt::Text;
    std::string text;  // Text: the text; Bruch: the numerator; Wurzel: the radicand
    std::string nenner;  // Bruch: the denominator; else empty
};

// A line: prose or a formula, read as one; UTF-8.
using TZeile = std::vector<TTeil>;

struct TSchritt {
    std::string titel;  // "3. Die Funktion f(r) = d²"
    std::vector<TZeile> zeilen;  // each on a line of its own
};

struct TLoesungsweg {
    std::string titel;
    std::vector<TSchritt> schritte;
};

// What the worksheet's last start or click did, for its solution.
struct TLaufprotokoll {
    enum class TEnde {
        Fertig,
        AGleichB,  // the method found A = B and said so
        Eingabe,  // the text of input field eingabe was refused
        Ueberlauf,  // a value beyond the double range, at u's axis or a result
        Fehler,  // any other failure, such as memory running out
    };
    bool gelaufen = false;
    TEnde ende = TEnde::Fertig;
    exact::TPunkte punkte;  // as read, the refused field and those after it as before
    // The input fields' texts: a click's as handed in, the start's as written.
    std::array<std::string, 9> eingaben;
    std::array<std::string, 6> gerade;  // g's fields as shown
    std::optional<exact::TErgebnisse> exakt;  // once the computation has begun
    bool uNull = false;  // the method's u, B − A in doubles, is (0 | 0 | 0)
    std::array<std::string, 8> ergebnisse;  // the results as shown; empty where not
    // Where the judge put the exact value rounded in place of the method's.
    std::array<bool, 8> ersetzt {};
    std::size_t eingabe = 0;  // Eingabe: the field refused
    std::size_t gelesen = 0;  // the input fields read, A's x-coordinate first
    // Ueberlauf or Fehler: the result whose computation failed, or none where
    // the run failed before the computation began; an overflow there is at
    // u's axis achse, computed right after its coordinate was read.
    std::optional<calc::TErgebnisfeld> endeBei;
    std::size_t achse = 0;
    std::string meldung;  // the message the run ended with
};

// The solution a record tells. Its title names the points as typed
// ("Lösungsweg: A(3 | -4 | 1), B(-2 | 5 | 2), C(1 | 7 | -6)"), each long
// coordinate described; before any run it is "Der Lösungsweg".
TLoesungsweg Loesungsweg(const TLaufprotokoll& protokoll);

// The plain text: the title, then each step as one paragraph (its title and
// its lines, one per line), a blank line between paragraphs; fractions and
// roots in their plain form.
std::string AlsText(const TLoesungsweg& weg);

// A line in its plain form, a fraction's numerator or denominator in
// parentheses where it is more than one number: "rmin = (−(A − C)·u)/|u|²".
std::string AlsText(const TZeile& zeile);

// A piece in its plain form, as the line's plain form holds it.
std::string AlsText(const TTeil& teil);

}  // namespace worksheet
