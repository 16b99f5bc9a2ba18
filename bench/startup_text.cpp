// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the start-up for a window with text: the bare window of
// startup_bare.cpp with one label in the window's font, Liberation Sans at
// the form's pixel height, shown, ending after its first frame. Any window
// that shows a glyph pays for fontconfig, Qt's font database and one face;
// this floor pays exactly that.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(783, 569);  // the client size TForm1.ui stores
    window.setWindowTitle(QStringLiteral(ABSTAND_NAME_DE));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);  // the form's pixelHeight
    window.setFont(font);
    QLabel label(QStringLiteral("Abstand"), &window);
    label.move(16, 16);
    new bench::TFirstPaint(&window);
    window.show();
    return app.exec();
}
