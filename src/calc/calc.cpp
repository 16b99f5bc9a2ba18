// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/calc.h"

#include "fpu/fpu.h"
#include "numtext/numtext.h"

namespace calc {

namespace {
using fpu::Extended;
using fpu::Store;
}  // namespace

void Berechne(TRechenwerte& w, TErgebnisanzeige& anzeige, const TRichter& richter)
{
    const auto show = [&anzeige](TErgebnisfeld feld, double value) {
        anzeige.SetErgebnis(feld, numtext::FormatNumber(value));
    };
    const auto halte = [&richter](TErgebnisfeld feld, Extended value) {
        return richter.Halte(feld, Store(value));
    };

    // A - C, and Berechne's own direction v = B - A (u is the shown copy).
    const double cax = Store(Extended(w.ax) - w.cx);
    const double cay = Store(Extended(w.ay) - w.cy);
    const double caz = Store(Extended(w.az) - w.cz);
    const double vx = Store(Extended(w.bx) - w.ax);
    const double vy = Store(Extended(w.by) - w.ay);
    const double vz = Store(Extended(w.bz) - w.az);

    w.konst = halte(TErgebnisfeld::konst, (Extended(cax) * cax + Extended(cay) * cay) + Extended(caz) * caz);
    w.rKoeff = halte(
        TErgebnisfeld::r, ((Extended(cax) * vx + Extended(cay) * vy) + Extended(caz) * vz) * 2);
    const double rQuadrat = Store((Extended(vx) * vx + Extended(vy) * vy) + Extended(vz) * vz);
    w.rQuadrat = richter.Halte(TErgebnisfeld::rquadrat, rQuadrat);
    show(TErgebnisfeld::konst, w.konst);
    show(TErgebnisfeld::r, w.rKoeff);
    show(TErgebnisfeld::rquadrat, w.rQuadrat);

    // The method's own decision, on its stored double: A and B also coincide
    // when their squared distance is too small for a double, or when they
    // are the same doubles, though the texts typed differ further on. Where
    // the method's double is a subnormal that the exact value, far smaller,
    // rounds to 0, they coincide too: rmin would divide by it.
    if (rQuadrat == 0 || w.rQuadrat == 0) {
        anzeige.ShowInfo("Punkt A muss ungleich Punkt B sein !");
        return;
    }

    const double zaehler = halte(
        TErgebnisfeld::Zaehler, -((Extended(cax) * vx + Extended(cay) * vy) + Extended(caz) * vz));
    w.rmin = halte(TErgebnisfeld::rmin, fpu::Divide(zaehler, w.rQuadrat));
    show(TErgebnisfeld::Zaehler, zaehler);
    show(TErgebnisfeld::Nenner, w.rQuadrat);
    show(TErgebnisfeld::rmin, w.rmin);

    // f(rmin) from the three kept coefficients. It is the minimum of a sum of
    // squares, so never negative; where the three terms cancel, rounding
    // decides its sign and its first digits, and the judge has the last word.
    const Extended radicand
        = (Extended(w.rKoeff) * w.rmin + w.konst) + (Extended(w.rQuadrat) * w.rmin) * w.rmin;
    w.dmin = radicand < 0 ? richter.Halte(TErgebnisfeld::dmin, std::nullopt)
                          : halte(TErgebnisfeld::dmin, fpu::Sqrt(radicand));
    show(TErgebnisfeld::dmin, w.dmin);

    const Extended laengeV = fpu::Sqrt((Extended(vx) * vx + Extended(vy) * vy) + Extended(vz) * vz);
    w.flaeche = halte(TErgebnisfeld::Flaeche, (laengeV * w.dmin) * 0.5);
    show(TErgebnisfeld::Flaeche, w.flaeche);
}

}  // namespace calc
