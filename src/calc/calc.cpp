#include "calc/calc.h"

#include "fpu/fpu.h"
#include "numtext/numtext.h"

namespace calc {

TRechenwerte Rechenwerte;

namespace {
using fpu::Extended;
using fpu::Store;
}  // namespace

void Berechne(TErgebnisanzeige& anzeige)
{
    TRechenwerte& w = Rechenwerte;
    const auto show = [&anzeige](TErgebnisfeld feld, double value) {
        anzeige.SetErgebnis(feld, numtext::FormatNumber(value));
    };

    // A - C, and Berechne's own direction v = B - A (u is the shown copy).
    const double cax = Store(Extended(w.ax) - w.cx);
    const double cay = Store(Extended(w.ay) - w.cy);
    const double caz = Store(Extended(w.az) - w.cz);
    const double vx = Store(Extended(w.bx) - w.ax);
    const double vy = Store(Extended(w.by) - w.ay);
    const double vz = Store(Extended(w.bz) - w.az);

    w.konst = Store((Extended(cax) * cax + Extended(cay) * cay) + Extended(caz) * caz);
    w.rKoeff = Store(((Extended(cax) * vx + Extended(cay) * vy) + Extended(caz) * vz) * 2);
    w.rQuadrat = Store((Extended(vx) * vx + Extended(vy) * vy) + Extended(vz) * vz);
    show(TErgebnisfeld::konst, w.konst);
    show(TErgebnisfeld::r, w.rKoeff);
    show(TErgebnisfeld::rquadrat, w.rQuadrat);

    // Tested on the stored double: A and B also coincide when their squared
    // distance is too small for a double.
    if (w.rQuadrat == 0) {
        anzeige.ShowInfo("Punkt A muss ungleich Punkt B sein !");
        return;
    }

    const double zaehler = Store(-((Extended(cax) * vx + Extended(cay) * vy) + Extended(caz) * vz));
    w.rmin = Store(fpu::Divide(zaehler, w.rQuadrat));
    show(TErgebnisfeld::Zaehler, zaehler);
    show(TErgebnisfeld::Nenner, w.rQuadrat);
    show(TErgebnisfeld::rmin, w.rmin);

    // f(rmin) from the three stored coefficients. It is the minimum of a sum
    // of squares, so it is never negative; a negative value means that the
    // three terms cancelled and rounding decided the sign. That happens when
    // C lies on g, but also when |A - C| dwarfs the distance. Lagrange's
    // identity gives the same minimum without the cancellation:
    //     f(rmin) = |(A - C) x v|^2 / |v|^2.
    Extended radicand
        = (Extended(w.rKoeff) * w.rmin + w.konst) + (Extended(w.rQuadrat) * w.rmin) * w.rmin;
    if (radicand < 0) {
        const Extended px = Extended(cay) * vz - Extended(caz) * vy;
        const Extended py = Extended(caz) * vx - Extended(cax) * vz;
        const Extended pz = Extended(cax) * vy - Extended(cay) * vx;
        radicand = fpu::Divide((px * px + py * py) + pz * pz, w.rQuadrat);
    }
    w.dmin = Store(fpu::Sqrt(radicand));
    show(TErgebnisfeld::dmin, w.dmin);

    const Extended laengeV = fpu::Sqrt((Extended(vx) * vx + Extended(vy) * vy) + Extended(vz) * vz);
    w.flaeche = Store((laengeV * w.dmin) * 0.5);
    show(TErgebnisfeld::Flaeche, w.flaeche);
}

}  // namespace calc
