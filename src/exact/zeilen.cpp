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

std::size_t Ziffern(const cpp_int& value)
{
    const cpp_int n = abs(value);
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

namespace {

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

// A number of a line: written out, and what the line says of it when it is
// too long to be written out.
struct TZahl {
    std::size_t laenge = 0;  // characters of the number written out
    TZeilenteil teil;  // written out, its text empty when the number is too long for any line
    std::string beschreibung;
};

// A number that may be written out has at most this many characters.
constexpr std::size_t kKurz = 20;

TZahl Bruchzahl(const cpp_int& zaehler, const cpp_int& nenner)
{
    const bool negativ = zaehler < 0;
    const std::size_t zz = Ziffern(zaehler), nz = Ziffern(nenner);
    TZahl zahl;
    zahl.laenge = (negativ ? 1 : 0) + zz + (nenner == 1 ? 0 : 1 + nz);
    if (zahl.laenge <= kZeilenlaenge) {
        zahl.teil.text = zaehler.str();
        if (nenner != 1)
            zahl.teil.nenner = nenner.str();
    }
    if (nenner == 1)
        zahl.beschreibung = std::string(negativ ? "negative ganze Zahl mit " : "ganze Zahl mit ")
            + ZiffernText(zz);
    else
        zahl.beschreibung = std::string(negativ ? "negativer Bruch mit " : "Bruch mit ")
            + ZiffernText(zz) + " im Zähler und " + std::to_string(nz) + " im Nenner";
    return zahl;
}

TZahl Bruchzahl(const cpp_rational& value)
{
    return Bruchzahl(numerator(value), denominator(value));
}

TZahl Wurzelzahl(const cpp_int& radikand)
{
    const std::size_t ziffern = Ziffern(radikand);
    TZahl zahl;
    zahl.teil.art = TZeilenteil::TArt::Wurzel;
    zahl.laenge = 1 + ziffern;
    if (zahl.laenge <= kZeilenlaenge)
        zahl.teil.text = radikand.str();
    zahl.beschreibung = std::string(kWurzel) + "(Zahl mit " + ZiffernText(ziffern) + ")";
    return zahl;
}

// Each number written out if the whole line fits, else each short one
// written out, and each one no longer than what would describe it, and the
// others described.
std::vector<TZeilenteil> Teile(const std::vector<TZahl>& zahlen)
{
    std::size_t laenge = Zeichen(kExakt);
    for (const TZahl& zahl : zahlen)
        laenge += zahl.laenge;
    laenge += (zahlen.size() - 1) * Zeichen(kMal);
    const bool passt = laenge <= kZeilenlaenge;

    std::vector<TZeilenteil> teile;
    for (const TZahl& zahl : zahlen) {
        const bool kurz = zahl.laenge <= std::max(kKurz, Zeichen(zahl.beschreibung));
        if (passt || (kurz && !zahl.teil.text.empty()))
            teile.push_back(zahl.teil);
        else
            teile.push_back({ TZeilenteil::TArt::Beschreibung, zahl.beschreibung, {} });
    }
    return teile;
}

std::string Zeile(const std::vector<TZeilenteil>& teile)
{
    std::string zeile(kExakt);
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0)
            zeile += kMal;
        zeile += Text(teile[i]);
    }
    return zeile;
}

}  // namespace

std::string Text(const TZeilenteil& teil)
{
    switch (teil.art) {
    case TZeilenteil::TArt::Bruch:
        return teil.nenner.empty() ? teil.text : teil.text + "/" + teil.nenner;
    case TZeilenteil::TArt::Wurzel:
        return std::string(kWurzel) + teil.text;
    case TZeilenteil::TArt::Beschreibung:
        break;
    }
    return teil.text;
}

std::vector<TZeilenteil> Teile(const cpp_rational& value)
{
    return Teile(std::vector { Bruchzahl(value) });
}

std::vector<TZeilenteil> Teile(const cpp_int& zaehler, const cpp_int& nenner)
{
    return Teile(std::vector { Bruchzahl(zaehler, nenner) });
}

std::vector<TZeilenteil> Teile(const TWurzel& value)
{
    if (value.faktor == 0 || value.radikand == 1)
        return Teile(value.faktor);
    if (value.faktor == 1)
        return Teile(std::vector { Wurzelzahl(value.radikand) });
    return Teile(std::vector { Bruchzahl(value.faktor), Wurzelzahl(value.radikand) });
}

std::string Zeile(const cpp_rational& value)
{
    return Zeile(Teile(value));
}

std::string Zeile(const TWurzel& value)
{
    return Zeile(Teile(value));
}

std::array<std::string, 8> Zeilen(const TErgebnisse& e)
{
    if (!e.hatMinimum)
        return { Zeile(e.konst), Zeile(e.r), Zeile(e.rquadrat) };
    return { Zeile(e.konst), Zeile(e.r), Zeile(e.rquadrat), Zeile(e.Zaehler), Zeile(e.Nenner),
        Zeile(e.rmin), Zeile(e.dmin), Zeile(e.Flaeche) };
}

}  // namespace exact
