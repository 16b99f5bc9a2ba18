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
    setIcon(QIcon(shell::Picture(QStringLiteral(":/icons/schliessen.png"))));
    FollowScreen(qGuiApp->devicePixelRatio());
    connect(this, &QToolButton::clicked, this, [this] { window()->close(); });
}

void TBitBtn::FollowScreen(qreal screenRatio)
{
    // The glyph drawn at twice its size joins the icon once a screen is that
    // dense; read only then, as most screens never need it.
    if (screenRatio > 1 && !FSharp) {
        FSharp = true;
        QIcon glyph = icon();
        glyph.addPixmap(shell::Picture(QStringLiteral(":/icons/schliessen@2x.png")));
        setIcon(glyph);
    }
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
