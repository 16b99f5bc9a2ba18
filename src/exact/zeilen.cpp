// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact/zeilen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "exact/exact.h"

namespace exact {

namespace {

// The number of decimal digits of |n|, without writing a long number out:
// from the logarithm of its leading 64 bits, unless that lies too near a
// whole number to be sure of; then by comparing with a power of ten.
std::size_t Ziffern(cpp_int n)
{
    n = abs(n);
    if (n < 10)
        return 1;
    const long shift = std::max(long(msb(n)) - 63, 0L);
    const double lead = (n >> shift).convert_to<std::uint64_t>();
    const double log10 = std::log10(lead) + double(shift) * std::log10(2.0);
    const double below = std::floor(log10);
    if (log10 - below > 1e-6 && below + 1 - log10 > 1e-6)
        return std::size_t(below) + 1;
    std::size_t digits = std::size_t(below);
    for (cpp_int power = boost::multiprecision::pow(cpp_int(10), unsigned(digits)); n >= power;
         power *= 10)
        ++digits;
    return digits;
}

// The characters of a UTF-8 text.
std::size_t Zeichen(std::string_view text)
{
    return std::size_t(std::count_if(text.begin(), text.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string ZiffernText(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " Ziffer" : " Ziffern");
}

constexpr std::string_view kExakt = "exakt: ";
constexpr std::string_view kMal = " · ";
constexpr std::string_view kWurzel = "√";

// A part of a line: its text, or what the line says of it when it is too
// long to be written out.
struct TTeil {
    std::size_t laenge = 0;  // characters of the text written out
    std::string text;  // written out when it is short, else empty
    std::string beschreibung;
};

// A part that may be written out has at most this many characters.
constexpr std::size_t kKurz = 20;

TTeil Bruchteil(const cpp_rational& value)
{
    const cpp_int& zaehler = numerator(value);
    const cpp_int& nenner = denominator(value);
    const bool negativ = zaehler < 0;
    const std::size_t zz = Ziffern(zaehler), nz = Ziffern(nenner);
    TTeil teil;
    teil.laenge = (negativ ? 1 : 0) + zz + (nenner == 1 ? 0 : 1 + nz);
    if (teil.laenge <= kZeilenlaenge) {
        teil.text = zaehler.str();
        if (nenner != 1)
            teil.text += "/" + nenner.str();
    }
    if (nenner == 1)
        teil.beschreibung = std::string(negativ ? "negative ganze Zahl mit " : "ganze Zahl mit ")
            + ZiffernText(zz);
    else
        teil.beschreibung = std::string(negativ ? "negativer Bruch mit " : "Bruch mit ")
            + ZiffernText(zz) + " im Zähler und " + std::to_string(nz) + " im Nenner";
    return teil;
}

TTeil Wurzelteil(const cpp_int& radikand)
{
    const std::size_t ziffern = Ziffern(radikand);
    TTeil teil;
    teil.laenge = 1 + ziffern;
    if (teil.laenge <= kZeilenlaenge)
        teil.text = std::string(kWurzel) + radikand.str();
    teil.beschreibung = std::string(kWurzel) + "(Zahl mit " + ZiffernText(ziffern) + ")";
    return teil;
}

// The parts joined by " · ", each written out if the whole line fits, else
// each short one written out, and each one no longer than what would describe
// it, and the others described.
std::string Zeile(const std::vector<TTeil>& teile)
{
    std::size_t laenge = Zeichen(kExakt);
    for (const TTeil& teil : teile)
        laenge += teil.laenge;
    laenge += (teile.size() - 1) * Zeichen(kMal);
    const bool passt = laenge <= kZeilenlaenge;

    std::string zeile(kExakt);
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0)
            zeile += kMal;
        const TTeil& teil = teile[i];
        const bool kurz = teil.laenge <= std::max(kKurz, Zeichen(teil.beschreibung));
        zeile += passt || (kurz && !teil.text.empty()) ? teil.text : teil.beschreibung;
    }
    return zeile;
}

}  // namespace

std::string Zeile(const cpp_rational& value)
{
    return Zeile(std::vector { Bruchteil(value) });
}

std::string Zeile(const TWurzel& value)
{
    if (value.faktor == 0 || value.radikand == 1)
        return Zeile(value.faktor);
    if (value.faktor == 1)
        return Zeile(std::vector { Wurzelteil(value.radikand) });
    return Zeile(std::vector { Bruchteil(value.faktor), Wurzelteil(value.radikand) });
}

std::array<std::string, 8> Zeilen(const TErgebnisse& e)
{
    if (!e.hatMinimum)
        return { Zeile(e.konst), Zeile(e.r), Zeile(e.rquadrat) };
    return { Zeile(e.konst), Zeile(e.r), Zeile(e.rquadrat), Zeile(e.Zaehler), Zeile(e.Nenner),
        Zeile(e.rmin), Zeile(e.dmin), Zeile(e.Flaeche) };
}

}  // namespace exact
