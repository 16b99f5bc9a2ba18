// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet/loesungsweg.h"

#include <algorithm>
#include <string_view>

#include "exact/exact.h"
#include "numtext/numtext.h"
#include "worksheet/worksheet.h"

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

// An exact decimal as the window would write a double, with every digit:
// fixed from 0.0001 up to, not including, 1E15, else "1,5E-7"; one with more
// digits than a line holds is described.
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

// A value whose denominator has no primes but 2 and 5 as an exact decimal;
// any other, or one too long to convert cheaply, as exact::Zeile writes it.
std::string Dezimaltext(const cpp_rational& value)
{
    const cpp_int& zaehler = numerator(value);
    cpp_int nenner = denominator(value);
    constexpr std::size_t kLang = 4 * exact::kZeilenlaenge;
    if (exact::Ziffern(zaehler) > kLang || exact::Ziffern(nenner) > kLang)
        return Bruchtext(exact::Teile(value));
    const unsigned zweier = unsigned(lsb(nenner));
    nenner >>= zweier;
    unsigned fuenfer = 0;
    for (; nenner % 5 == 0; nenner /= 5)
        ++fuenfer;
    if (nenner != 1)
        return Bruchtext(exact::Teile(value));
    const unsigned n = std::max(zweier, fuenfer);
    TDezimal x { zaehler * boost::multiprecision::pow(cpp_int(2), n - zweier)
            * boost::multiprecision::pow(cpp_int(5), n - fuenfer),
        -long(n) };
    while (x.mantisse != 0 && x.mantisse % 10 == 0) {
        x.mantisse /= 10;
        ++x.exponent;
    }
    return Dezimaltext(x);
}

// A number as a factor or a base: in parentheses where a sign, an exponent or
// words would run into what stands beside it.
std::string Klammer(const std::string& zahl)
{
    return zahl.find_first_of("-E ") == std::string::npos ? zahl : "(" + zahl + ")";
}

