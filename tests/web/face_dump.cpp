// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop window's face, case by case, for the comparison with the web
// page (tests/web/compare.py): reads cases, one JSON line each, from a file
// named as the argument or from standard input, and answers each with one
// JSON line. All cases run in the one window, one after another, as a user
// works through them. The first line out is the window after start-up:
//
//   {"fields": {objectName: text, ...}   every line edit of the window
//    "exact": {objectName: "exakt: ..." or "", ...}   the result fields' tool tips' exact lines
//    "messages": [[caption, text], ...]   boxes, in the order they opened
//    "focus": objectName, "selected": bool   the focused widget, its text wholly selected
//    "loesungsweg": text   the solution's plain text (worksheet::AlsText)
//    "separator": "," or "."}
//
// A case is either
// - an array of the nine input texts, ax ay az bx by bz cx cy cz: they go
//   into the fields as a paste puts them there (setText, unfiltered), the
//   changes' own boxes are shown and closed, OK is clicked and its boxes
//   closed; the answer is a record as above, without "separator"; or
// - {"field": objectName, "text": t, "start": s, "end": e, "keys": k}: the
//   input field gets the text t (setText), the focus and the selection
//   [s, e), then the characters of k are typed as keys, each through the
//   field's filter, each box closed before the next key; the answer is
//   {"text", "cursor", "beeps", "messages"}.
//
// The solution is the core's, from a worksheet of its own that takes the
// same start and the same clicks as the window's.
//
// The decimal separator comes from the regional settings (LC_ALL), as in the
// program. The caption of a box is the title of the program file, which is
// its name up to the first ".": this file is built as "abstand.face-dump".

#include <fstream>
#include <iostream>
#include <string>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include "MathEdit/TFloatEdit.h"
#include "mainwindow/TForm1.h"
#include "messagebox_spy.h"
#include "numtext/numtext.h"
#include "shell/shell.h"
#include "worksheet/worksheet.h"

namespace {

const char* const inputNames[] = { "ax", "ay", "az", "bx", "by", "bz", "cx", "cy", "cz" };

// The refused keys of the typing case under way.
int beeps = 0;

QJsonArray Messages(const QList<TShownBox>& shown)
{
    QJsonArray messages;
    for (const TShownBox& box : shown)
        messages.append(QJsonArray { box.caption, box.text });
    return messages;
}

QJsonObject Face(
    const TForm1& form, const worksheet::TArbeitsblatt& blatt, const QList<TShownBox>& shown)
{
    QJsonObject fields;
    QJsonObject exact;
    for (const QLineEdit* field : form.findChildren<QLineEdit*>()) {
        fields[field->objectName()] = field->text();
        // Only the result fields carry an exact value; it is the last line of
        // the tool tip, after the whole text of a number too wide to show.
        if (field->objectName().startsWith("FloatEdit_"))
            continue;
        const QString last = field->toolTip().section(u'\n', -1);
        exact[field->objectName()] = last.startsWith("exakt: ") ? last : QString();
    }
    const auto* focused = qobject_cast<const QLineEdit*>(form.focusWidget());
    QJsonObject face { { "fields", fields }, { "exact", exact }, { "messages", Messages(shown) },
        { "focus", form.focusWidget() ? form.focusWidget()->objectName() : QString() },
        { "selected", focused != nullptr && focused->selectedText() == focused->text() },
        { "loesungsweg", QString::fromStdString(worksheet::AlsText(blatt.Loesungsweg())) } };
    return face;
}

void Print(const QJsonObject& face)
{
    std::cout << QJsonDocument(face).toJson(QJsonDocument::Compact).toStdString() << '\n'
              << std::flush;
}

// One case: the nine texts pasted, then OK. Returns the boxes shown.
QList<TShownBox> RunCase(TForm1& form, const QJsonArray& texts)
{
    TMessageBoxSpy spy;
    for (int i = 0; i < 9; ++i)
        form.findChild<TFloatEdit*>(QString("FloatEdit_") + inputNames[i])
            ->setText(texts.at(i).toString());
    // A change reports its fault once it has returned, as a posted event.
    QCoreApplication::processEvents();
    QTest::mouseClick(form.Button_OK, Qt::LeftButton);
    QCoreApplication::processEvents();
    return spy.Shown();
}

// One typing case: the field's text and selection set, then the keys.
QJsonObject TypeCase(TFloatEdit* field, const QJsonObject& typing)
{
    TMessageBoxSpy spy;
    field->setText(typing["text"].toString());
    QCoreApplication::processEvents();
    field->setFocus(Qt::MouseFocusReason);
    const int start = typing["start"].toInt();
    field->setSelection(start, typing["end"].toInt() - start);
    beeps = 0;
    // Each code point one key; QTest names only the printable ASCII keys, the
    // others arrive as the platform sends them, a key with its text. A text
    // beyond the double range reports once its change has returned: the box
    // is closed before the next key, as the user must.
    for (const char32_t c : typing["keys"].toString().toUcs4()) {
        if (c >= 0x20 && c < 0x7f)
            QTest::keyClick(field, char(c));
        else
            QTest::sendKeyEvent(
                QTest::Click, field, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    return { { "text", field->text() }, { "cursor", field->cursorPosition() }, { "beeps", beeps },
        { "messages", Messages(spy.Shown()) } };
}

}  // namespace

int main(int argc, char* argv[])
{
    shell::InitRunTime();
    QApplication app(argc, argv);
    shell::InitApplication(app);
    TFloatEdit::SetBeep([] { ++beeps; });

    std::ifstream file;
    if (argc > 1) {
        file.open(argv[1]);
        if (!file) {
            std::cerr << "cannot read " << argv[1] << '\n';
            return 2;
        }
    }
    std::istream& in = argc > 1 ? file : std::cin;

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::cerr << "the window did not become active\n";
        return 2;
    }
    worksheet::TArbeitsblatt blatt;
    blatt.Start();
    QJsonObject start = Face(form, blatt, {});
    start["separator"] = QString::fromStdString(numtext::DecimalSeparator());
    Print(start);

    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty())
            continue;
        QJsonParseError error;
        const QJsonDocument document
            = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        if (document.isObject()) {
            auto* field = form.findChild<TFloatEdit*>(document["field"].toString());
            if (!field) {
                std::cerr << "line " << number << ": no such input field\n";
                return 2;
            }
            Print(TypeCase(field, document.object()));
            continue;
        }
        if (!document.isArray() || document.array().size() != 9) {
            std::cerr << "line " << number << ": neither nine texts nor typing\n";
            return 2;
        }
        const QList<TShownBox> shown = RunCase(form, document.array());
        std::array<std::string, 9> texts;
        std::array<std::string_view, 9> views;
        for (std::size_t i = 0; i < 9; ++i)
            views[i] = texts[i] = document.array().at(qsizetype(i)).toString().toStdString();
        blatt.OK(views);
        Print(Face(form, blatt, shown));
    }
    return 0;
}
