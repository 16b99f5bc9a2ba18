// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Der Lösungsweg: the whole solution of the worksheet's last start or click
// as German text, step by step as the method goes, with the exact values
// beside the decimals the window shows. Every face shows, copies and prints
// this one text; a face sets a line's fractions and roots as it can and
// falls back to the plain form that AlsText writes.

#include <string>
#include <vector>

namespace worksheet {

// A piece of a line: text as it reads, a fraction to be set with its
// numerator over its denominator, or a square root over its radicand. The
// plain form of a fraction is "zaehler/nenner", of a root "√radikand".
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

// The plain text: the title, then each step as one paragraph (its title and
// its lines, one per line), a blank line between paragraphs; fractions and
// roots in their plain form.
std::string AlsText(const TLoesungsweg& weg);

// A line in its plain form.
std::string AlsText(const TZeile& zeile);

}  // namespace worksheet
