#include "mainwindow/TForm1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Abstände mit Analysismethode"));
    resize(783, 569);
    move(200, 116);
}
