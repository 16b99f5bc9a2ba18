// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// How the window looks and where it and its tool tips appear: its colours,
// its fonts in pixels, the sketch for the screen's density, the tool tips of
// texts wider than their fields, and its place on the screen.
namespace mainwindow {

// The light face the worksheet's colours were chosen for, whatever the
// desktop's theme.
QPalette ClassicLightPalette();

// While it lives, each widget takes the pixel height that the form gives it;
// the line edits hear of their fonts once, when it ends. setupUi runs in its
// lifetime.
class TPixelHeights : public QObject {
public:
    TPixelHeights();
    ~TPixelHeights() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> FFontChanged;
};

// Shows a result field's tool tip when a key or the program moves the focus
// to it, installed as the event filter of each such field.
class TToolTipOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The field that a key has just focused, until that key is released.
    QLineEdit* FToolTipAfterKey = nullptr;
};

// A field's tool tip: its text when wider than the field, then the exact
// value, when there is one, on a line of its own.
void UpdateToolTip(QLineEdit* field, const QString& exact = QString());
// Shows the field's tool tip, if it has one, just below the field.
void ShowToolTip(QLineEdit* field);
// The sketch drawn for a screen of the given device pixel ratio.
void ShowSketch(QLabel* label, qreal screenRatio);
// Moves the window fully onto its screen where its place would put it partly
// off; one larger than the screen keeps its title bar on the screen.
void KeepOnScreen(QWidget* window);
// Gives the window its outer size once the window system reports its frame;
// false while there is no frame to fit yet.
bool FitFrame(QWidget* window);

}  // namespace mainwindow
