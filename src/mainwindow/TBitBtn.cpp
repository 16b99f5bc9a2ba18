#include "mainwindow/TBitBtn.h"

#include <QKeyEvent>

TBitBtn::TBitBtn(QWidget* parent)
    : QToolButton(parent)
{
    setIcon(QIcon(QStringLiteral(":/icons/schliessen.png")));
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
