// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <QHash>

#include <array>

#include "ui_TForm1.h"
#include "worksheet/worksheet.h"

class QAction;
class TFormLoesungsweg;

// The one window of the program. Its layout is the Designer form TForm1.ui;
// every control is a public field under its own name.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The background's menu; a field has its own.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FormCreate();
    void Button_OKClick();
    void Apply(const worksheet::TAntwort& antwort);
    void UpdateErgebnisTip(int i);
    void ZeigeLoesungsweg();

    // The worksheet: the calculation state and what start and OK do.
    worksheet::TArbeitsblatt FArbeitsblatt;
    // The fields the worksheet writes, by their names in the form.
    QHash<QString, QLineEdit*> FFelder;
    // The result fields in the order of calc::TErgebnisfeld, and the
    // description of each as the form gives it.
    std::array<QLineEdit*, 8> FErgebnisfelder {};
    std::array<QString, 8> FBeschreibung;
    // Der Lösungsweg: Ctrl+L from anywhere in the window, or the background's
    // menu; its window is made when it first opens.
    QAction* FLoesungswegAktion = nullptr;
    TFormLoesungsweg* FLoesungsweg = nullptr;
    bool FFrameFitted = false;
    bool FSketchFollowsScreen = false;
};

// The one main window.
extern TForm1* Form1;
