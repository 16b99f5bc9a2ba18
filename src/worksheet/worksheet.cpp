// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet/worksheet.h"

#include <algorithm>
#include <utility>

#include "exact/runden.h"
#include "fpu/fpu.h"
#include "numtext/numtext.h"

namespace worksheet {

namespace {

using calc::TErgebnisfeld;

double Difference(double minuend, double subtrahend)
{
    return fpu::Store(fpu::Extended(minuend) - subtrahend);
}

std::size_t Index(TErgebnisfeld feld)
{
    return static_cast<std::size_t>(feld);
}

}  // namespace

// One start or click: every write goes into the answer, and each result is
// judged against its exact value as the computation stores it. The
// worksheet's record of the run follows it, for the solution.
class TArbeitsblatt::TLauf final : private calc::TErgebnisanzeige, private calc::TRichter {
public:
    explicit TLauf(TArbeitsblatt& blatt)
        : FBlatt(blatt)
        , FProtokoll(blatt.FProtokoll)
    {
        // g's fields keep their texts until a read writes them again.
        std::array<std::string, 6> gerade = std::move(FProtokoll.gerade);
        FProtokoll = {};
        FProtokoll.gerade = std::move(gerade);
        FProtokoll.gelaufen = true;
    }

    void Show(const char* feld, double value)
    {
        const std::string text = numtext::FormatNumber(value);
        FAntwort.schreiben.push_back({ feld, text, {} });
        const auto notieren = [&](const auto& felder, auto& texte) {
            const auto it = std::find_if(felder.begin(), felder.end(),
                [feld](const char* name) { return std::string_view(name) == feld; });
            if (it != felder.end())
                texte[std::size_t(it - felder.begin())] = text;
        };
        notieren(kEingabefelder, FProtokoll.eingaben);
        notieren(kGeradenfelder, FProtokoll.gerade);
    }

    // The nine texts a click hands in, for the solution's title.
    void Eingaben(const std::array<std::string_view, 9>& texte)
    {
        std::copy(texte.begin(), texte.end(), FProtokoll.eingaben.begin());
    }

    // Field i's text, scanned once for the double stored and the exact value
    // typed. A failing read focuses the field.
    std::pair<double, exact::TDezimal> Read(std::size_t i, std::string_view text)
    {
        try {
            const numtext::DecimalText number = numtext::ScanNumber(text);
            const double value = fpu::Store(numtext::ParseNumber(number, text));
            std::pair<double, exact::TDezimal> read { value, exact::ReadExact(number) };
            FGelesen = FProtokoll.gelesen = i + 1;
            return read;
        } catch (const fpu::Exception&) {
            FAntwort.fokus = kEingabefelder[i];
            FProtokoll.ende = TLaufprotokoll::TEnde::Eingabe;
            FProtokoll.eingabe = i;
            throw;
        }
    }

    void Berechne()
    {
        FExakt = exact::Berechne(FBlatt.FPunkte);
        FProtokoll.exakt = FExakt;
        const calc::TRechenwerte& w = FBlatt.FRechenwerte;
        FProtokoll.uNull = w.ux == 0 && w.uy == 0 && w.uz == 0;
        FZeilen = exact::Zeilen(FExakt);
        calc::Berechne(FBlatt.FRechenwerte, *this, *this);
    }

    // Runs a handler: a failure ends it where it happens and is reported
    // after what it wrote.
    template <typename Handler> TAntwort Run(Handler&& handler) &&
    {
        try {
            handler(*this);
        } catch (...) {
            FAntwort.meldung = Meldung(std::current_exception());
            Beendet(std::current_exception());
        }
        FProtokoll.punkte = FBlatt.FPunkte;
        return std::move(FAntwort);
    }

private:
    // Notes how a failure ended the run: a refused text says so at its
    // read; an overflow before the computation began was at u's axis of the
    // coordinate read last; once it has begun, a failure is at the first
    // result the computation had not stored.
    void Beendet(std::exception_ptr failure)
    {
        if (FAntwort.meldung)
            FProtokoll.meldung = FAntwort.meldung->text;
        if (FProtokoll.ende == TLaufprotokoll::TEnde::Eingabe)
            return;
        FProtokoll.ende = TLaufprotokoll::TEnde::Fehler;
        try {
            std::rethrow_exception(failure);
        } catch (const fpu::EOverflow&) {
            FProtokoll.ende = TLaufprotokoll::TEnde::Ueberlauf;
        } catch (...) {
        }
        if (!FProtokoll.exakt) {
            FProtokoll.achse = (FGelesen + 2) % 3;
            return;
        }
        for (TErgebnisfeld feld : { TErgebnisfeld::konst, TErgebnisfeld::r, TErgebnisfeld::rquadrat,
                 TErgebnisfeld::Zaehler, TErgebnisfeld::rmin, TErgebnisfeld::dmin,
                 TErgebnisfeld::Flaeche })
            if (!FGehalten[Index(feld)]) {
                FProtokoll.endeBei = feld;
                return;
            }
    }

