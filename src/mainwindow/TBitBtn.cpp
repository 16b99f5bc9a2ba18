// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/TBitBtn.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "shell/picture.h"

TBitBtn::TBitBtn(QWidget* parent)
    : QToolButton(parent)
{
    // The glyph drawn at twice its size, too, where a screen is that dense.
    QIcon glyph(shell::Picture(QStringLiteral(":/icons/schliessen.png")));
    if (qGuiApp->devicePixelRatio() > 1)
        glyph.addPixmap(shell::Picture(QStringLiteral(":/icons/schliessen@2x.png")));
    setIcon(glyph);
    connect(this, &QToolButton::clicked, this, [this] { window()->close(); });
}

void TBitBtn::keyPressEvent(QKeyEvent* event)
{
    // A tool button knows only Space; a push button also takes Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QToolButton::keyPressEvent(event);
}
