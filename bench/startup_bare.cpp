// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the start-up: Qt alone, a bare window of the program's size and
// title, shown, ending after its first frame.

#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(783, 569);  // the client size TForm1.ui stores
    window.setWindowTitle(QStringLiteral(ABSTAND_NAME_DE));
    new bench::TFirstPaint(&window);
    window.show();
    return app.exec();
}