    void SetErgebnis(TErgebnisfeld feld, const std::string& text) override
    {
        const std::size_t i = Index(feld);
        FProtokoll.ergebnisse[i] = text;
        FBlatt.FGeschrieben[i] = text;
        FBlatt.FGeschriebenExakt[i] = FZeilen[i];
        FAntwort.schreiben.push_back({ kErgebnisfelder[i], text, FZeilen[i] });
    }

    void ShowInfo(const std::string& text) override
    {
        FProtokoll.ende = TLaufprotokoll::TEnde::AGleichB;
        FAntwort.meldung = TMeldung { TMeldung::TArt::Info, EinAbsatz(text) };
        FProtokoll.meldung = FAntwort.meldung->text;
    }

    // The method's double stands where it lies near the exact value for the
    // typed numbers; elsewhere, and where the method has none, the exact
    // value rounded once.
    double Halte(TErgebnisfeld feld, std::optional<double> methode) const override
    {
        const auto halte = [this, feld, &methode](const auto& e) {
            // Mostly the method's double is the exact value rounded, which
            // one division tells; the bound needs its exact comparison only
            // where the two differ.
            const double gerundet = exact::Gerundet(e);
            const std::size_t i = Index(feld);
            if (methode && (*methode == gerundet || exact::Nahe(*methode, e, kGrenze))) {
                FGehalten[i] = true;
                return *methode;
            }
            // Beyond the double range the exact value faults as the
            // method's would at its store.
            const double gehalten = fpu::Store(gerundet);
            FGehalten[i] = FProtokoll.ersetzt[i] = true;
            return gehalten;
        };
        switch (feld) {
        case TErgebnisfeld::konst:
            return halte(FExakt.konst);
        case TErgebnisfeld::r:
            return halte(FExakt.r);
        case TErgebnisfeld::rquadrat:
        case TErgebnisfeld::Nenner:
            return halte(FExakt.rquadrat);
        case TErgebnisfeld::Zaehler:
            return halte(FExakt.Zaehler);
        case TErgebnisfeld::rmin:
            return halte(FExakt.rmin);
        case TErgebnisfeld::dmin:
            return halte(FExakt.dmin);
        case TErgebnisfeld::Flaeche:
            return halte(FExakt.Flaeche);
        }
        return *methode;
    }

