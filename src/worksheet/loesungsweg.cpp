// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet/loesungsweg.h"

#include <algorithm>
#include <string_view>

#include "exact/exact.h"
#include "fpu/fpu.h"
#include "numtext/numtext.h"

namespace worksheet {

namespace {

using calc::TErgebnisfeld;
using exact::cpp_int;
using exact::cpp_rational;
using exact::TDezimal;

constexpr std::string_view kMinus = " − ";

std::size_t Index(TErgebnisfeld feld)
{
    return static_cast<std::size_t>(feld);
}

// The typed numbers are decimals, and so are the differences and products
// of them that the solution writes: their arithmetic aligns the exponents,
// which costs far less than fractions reduced by a greatest common divisor.
cpp_int ZehnHoch(long n)
{
    return boost::multiprecision::pow(cpp_int(10), unsigned(n));
}

// Without trailing zeros in the mantissa, zero as 0 * 10^0.
TDezimal Gekuerzt(TDezimal x)
{
    if (x.mantisse == 0)
        return {};
    static const cpp_int milliarde = ZehnHoch(9);
    while (x.mantisse % milliarde == 0) {
        x.mantisse /= milliarde;
        x.exponent += 9;
    }
    while (x.mantisse % 10 == 0) {
        x.mantisse /= 10;
        ++x.exponent;
    }
    return x;
}

TDezimal operator+(const TDezimal& a, const TDezimal& b)
{
    if (a.mantisse == 0)
        return b;
    if (b.mantisse == 0)
        return a;
    const long e = std::min(a.exponent, b.exponent);
    return Gekuerzt(
        { a.mantisse * ZehnHoch(a.exponent - e) + b.mantisse * ZehnHoch(b.exponent - e), e });
}

TDezimal operator-(const TDezimal& a)
{
    return { -a.mantisse, a.exponent };
}

TDezimal operator-(const TDezimal& a, const TDezimal& b)
{
    return a + -b;
}

TDezimal operator*(const TDezimal& a, const TDezimal& b)
{
    return Gekuerzt({ a.mantisse * b.mantisse, a.exponent + b.exponent });
}

TDezimal Betrag(const TDezimal& x)
{
    return { abs(x.mantisse), x.exponent };
}

using TVektor = std::array<TDezimal, 3>;

TDezimal Skalar(const TVektor& a, const TVektor& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// An exact decimal as the window would write a double, with every digit:
// fixed from 0.0001 up to, not including, 1E15, else "1,5E-7"; one whose
// mantissa has more digits than a line holds is described.
std::string Dezimaltext(const TDezimal& x)
{
    const std::size_t ziffern = exact::Ziffern(x.mantisse);
    const bool negativ = x.mantisse < 0;
    if (ziffern > exact::kZeilenlaenge)
        return std::string(negativ ? "negative Dezimalzahl mit " : "Dezimalzahl mit ")
            + std::to_string(ziffern) + " Ziffern";
    const std::string& komma = numtext::DecimalSeparator();
    const std::string digits = cpp_int(abs(x.mantisse)).str();
    const long d = long(digits.size()), stellen = d + x.exponent;  // digits before the separator
    std::string text = negativ ? "-" : "";
    if (x.mantisse == 0)
        text += "0";
    else if (stellen < -3 || stellen > 15) {
        text += digits.substr(0, 1);
        if (d > 1)
            text += komma + digits.substr(1);
        text += "E" + std::to_string(stellen - 1);
    } else if (x.exponent >= 0)
        text += digits + std::string(std::size_t(x.exponent), '0');
    else if (stellen <= 0)
        text += "0" + komma + std::string(std::size_t(-stellen), '0') + digits;
    else
        text
            += digits.substr(0, std::size_t(stellen)) + komma + digits.substr(std::size_t(stellen));
    return text;
}

// A value's plain text as exact::Zeile writes it, without "exakt: ".
std::string Bruchtext(const std::vector<exact::TZeilenteil>& teile)
{
    std::string text;
    for (const exact::TZeilenteil& teil : teile)
        text += (text.empty() ? "" : " · ") + exact::Text(teil);
    return text;
}

// Whether a number's text may stand right before a variable, as in "5r".
bool NurZiffern(std::string_view zahl)
{
    return zahl.find_first_of("-E ") == std::string_view::npos;
}

// A number as a factor or a subtrahend: in parentheses where its sign would
// run into the operator before it, or its description into what stands
// beside it.
std::string Klammer(const std::string& zahl)
{
    return zahl.starts_with('-') || zahl.find(' ') != std::string::npos ? "(" + zahl + ")" : zahl;
}

// A number as the base of "²": in parentheses where it is more than digits
// and a separator, so that the square is of all of it.
std::string Basis(const std::string& zahl)
{
    return NurZiffern(zahl) ? zahl : "(" + zahl + ")";
}

// A line put together from text and exact values; neighbouring text merges.
class TZeilenbau {
public:
    TZeilenbau& operator<<(std::string_view text)
    {
        if (!FZeile.empty() && FZeile.back().art == TTeil::TArt::Text)
            FZeile.back().text += text;
        else
            FZeile.push_back({ TTeil::TArt::Text, std::string(text), {} });
        return *this;
    }

    TZeilenbau& operator<<(const TTeil& teil)
    {
        if (teil.art == TTeil::TArt::Text)
            return *this << teil.text;
        FZeile.push_back(teil);
        return *this;
    }

    // An exact value as exact::Zeile writes it: fractions and roots to be
    // set, whole numbers and descriptions as text.
    TZeilenbau& operator<<(const std::vector<exact::TZeilenteil>& teile)
    {
        for (std::size_t i = 0; i < teile.size(); ++i) {
            if (i > 0)
                *this << " · ";
            const exact::TZeilenteil& teil = teile[i];
            if (teil.art == exact::TZeilenteil::TArt::Wurzel)
                *this << TTeil { TTeil::TArt::Wurzel, teil.text, {} };
            else if (teil.art == exact::TZeilenteil::TArt::Bruch && !teil.nenner.empty())
                *this << TTeil { TTeil::TArt::Bruch, teil.text, teil.nenner };
            else
                *this << teil.text;
        }
        return *this;
    }

    const TZeile& Fertig() const { return FZeile; }

private:
    TZeile FZeile;
};

TTeil Bruch(std::string zaehler, std::string nenner)
{
    return { TTeil::TArt::Bruch, std::move(zaehler), std::move(nenner) };
}

// Whether the window's text of a number is this decimal.
bool Gleich(const TDezimal& x, const std::string& gezeigt)
{
    try {
        const TDezimal y = exact::ReadExact(gezeigt);
        return y.mantisse == x.mantisse && y.exponent == x.exponent;
    } catch (const fpu::Exception&) {
        return false;
    }
}

// An exact value's parts as the solution writes them: a decimal, and a whole
// number, as Dezimaltext writes it; any other value as exact::Zeile does.
std::vector<exact::TZeilenteil> Exakt(const TDezimal& x)
{
    return { { exact::TZeilenteil::TArt::Bruch, Dezimaltext(x), {} } };
}

std::vector<exact::TZeilenteil> Exakt(const cpp_rational& wert)
{
    if (denominator(wert) == 1)
        return Exakt(Gekuerzt({ numerator(wert), 0 }));
    return exact::Teile(wert);
}

std::vector<exact::TZeilenteil> Exakt(const exact::TWurzel& wert)
{
    if (wert.faktor == 0 || wert.radikand == 1)
        return Exakt(wert.faktor);
    return exact::Teile(wert);
}

// " = 0,5" or " ≈ 0,953271028037383" after an exact value written as
// teile: the decimal the window shows for it, where that says more than the
// exact value's own text; gleich where the two are the same number.
std::string Fenster(
    const std::vector<exact::TZeilenteil>& teile, const std::string& gezeigt, bool gleich)
{
    if (gezeigt.empty() || Bruchtext(teile) == gezeigt)
        return {};
    return (gleich ? " = " : " ≈ ") + gezeigt;
}

std::string Fenster(const TDezimal& wert, const std::string& gezeigt)
{
    return Fenster(Exakt(wert), gezeigt, Gleich(wert, gezeigt));
}

std::string Fenster(const exact::TWurzel& wert, const std::string& gezeigt)
{
    bool gleich = false;
    if (wert.radikand == 1 || wert.faktor == 0) {
        try {
            gleich = exact::ReadExact(gezeigt).Wert() == wert.faktor;
        } catch (const fpu::Exception&) {
        }
    }
    return Fenster(Exakt(wert), gezeigt, gleich);
}

std::string Fenster(const cpp_rational& wert, const std::string& gezeigt)
{
    return Fenster(exact::TWurzel { wert, 1 }, gezeigt);
}

constexpr std::string_view kErsetzt
    = "Das Fenster zeigt hier den exakten Wert gerundet, weil die Rechnung mit Kommazahlen zu "
      "ungenau war.";

std::string Vektor(const std::array<std::string, 3>& x)
{
    return "(" + x[0] + " | " + x[1] + " | " + x[2] + ")";
}

// "3 − 5r": a coordinate of A + r·u.
std::string Linear(const std::string& a, const TDezimal& u)
{
    std::string text = a == "0" ? "" : a;
    if (u.mantisse != 0) {
        const std::string betrag = Dezimaltext(Betrag(u));
        const std::string mal = betrag == "1" ? "r"
            : NurZiffern(betrag)              ? betrag + "r"
                                              : betrag + " · r";
        if (text.empty())
            text = (u.mantisse < 0 ? "-" : "") + mal;
        else
            text += std::string(u.mantisse < 0 ? kMinus : " + ") + mal;
    }
    return text.empty() ? "0" : text;
}

const char* const kPunktnamen = "ABC";
const char* const kAchsen = "xyz";

std::string Feldname(std::size_t eingabe)
{
    return std::string("die ") + kAchsen[eingabe % 3] + "-Koordinate von "
        + kPunktnamen[eingabe / 3];
}

// Whether a text may stand in a title as it is: no line break or other
// control character, no mark that would carry its direction beyond it.
bool Zeigbar(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return false;
    for (std::string_view zeichen :
        { "\u0085", "\u061C", "\u200E", "\u200F", "\u2028", "\u2029", "\u202A", "\u202B", "\u202C",
            "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069" })
        if (text.find(zeichen) != std::string_view::npos)
            return false;
    return true;
}

// A coordinate in the title: as typed, without the spaces around it, where
// that is short; else the number read, as the solution writes it; a long
// text that was not read as "Text mit 32767 Zeichen".
std::string Titelkoordinate(std::string_view text, const TDezimal* gelesen)
{
    const std::size_t anfang = std::min(text.find_first_not_of(' '), text.size());
    text = text.substr(anfang, text.find_last_not_of(' ') + 1 - anfang);
    const std::size_t zeichen = std::size_t(std::count_if(text.begin(), text.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (zeichen <= exact::kZeilenlaenge && Zeigbar(text))
        return std::string(text);
    if (gelesen)
        return Dezimaltext(*gelesen);
    return "Text mit " + std::to_string(zeichen) + " Zeichen";
}

// Writes the steps of a record into the solution.
class TSchreiber {
public:
    TSchreiber(const TLaufprotokoll& p, TLoesungsweg& weg)
        : P(p)
        , FWeg(weg)
    {
    }

    void Schreibe()
    {
        using TEnde = TLaufprotokoll::TEnde;
        Titel();
        Schritt("1. Die Punkte und die Gerade g");
        if (P.ende == TEnde::Eingabe) {
            Zeile("Die Eingabe im Feld für " + Feldname(P.eingabe) + " wird nicht angenommen.");
            Zeile("Meldung: " + P.meldung);
            Ende();
            return;
        }
        if (!P.exakt) {
            if (P.ende == TEnde::Ueberlauf)
                Abbruch(std::string("Die ") + kAchsen[P.achse]
                    + "-Koordinate des Richtungsvektors u = B − A ist zu groß für das Programm.");
            else
                Abbruch(kFehler);
            return;
        }
        Punkte();
        Verbindungsvektor();
        if (Funktion() && Minimum() && Abstand())
            Flaeche();
        // A failure after the last result the computation stored.
        if (!FAbgebrochen && (P.ende == TEnde::Ueberlauf || P.ende == TEnde::Fehler))
            Abbruch(kFehler);
    }

private:
    static constexpr std::string_view kFehler = "Hier bricht die Rechnung mit einem Fehler ab.";

    // "Lösungsweg: A(3 | -4 | 1), B(-2 | 5 | 2), C(1 | 7 | -6)"; a field the
    // run did not read is written only as typed.
    void Titel()
    {
        std::string titel = "Lösungsweg: ";
        for (std::size_t k = 0; k < 3; ++k) {
            std::array<std::string, 3> punkt;
            for (std::size_t i = 0; i < 3; ++i) {
                const std::size_t feld = 3 * k + i;
                const bool gelesen = feld < P.gelesen;
                punkt[i] = Titelkoordinate(P.eingaben[feld], gelesen ? &Koordinate(feld) : nullptr);
            }
            titel += (k > 0 ? ", " : "") + std::string(1, kPunktnamen[k]) + Vektor(punkt);
        }
        FWeg.titel = titel;
    }

    // The line that says why the run ended here, its message and the end.
    void Abbruch(std::string_view grund)
    {
        Zeile(grund);
        if (!P.meldung.empty())
            Zeile("Meldung: " + P.meldung);
        Ende();
        FAbgebrochen = true;
    }

    void Schritt(std::string titel) { FWeg.schritte.push_back({ std::move(titel), {} }); }
    void Zeile(TZeile zeile) { FWeg.schritte.back().zeilen.push_back(std::move(zeile)); }
    void Zeile(const TZeilenbau& bau) { Zeile(bau.Fertig()); }
    void Zeile(std::string_view text) { Zeile(TZeilenbau() << text); }
    void Ende() { Zeile("Die Rechnung endet hier."); }

    const TDezimal& Koordinate(std::size_t i) const
    {
        const std::array<const TDezimal*, 9> alle = { &P.punkte.ax, &P.punkte.ay, &P.punkte.az,
            &P.punkte.bx, &P.punkte.by, &P.punkte.bz, &P.punkte.cx, &P.punkte.cy, &P.punkte.cz };
        return *alle[i];
    }
    std::string Text(std::size_t i) const { return Dezimaltext(Koordinate(i)); }
    std::array<std::string, 3> Punkt(std::size_t k) const
    {
        return { Text(3 * k), Text(3 * k + 1), Text(3 * k + 2) };
    }

    // Where the computation failed at this result: the reason, and true, so
    // that the step stops there.
    bool Ueberlauf(TErgebnisfeld feld, std::string_view groesse)
    {
        if (P.endeBei != feld)
            return false;
        if (P.ende == TLaufprotokoll::TEnde::Ueberlauf)
            Abbruch(std::string(groesse)
                + " ist zu groß für die Zahlen, mit denen das Programm rechnet.");
        else
            Abbruch(kFehler);
        return true;
    }

    void Ersetzt(TErgebnisfeld feld)
    {
        if (P.ersetzt[Index(feld)])
            Zeile(kErsetzt);
    }

    std::string Gezeigt(TErgebnisfeld feld) const { return P.ergebnisse[Index(feld)]; }

    void Punkte()
    {
        Zeile("A" + Vektor(Punkt(0)) + ", B" + Vektor(Punkt(1)) + " und C" + Vektor(Punkt(2)));
        Zeile("Die Gerade g geht durch A und B: x = A + r · u mit dem Richtungsvektor u = B − A.");
        std::array<std::string, 3> differenzen, u;
        bool gerundet = false;
        std::array<std::string, 3> gezeigt;
        for (std::size_t i = 0; i < 3; ++i) {
            differenzen[i] = Text(3 + i) + std::string(kMinus) + Klammer(Text(i));
            FU[i] = Koordinate(3 + i) - Koordinate(i);
            u[i] = Dezimaltext(FU[i]);
            gezeigt[i] = P.gerade[3 + i];
            gerundet = gerundet || !Gleich(FU[i], gezeigt[i]);
        }
        Zeile("u = " + Vektor(differenzen) + " = " + Vektor(u));
        Zeile("g: x = " + Vektor(Punkt(0)) + " + r · " + Vektor(u));
        if (gerundet)
            Zeile("Das Fenster zeigt u gerundet: u = " + Vektor(gezeigt) + ".");
        FUText = u;
    }

    void Verbindungsvektor()
    {
        Schritt("2. Der Punkt X(r) auf g und der Vektor von C zu ihm");
        Zeile("Für jede Zahl r ist X(r) = A + r · u ein Punkt auf g:");
        std::array<std::string, 3> x, differenzen, ac, cx;
        for (std::size_t i = 0; i < 3; ++i) {
            x[i] = Linear(Text(i), FU[i]);
            differenzen[i] = Text(i) + std::string(kMinus) + Klammer(Text(6 + i));
            FAC[i] = Koordinate(i) - Koordinate(6 + i);
            ac[i] = Dezimaltext(FAC[i]);
            cx[i] = Linear(ac[i], FU[i]);
        }
        FACText = ac;
        Zeile("X(r) = " + Vektor(x));
        Zeile("Der Vektor von C zu X(r) ist CX(r) = X(r) − C = A − C + r · u, mit");
        Zeile("A − C = " + Vektor(differenzen) + " = " + Vektor(ac));
        Zeile("CX(r) = " + Vektor(cx));
    }

    // "2² + (-11)² + 7²" or "2 · (-5) + (-11) · 9 + 7 · 1".
    static std::string Skalarprodukt(
        const std::array<std::string, 3>& a, const std::array<std::string, 3>& b)
    {
        std::string text;
        for (std::size_t i = 0; i < 3; ++i) {
            if (i > 0)
                text += " + ";
            text += &a == &b ? Basis(a[i]) + "²" : Klammer(a[i]) + " · " + Klammer(b[i]);
        }
        return text;
    }

    void Koeffizient(std::string_view name, const std::string& rechnung, const TDezimal& wert,
        TErgebnisfeld feld)
    {
        Zeile(TZeilenbau() << name << " = " << rechnung << " = " << Exakt(wert)
                           << Fenster(wert, Gezeigt(feld)));
        Ersetzt(feld);
    }

    // f(r) = d² and its three coefficients, in the order the window shows
    // them. False where the computation ended.
    bool Funktion()
    {
        const exact::TErgebnisse& e = *P.exakt;
        Schritt("3. Die Funktion f(r) = d²");
        Zeile("d(r) ist der Abstand von C zu X(r), also die Länge von CX(r).");
        Zeile("Sein Quadrat ist eine quadratische Funktion von r:");
        Zeile("f(r) = d² = |u|² r² + 2 (A − C)·u r + |A − C|²");
        if (Ueberlauf(TErgebnisfeld::konst, "|A − C|²"))
            return false;
        // The coefficients are decimals, as A − C and u are.
        FKonst = Skalar(FAC, FAC);
        const TDezimal acu = Skalar(FAC, FU), r = TDezimal { 2 } * acu;
        FZaehler = -acu;
        FNenner = Skalar(FU, FU);
        Koeffizient("|A − C|²", Skalarprodukt(FACText, FACText), FKonst, TErgebnisfeld::konst);
        if (Ueberlauf(TErgebnisfeld::r, "2 (A − C)·u"))
            return false;
        Koeffizient(
            "2 (A − C)·u", "2 · (" + Skalarprodukt(FACText, FUText) + ")", r, TErgebnisfeld::r);
        if (Ueberlauf(TErgebnisfeld::rquadrat, "|u|²"))
            return false;
        Koeffizient("|u|²", Skalarprodukt(FUText, FUText), FNenner, TErgebnisfeld::rquadrat);
        Zeile(Polynom(FNenner, r, FKonst));
        if (P.ende != TLaufprotokoll::TEnde::AGleichB)
            return true;

        Schritt("4. Das Minimum von f");
        if (e.rquadrat == 0) {
            Zeile("A und B sind gleich, also ist u = (0 | 0 | 0) und |u|² = 0.");
            Zeile("Dann hängt f(r) nicht von r ab: Es gibt keine Gerade g und kein Minimum.");
        } else if (P.uNull) {
            Zeile("Als Kommazahlen sind A und B gleich: u = (0 | 0 | 0).");
            Zeile("Für das Programm sind A und B also gleich.");
        } else {
            Zeile("|u|² ist so klein, dass das Programm damit wie mit 0 rechnet.");
            Zeile("Für das Programm sind A und B also gleich.");
        }
        Zeile("Meldung: " + P.meldung);
        Ende();
        return false;
    }

    // "107r² − 204r + 174".
    static TZeile Polynom(const TDezimal& a2, const TDezimal& a1, const TDezimal& a0)
    {
        TZeilenbau bau;
        bau << "f(r) = ";
        bool erster = true;
        for (const auto& [a, potenz] : { std::pair { &a2, "r²" }, { &a1, "r" }, { &a0, "" } }) {
            if (a->mantisse == 0)
                continue;
            const TDezimal betrag = erster ? *a : Betrag(*a);
            if (!erster)
                bau << (a->mantisse < 0 ? kMinus : " + ");
            erster = false;
            const std::string text = Dezimaltext(betrag);
            if (*potenz && abs(betrag.mantisse) == 1 && betrag.exponent == 0)
                bau << (betrag.mantisse < 0 ? "-" : "") << potenz;
            else if (*potenz)
                bau << text << (NurZiffern(text) ? "" : " · ") << potenz;
            else
                bau << text;
        }
        if (erster)
            bau << "0";
        return bau.Fertig();
    }

    bool Minimum()
    {
        const exact::TErgebnisse& e = *P.exakt;
        Schritt("4. Das Minimum von f");
        Zeile("Der Graph von f ist eine nach oben geöffnete Parabel.");
        Zeile("Ihr tiefster Punkt liegt dort, wo die Ableitung null ist:");
        Zeile("f′(r) = 2 |u|² r + 2 (A − C)·u = 0");
        Zeile(TZeilenbau() << "rmin = " << Bruch("−(A − C)·u", "|u|²"));
        FZaehlerText = Dezimaltext(FZaehler);
        FNennerText = Dezimaltext(FNenner);
        if (Ueberlauf(TErgebnisfeld::Zaehler, "Der Zähler −(A − C)·u"))
            return false;
        Zeile(TZeilenbau() << "Zähler: −(A − C)·u = " << Exakt(FZaehler)
                           << Fenster(FZaehler, Gezeigt(TErgebnisfeld::Zaehler)));
        Ersetzt(TErgebnisfeld::Zaehler);
        // The denominator is |u|² of step 3, and so is the window's value of
        // it, rounded there where it is.
        Zeile(TZeilenbau() << "Nenner: |u|² = " << Exakt(FNenner)
                           << Fenster(FNenner, Gezeigt(TErgebnisfeld::Nenner)));
        if (Ueberlauf(TErgebnisfeld::rmin, "rmin"))
            return false;
        TZeilenbau rmin;
        rmin << "rmin = ";
        const std::string &zaehler = FZaehlerText, &nenner = FNennerText;
        const std::vector<exact::TZeilenteil> gekuerzt = Exakt(e.rmin);
        const bool schonGekuerzt = gekuerzt.size() == 1
            && gekuerzt[0].art == exact::TZeilenteil::TArt::Bruch && gekuerzt[0].text == zaehler
            && gekuerzt[0].nenner == nenner;
        if (!schonGekuerzt)
            rmin << Bruch(zaehler, nenner) << " = ";
        rmin << gekuerzt << Fenster(e.rmin, Gezeigt(TErgebnisfeld::rmin));
        Zeile(rmin);
        Ersetzt(TErgebnisfeld::rmin);
        if (e.rmin < 0)
            Zeile("Weil rmin < 0 ist, liegt der Lotfußpunkt X(rmin) vor A, auf der von B "
                  "abgewandten Seite.");
        else if (e.rmin == 0)
            Zeile("Weil rmin = 0 ist, ist der Lotfußpunkt X(rmin) der Punkt A.");
        else if (e.rmin < 1)
            Zeile("Weil 0 < rmin < 1 ist, liegt der Lotfußpunkt X(rmin) zwischen A und B.");
        else if (e.rmin == 1)
            Zeile("Weil rmin = 1 ist, ist der Lotfußpunkt X(rmin) der Punkt B.");
        else
            Zeile("Weil rmin > 1 ist, liegt der Lotfußpunkt X(rmin) hinter B.");
        return true;
    }

    bool Abstand()
    {
        const exact::TErgebnisse& e = *P.exakt;
        Schritt("5. Der kürzeste Abstand dmin");
        Zeile(TZeilenbau() << "dmin² = f(rmin) = |A − C|² − " << Bruch("((A − C)·u)²", "|u|²"));
        // dmin² from dmin = p/q · √radikand: p and q are coprime, so only
        // the radicand and q² may share a factor g. Where the three together
        // have more digits than four lines hold, dmin² could be written out
        // only if g were nearly all of them, and finding g costs more than
        // any other step of a long paste: the line ends before the value,
        // which dmin's line below gives.
        const cpp_int& p = numerator(e.dmin.faktor);
        const cpp_int& q = denominator(e.dmin.faktor);
        const bool lang = q != 1
            && 2 * exact::Ziffern(p) + exact::Ziffern(e.dmin.radikand) + 2 * exact::Ziffern(q)
                > 4 * exact::kZeilenlaenge;
        TZeilenbau f;
        f << "f(rmin) = " << Exakt(FKonst) << kMinus
          << Bruch(Basis(FZaehlerText) + "²", FNennerText);
        if (!lang) {
            const cpp_int q2 = q * q, g = gcd(e.dmin.radikand, q2);
            const cpp_int zaehler = p * p * (e.dmin.radikand / g), nenner = q2 / g;
            f << " = "
              << (nenner == 1 ? Exakt(Gekuerzt({ zaehler, 0 })) : exact::Teile(zaehler, nenner));
        }
        Zeile(f);
        if (Ueberlauf(TErgebnisfeld::dmin, "dmin"))
            return false;
        Zeile(TZeilenbau() << "dmin = " << TTeil { TTeil::TArt::Wurzel, "f(rmin)", {} } << " = "
                           << Exakt(e.dmin) << Fenster(e.dmin, Gezeigt(TErgebnisfeld::dmin)));
        Ersetzt(TErgebnisfeld::dmin);
        if (e.dmin.faktor == 0)
            Zeile("Der Abstand ist 0: C liegt auf g.");
        return true;
    }

    void Flaeche()
    {
        const exact::TErgebnisse& e = *P.exakt;
        Schritt("6. Der Flächeninhalt des Dreiecks ABC");
        Zeile("Die Strecke AB ist die Grundseite, dmin die Höhe:");
        Zeile(TZeilenbau() << "F = " << Bruch("1", "2") << " · |u| · dmin");
        const exact::TWurzel laenge = exact::Wurzel(e.rquadrat);
        Zeile(TZeilenbau() << "|u| = " << TTeil { TTeil::TArt::Wurzel, "|u|²", {} } << " = "
                           << Exakt(laenge));
        if (Ueberlauf(TErgebnisfeld::Flaeche, "F"))
            return;
        Zeile(TZeilenbau() << "F = " << Bruch("1", "2") << " · " << Exakt(laenge) << " · "
                           << Exakt(e.dmin) << " = " << Exakt(e.Flaeche)
                           << Fenster(e.Flaeche, Gezeigt(TErgebnisfeld::Flaeche)));
        Ersetzt(TErgebnisfeld::Flaeche);
    }

    const TLaufprotokoll& P;
    TLoesungsweg& FWeg;
    TVektor FU, FAC;
    std::array<std::string, 3> FUText, FACText;
    TDezimal FKonst, FZaehler, FNenner;  // |A − C|², −(A − C)·u and |u|²
    std::string FZaehlerText, FNennerText;
    bool FAbgebrochen = false;
};

}  // namespace

TLoesungsweg Loesungsweg(const TLaufprotokoll& protokoll)
{
    TLoesungsweg weg;
    weg.titel = "Der Lösungsweg";
    if (protokoll.gelaufen)
        TSchreiber(protokoll, weg).Schreibe();
    return weg;
}

namespace {

// A numerator or denominator in a fraction's plain form: in parentheses
// where a space or an operator stands outside the parentheses it has, so
// that "/" divides all of it.
std::string Klammerbar(const std::string& teil)
{
    const std::string_view text = teil;
    int tiefe = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++tiefe;
        else if (text[i] == ')')
            --tiefe;
        else if (tiefe == 0)
            for (std::string_view zeichen : { " ", "+", "−", "·", "/" })
                if (text.substr(i).starts_with(zeichen))
                    return "(" + teil + ")";
    }
    return teil;
}

}  // namespace

std::string AlsText(const TTeil& teil)
{
    switch (teil.art) {
    case TTeil::TArt::Bruch:
        return Klammerbar(teil.text) + "/" + Klammerbar(teil.nenner);
    case TTeil::TArt::Wurzel:
        return "√" + teil.text;
    case TTeil::TArt::Text:
        break;
    }
    return teil.text;
}

std::string AlsText(const TZeile& zeile)
{
    std::string text;
    for (const TTeil& teil : zeile)
        text += AlsText(teil);
    return text;
}

std::string AlsText(const TLoesungsweg& weg)
{
    std::string text = weg.titel + "\n";
    for (const TSchritt& schritt : weg.schritte) {
        text += "\n" + schritt.titel + "\n";
        for (const TZeile& zeile : schritt.zeilen)
            text += AlsText(zeile) + "\n";
    }
    return text;
}

}  // namespace worksheet
