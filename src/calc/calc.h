// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The distance of C from the line g through A and B, by minimisation.
//
// The moving point of g is X(r) = A + r*u with u = B - A. Its squared distance
// from C is the quadratic
//     f(r) = d^2 = |u|^2 r^2 + 2 (A - C).u r + |A - C|^2,
// whose minimum lies at rmin = -(A - C).u / |u|^2; the shortest distance is
// dmin = sqrt(f(rmin)), and the triangle ABC has the area |u| dmin / 2.

#include <optional>
#include <string>

namespace calc {

// The calculation state; the program holds exactly one, in its worksheet.
struct TRechenwerte {
    double ax = 0, ay = 0, az = 0;  // point A
    double bx = 0, by = 0, bz = 0;  // point B
    double cx = 0, cy = 0, cz = 0;  // point C
    double ux = 0, uy = 0, uz = 0;  // direction of g as shown, B - A
    double konst = 0;  // |A - C|^2, the constant term of f
    double rKoeff = 0;  // 2 (A - C).u, the coefficient of r
    double rQuadrat = 0;  // |u|^2, the coefficient of r^2 and denominator of rmin
    double rmin = 0;  // parameter of the foot of the perpendicular from C
    double dmin = 0;  // shortest distance from C to g
    double flaeche = 0;  // area of triangle ABC
};

// The result fields, in the order Berechne writes them.
enum class TErgebnisfeld { konst, r, rquadrat, Zaehler, Nenner, rmin, dmin, Flaeche };

// Where Berechne shows its results: the main window, or a recorder in tests.
class TErgebnisanzeige {
public:
    virtual void SetErgebnis(TErgebnisfeld feld, const std::string& text) = 0;
    virtual void ShowInfo(const std::string& text) = 0;

protected:
    ~TErgebnisanzeige() = default;
};

// The judge of each result as Berechne stores it: the method's double, or
// none where the radicand of f(rmin) came out negative, goes in; what
// Berechne keeps, and every later step uses, comes out. A judge may raise
// fpu::EOverflow for a value it keeps beyond the double range.
class TRichter {
public:
    virtual double Halte(TErgebnisfeld feld, std::optional<double> methode) const = 0;

protected:
    ~TRichter() = default;
};

// Computes every result from the points of w, stores what the judge keeps of
// each there and shows each as soon as it is known. When A and B coincide it
// shows the three coefficients and an information instead of the rest. A
// value that leaves the double range raises fpu::EOverflow at its store and
// ends the computation there; what was shown before stays.
void Berechne(TRechenwerte& w, TErgebnisanzeige& anzeige, const TRichter& richter);

}  // namespace calc