// Whether a number's text may stand right before a variable, as in "5r".
bool NurZiffern(std::string_view zahl)
{
    return zahl.find_first_of("-E ") == std::string_view::npos;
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

// " = 0,5" or " ≈ 0,953271028037383" after an exact value: the decimal the
// window shows for it, where that says more than the exact value's own text.
std::string Fenster(const exact::TWurzel& wert, const std::string& gezeigt)
{
    if (gezeigt.empty())
        return {};
    const bool rational = wert.radikand == 1 || wert.faktor == 0;
    if (rational && Bruchtext(exact::Teile(wert.faktor)) == gezeigt)
        return {};
    bool gleich = false;
    if (rational) {
        try {
            gleich = exact::ReadExact(gezeigt).Wert() == wert.faktor;
        } catch (const fpu::Exception&) {
        }
    }
    return (gleich ? " = " : " ≈ ") + gezeigt;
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
std::string Linear(const std::string& a, const cpp_rational& u)
{
    std::string text = a == "0" ? "" : a;
    if (u != 0) {
        const std::string betrag = Dezimaltext(cpp_rational(abs(u)));
        const std::string mal = betrag == "1" ? "r"
            : NurZiffern(betrag)              ? betrag + "r"
                                              : betrag + " · r";
        if (text.empty())
            text = (u < 0 ? "-" : "") + mal;
        else
            text += std::string(u < 0 ? kMinus : " + ") + mal;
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
        Schritt("1. Die Punkte und die Gerade g");
        if (P.ende == TEnde::Eingabe) {
            Zeile("Die Eingabe im Feld für " + Feldname(P.eingabe) + " wird nicht angenommen.");
            Zeile("Meldung: " + P.meldung);
            Ende();
            return;
        }
        if (!P.exakt) {
            Zeile(std::string("Die ") + kAchsen[P.achse]
                + "-Koordinate des Richtungsvektors u = B − A ist zu groß für das Programm.");
            Zeile("Meldung: " + P.meldung);
            Ende();
            return;
        }
        Punkte();
        Verbindungsvektor();
        if (Funktion() && Minimum() && Abstand())
            Flaeche();
    }

private:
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

    // Where the computation overflowed at this result: the reason, and
    // true, so that the step stops there.
    bool Ueberlauf(TErgebnisfeld feld, std::string_view groesse)
    {
        if (P.ueberlaufBei != feld)
            return false;
        Zeile(
            std::string(groesse) + " ist zu groß für die Zahlen, mit denen das Programm rechnet.");
        Zeile("Meldung: " + P.meldung);
        Ende();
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
            FU[i] = Koordinate(3 + i).Wert() - Koordinate(i).Wert();
            u[i] = Dezimaltext(FU[i]);
            gezeigt[i] = P.gerade[3 + i];
            gerundet = gerundet || Fenster(FU[i], gezeigt[i]).starts_with(" ≈");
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
            FAC[i] = Koordinate(i).Wert() - Koordinate(6 + i).Wert();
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
            text += &a == &b ? Klammer(a[i]) + "²" : Klammer(a[i]) + " · " + Klammer(b[i]);
        }
        return text;
    }

    void Koeffizient(std::string_view name, const std::string& rechnung, const cpp_rational& wert,
        TErgebnisfeld feld)
    {
        Zeile(TZeilenbau() << name << " = " << rechnung << " = " << exact::Teile(wert)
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
        Koeffizient("|A − C|²", Skalarprodukt(FACText, FACText), e.konst, TErgebnisfeld::konst);
        if (Ueberlauf(TErgebnisfeld::r, "2 (A − C)·u"))
            return false;
        Koeffizient(
            "2 (A − C)·u", "2 · (" + Skalarprodukt(FACText, FUText) + ")", e.r, TErgebnisfeld::r);
        if (Ueberlauf(TErgebnisfeld::rquadrat, "|u|²"))
            return false;
        Koeffizient("|u|²", Skalarprodukt(FUText, FUText), e.rquadrat, TErgebnisfeld::rquadrat);
        Zeile(Polynom(e.rquadrat, e.r, e.konst));
        if (P.ende != TLaufprotokoll::TEnde::AGleichB)
            return true;

        Schritt("4. Das Minimum von f");
        if (e.rquadrat == 0) {
            Zeile("A und B sind gleich, also ist u = (0 | 0 | 0) und |u|² = 0.");
            Zeile("Dann hängt f(r) nicht von r ab: Es gibt keine Gerade g und kein Minimum.");
        } else {
            Zeile("|u|² ist so klein, dass das Programm damit wie mit 0 rechnet.");
            Zeile("Für das Programm sind A und B also gleich.");
        }
        Zeile("Meldung: " + P.meldung);
        Ende();
        return false;
    }

    // "107r² − 204r + 174".
    static TZeile Polynom(const cpp_rational& a2, const cpp_rational& a1, const cpp_rational& a0)
    {
        TZeilenbau bau;
        bau << "f(r) = ";
        bool erster = true;
        for (const auto& [a, potenz] : { std::pair { &a2, "r²" }, { &a1, "r" }, { &a0, "" } }) {
            if (*a == 0)
                continue;
            const cpp_rational betrag = erster ? *a : cpp_rational(abs(*a));
            if (!erster)
                bau << (*a < 0 ? kMinus : " + ");
            erster = false;
            const std::vector<exact::TZeilenteil> teile = exact::Teile(betrag);
            const bool ganz = teile.size() == 1 && teile[0].art == exact::TZeilenteil::TArt::Bruch
                && teile[0].nenner.empty() && NurZiffern(teile[0].text);
            if (*potenz && abs(betrag) == 1)
                bau << (betrag < 0 ? "-" : "") << potenz;
            else if (*potenz)
                bau << teile << (ganz ? "" : " · ") << potenz;
            else
                bau << teile;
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
        if (Ueberlauf(TErgebnisfeld::Zaehler, "Der Zähler −(A − C)·u"))
            return false;
        Zeile(TZeilenbau() << "Zähler: −(A − C)·u = " << exact::Teile(e.Zaehler)
                           << Fenster(e.Zaehler, Gezeigt(TErgebnisfeld::Zaehler)));
        Ersetzt(TErgebnisfeld::Zaehler);
        Zeile(TZeilenbau() << "Nenner: |u|² = " << exact::Teile(e.Nenner)
                           << Fenster(e.Nenner, Gezeigt(TErgebnisfeld::Nenner)));
        if (Ueberlauf(TErgebnisfeld::rmin, "rmin"))
            return false;
        TZeilenbau rmin;
        rmin << "rmin = ";
        const std::string zaehler = Dezimaltext(e.Zaehler), nenner = Dezimaltext(e.Nenner);
        const std::vector<exact::TZeilenteil> gekuerzt = exact::Teile(e.rmin);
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
        const cpp_rational quadrat = e.dmin.faktor * e.dmin.faktor * cpp_rational(e.dmin.radikand);
        Zeile(TZeilenbau() << "f(rmin) = " << exact::Teile(e.konst) << kMinus
                           << Bruch(Klammer(Dezimaltext(e.Zaehler)) + "²", Dezimaltext(e.Nenner))
                           << " = " << exact::Teile(quadrat));
        if (Ueberlauf(TErgebnisfeld::dmin, "dmin"))
            return false;
        Zeile(TZeilenbau() << "dmin = " << TTeil { TTeil::TArt::Wurzel, "f(rmin)", {} } << " = "
                           << exact::Teile(e.dmin)
                           << Fenster(e.dmin, Gezeigt(TErgebnisfeld::dmin)));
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
                           << exact::Teile(laenge));
        if (Ueberlauf(TErgebnisfeld::Flaeche, "F"))
            return;
        Zeile(TZeilenbau() << "F = " << Bruch("1", "2") << " · " << exact::Teile(laenge) << " · "
                           << exact::Teile(e.dmin) << " = " << exact::Teile(e.Flaeche)
                           << Fenster(e.Flaeche, Gezeigt(TErgebnisfeld::Flaeche)));
        Ersetzt(TErgebnisfeld::Flaeche);
    }

    const TLaufprotokoll& P;
    TLoesungsweg& FWeg;
    std::array<cpp_rational, 3> FU, FAC;
    std::array<std::string, 3> FUText, FACText;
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

std::string AlsText(const TZeile& zeile)
{
    std::string text;
    for (const TTeil& teil : zeile) {
        switch (teil.art) {
        case TTeil::TArt::Text:
            text += teil.text;
            break;
        case TTeil::TArt::Bruch:
            text += teil.text + "/" + teil.nenner;
            break;
        case TTeil::TArt::Wurzel:
            text += "√" + teil.text;
            break;
        }
    }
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
