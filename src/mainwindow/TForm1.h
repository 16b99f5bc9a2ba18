#pragma once

#include <QWidget>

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

    void SetErgebnis(calc::TErgebnisfeld feld, const std::string& text) override;
    void ShowInfo(const std::string& text) override;

    bool FFrameFitted = false;
    bool FSketchFollowsScreen = false;
};

// The one main window.
extern TForm1* Form1;
