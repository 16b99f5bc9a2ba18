// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads the message boxes a piece of code opens and closes them, the way a
// user would, from a timer; so the code under test runs its real modal loop.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

struct TShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool defaultIsEscape = false;
    Qt::TextFormat textFormat = Qt::AutoText;
    QRect frame;  // the box with its window frame, in screen coordinates
    QRect screen;  // the available geometry of the screen it is shown on
};

class TMessageBoxSpy {
public:
    enum class Dismiss { Enter, Escape, CloseBox };

    explicit TMessageBoxSpy(Dismiss how = Dismiss::Enter)
        : FHow(how)
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }

    const QList<TShownBox>& Shown() const { return FShown; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const TShownBox& box : FShown)
            texts << box.text;
        return texts;
    }

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        TShownBox shown { box->windowTitle(), box->text(), box->icon(), {}, false,
            box->textFormat(), box->frameGeometry(), box->screen()->availableGeometry() };
        for (QAbstractButton* button : box->buttons())
            shown.buttons << button->text();
        shown.defaultIsEscape = box->defaultButton() && box->defaultButton() == box->escapeButton();
        FShown << shown;
        switch (FHow) {
        case Dismiss::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Dismiss::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Dismiss::CloseBox:
            box->close();
            break;
        }
    }

    Dismiss FHow;
    QTimer FTimer;
    QList<TShownBox> FShown;
};
