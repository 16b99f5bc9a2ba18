#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "calc/calc.h"
#include "ui_TForm1.h"

// The one window of the program. Its layout is the Designer form TForm1.ui;
// every control is a public field under its own name.
class TForm1 : public QWidget, public Ui::TForm1, private calc::TErgebnisanzeige {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void Button_OKClick();
    void KeepOnScreen();
    QLineEdit* Ergebnisfeld(calc::TErgebnisfeld feld) const;
    void ShowToolTip(QLineEdit* field);

    void SetErgebnis(calc::TErgebnisfeld feld, const std::string& text) override;
    void ShowInfo(const std::string& text) override;

    void UpdateErgebnisTip(int i);

    // The exact value of each result of the computation under way, one line
    // "exakt: …" a field, in the order of calc::TErgebnisfeld; and the
    // description of each result field as the form gives it.
    std::array<std::string, 8> FExakt;
    std::array<QString, 8> FBeschreibung;
    // Each result field's text as the computation last wrote it, and the
    // exact value of that text: a field the user has typed into holds
    // another number, which has none.
    std::array<QString, 8> FGeschrieben;
    std::array<QString, 8> FGeschriebenExakt;
    // The result field that a key has just focused, until that key is released.
    QLineEdit* FToolTipAfterKey = nullptr;
    bool FFrameFitted = false;
    bool FSketchFollowsScreen = false;
};

// The one main window.
extern TForm1* Form1;