    TArbeitsblatt& FBlatt;
    TLaufprotokoll& FProtokoll;
    std::size_t FGelesen = 0;  // input fields read
    mutable std::array<bool, 8> FGehalten {};  // the results the judge has kept
    TAntwort FAntwort;
    exact::TErgebnisse FExakt;
    std::array<std::string, 8> FZeilen;
};

TAntwort TArbeitsblatt::Start()
{
    return TLauf(*this).Run([this](TLauf& lauf) {
        calc::TRechenwerte& w = FRechenwerte;
        w.ax = 3, w.ay = -4, w.az = 1;
        w.bx = -2, w.by = 5, w.bz = 2;
        w.cx = 1, w.cy = 7, w.cz = -6;
        w.ux = Difference(w.bx, w.ax);
        w.uy = Difference(w.by, w.ay);
        w.uz = Difference(w.bz, w.az);
        exact::TPunkte& p = FPunkte;
        p.ax = { 3 }, p.ay = { -4 }, p.az = { 1 };
        p.bx = { -2 }, p.by = { 5 }, p.bz = { 2 };
        p.cx = { 1 }, p.cy = { 7 }, p.cz = { -6 };

        const double punkte[] = { w.ax, w.ay, w.az, w.bx, w.by, w.bz, w.cx, w.cy, w.cz };
        for (std::size_t i = 0; i < kEingabefelder.size(); ++i)
            lauf.Show(kEingabefelder[i], punkte[i]);
        const double gerade[] = { w.ax, w.ay, w.az, w.ux, w.uy, w.uz };
        for (std::size_t i = 0; i < kGeradenfelder.size(); ++i)
            lauf.Show(kGeradenfelder[i], gerade[i]);
        lauf.Berechne();
    });
}

TAntwort TArbeitsblatt::OK(const std::array<std::string_view, 9>& texte)
{
    return TLauf(*this).Run([this, &texte](TLauf& lauf) {
        lauf.Eingaben(texte);
        calc::TRechenwerte& w = FRechenwerte;
        exact::TPunkte& p = FPunkte;
        // A: each coordinate with its place in g and the new direction.
        std::tie(w.ax, p.ax) = lauf.Read(0, texte[0]);
        w.ux = Difference(w.bx, w.ax);
        lauf.Show("Edit_ax", w.ax);
        lauf.Show("Edit_ux", w.ux);
        std::tie(w.ay, p.ay) = lauf.Read(1, texte[1]);
        w.uy = Difference(w.by, w.ay);
        lauf.Show("Edit_ay", w.ay);
        lauf.Show("Edit_uy", w.uy);
        std::tie(w.az, p.az) = lauf.Read(2, texte[2]);
        w.uz = Difference(w.bz, w.az);
        lauf.Show("Edit_az", w.az);
        lauf.Show("Edit_uz", w.uz);

        // B: each coordinate with the new direction.
        std::tie(w.bx, p.bx) = lauf.Read(3, texte[3]);
        w.ux = Difference(w.bx, w.ax);
        lauf.Show("Edit_ux", w.ux);
        std::tie(w.by, p.by) = lauf.Read(4, texte[4]);
        w.uy = Difference(w.by, w.ay);
        lauf.Show("Edit_uy", w.uy);
        std::tie(w.bz, p.bz) = lauf.Read(5, texte[5]);
        w.uz = Difference(w.bz, w.az);
        lauf.Show("Edit_uz", w.uz);

        std::tie(w.cx, p.cx) = lauf.Read(6, texte[6]);
        std::tie(w.cy, p.cy) = lauf.Read(7, texte[7]);
        std::tie(w.cz, p.cz) = lauf.Read(8, texte[8]);

        lauf.Berechne();
    });
}

std::string TArbeitsblatt::Exakt(calc::TErgebnisfeld feld, std::string_view text) const
{
    const std::size_t i = Index(feld);
    return text == FGeschrieben[i] ? FGeschriebenExakt[i] : std::string();
}

std::optional<TMeldung> Meldung(const fpu::Exception& failure)
{
    if (dynamic_cast<const fpu::EAbort*>(&failure))
        return std::nullopt;
    return TMeldung { TMeldung::TArt::Fehler, EinAbsatz(fpu::ReportText(failure)) };
}

std::optional<TMeldung> Meldung(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const fpu::Exception& failure) {
        return Meldung(failure);
    } catch (const std::exception& failure) {
        // Nothing of ours throws anything else; a failing allocation might.
        return Meldung(fpu::Exception(failure.what()));
    } catch (...) {
        return Meldung(fpu::Exception("Unbekannter Fehler"));
    }
}

namespace {

// The code point of UTF-8 at text[i] and its length in bytes. A sequence
// that is not well-formed UTF-8 (a stray or missing continuation byte, an
// overlong form, a surrogate, beyond U+10FFFF) counts as U+FFFD for its first
// byte, as a browser decodes it.
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t i)
{
    constexpr std::pair<char32_t, std::size_t> falsch { U'\uFFFD', 1 };
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return { lead, 1 };
    const std::size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size())
        return falsch;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return falsch;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    const char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return falsch;
    return { c, length };
}

// The marks that embed, override or isolate a direction, and the invisible
// marks of one.
bool IstRichtungszeichen(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E
        || c == 0x200F || c == 0x061C;
}

bool IstUmbruch(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Calls each(c, length, units) for each code point of the text that stays,
// with the UTF-16 units before it.
template <typename Each> void Zeichenweise(std::string_view text, Each&& each)
{
    std::size_t einheiten = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = Decode(text, i);
        if (!IstRichtungszeichen(c)) {
            each(c, text.substr(i, length), einheiten);
            einheiten += c >= 0x10000 ? 2 : 1;
        }
        i += length;
    }
}

}  // namespace

std::string EinAbsatz(std::string_view text)
{
    std::size_t einheiten = 0;
    Zeichenweise(text, [&](char32_t c, std::string_view, std::size_t) {
        einheiten += c >= 0x10000 ? 2 : 1;
    });
    // Of a long text, the head ends at the first code point from unit 1000
    // on, the tail starts at the last one up to 1000 units before the end.
    constexpr std::size_t keep = 1000;
    const bool lang = einheiten > 2 * keep + 1;
    std::string absatz;
    absatz.reserve(std::min(text.size(), 2 * 4 * keep + 8));
    bool ausgelassen = false;
    Zeichenweise(text, [&](char32_t c, std::string_view zeichen, std::size_t vorher) {
        const std::size_t breite = c >= 0x10000 ? 2 : 1;
        if (lang && vorher >= keep && vorher + breite + keep <= einheiten) {
            if (!ausgelassen)
                absatz += "…";
            ausgelassen = true;
            return;
        }
        if (IstUmbruch(c))
            absatz += ' ';
        else if (c == U'\uFFFD')
            absatz += "\uFFFD";
        else
            absatz.append(zeichen);
    });
    return absatz;
}

}  // namespace worksheet
