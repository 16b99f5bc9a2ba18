// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window as the widget tests meet it: shown and active, with the worked
// example, and fields typed into the way a user types.
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QString>
#include <QTest>

#include "mainwindow/TForm1.h"

using TTyped = QList<QPair<QString, QString>>;  // input field, text typed into it

// Replaces a field's text the way a user does: select it all and type over
// it, every key through the field's filter. Gives the text that the field
// then holds.
inline QString TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    return field->text();
}

// A shown window with the worked example, ready for input.
struct TShownForm {
    TForm1 form;
    bool active = false;
    TShownForm()
    {
        form.show();
        active = QTest::qWaitForWindowActive(&form);
    }
    // Types the texts into the input fields; false when a field refused any.
    bool Type(const TTyped& typed)
    {
        for (const auto& [name, text] : typed)
            if (TypeInto(form.findChild<QLineEdit*>(name), text) != text)
                return false;
        return true;
    }
};
