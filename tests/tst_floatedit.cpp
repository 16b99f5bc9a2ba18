// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QClipboard>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMenu>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>

#include "MathEdit/TFloatEdit.h"
#include "messagebox_spy.h"
#include "numtext/numtext.h"
#include "shell/shell.h"

namespace {

int beeps = 0;

const QString overflow = QStringLiteral("Überlauf bei Fließkommaoperation.");

// One thing the user does that types: a key with its modifiers and the text
// the platform sends for it (QTest makes the text up when it is empty), or a
// text that an input method commits.
struct TKeyStroke {
    Qt::Key key = Qt::Key_unknown;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool committed = false;
};

TKeyStroke Char(const char* text)
{
    return { Qt::Key_unknown, QString::fromUtf8(text) };
}
TKeyStroke Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return { key, {}, modifiers };
}
TKeyStroke KeyText(Qt::Key key, const char* text, Qt::KeyboardModifiers modifiers)
{
    return { key, QString::fromUtf8(text), modifiers };
}
TKeyStroke Commit(const char* text)
{
    return { Qt::Key_unknown, QString::fromUtf8(text), Qt::NoModifier, true };
}

void Type(QWidget* widget, const TKeyStroke& stroke)
{
    if (stroke.committed) {
        QInputMethodEvent event;
        event.setCommitString(stroke.text);
        QApplication::sendEvent(widget, &event);
    } else if (stroke.key == Qt::Key_unknown && stroke.text.size() == 1
        && stroke.text[0].unicode() >= 0x20 && stroke.text[0].unicode() < 0x7f) {
        QTest::keyClicks(widget, stroke.text);
    } else if (!stroke.text.isEmpty()) {  // keys QTest cannot name, texts it would not send
        QTest::sendKeyEvent(QTest::Click, widget, stroke.key, stroke.text, stroke.modifiers);
    } else {
        QTest::keyClick(widget, stroke.key, stroke.modifiers);
    }
}

// The value a text stands for, worked out apart from the field: nothing when
// the text is no number, infinite when it lies beyond the double range. ","
// and "." both mark the fraction; a mantissa without digits counts as 0.
std::optional<double> ModelValue(QString text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^ *([+-]?[0-9]*(\.[0-9]*)?)([eE][+-]?[0-9]+)?$)"));
    static const QRegularExpression loneSign(QStringLiteral("^ *[+-]$"));
    text.replace(u',', u'.');
    const QRegularExpressionMatch match = number.match(text);
    if (text.isEmpty() || loneSign.match(text).hasMatch() || !match.hasMatch())
        return std::nullopt;
    if (!match.captured(1).contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return 0.0;

    // Read in the "C" locale, whatever the process's, to the extended format,
    // then rounded to the nearest double. Rounding overflows from the midpoint
    // between the largest double and 2^1024 on.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const long double x = strtold_l(text.toLatin1().constData(), nullptr, cLocale);
    const long double overflowFrom = ldexpl(1, 1024) - ldexpl(1, 970);
    const double sign = std::signbit(x) ? -1 : 1;
    if (fabsl(x) >= overflowFrom)
        return sign * std::numeric_limits<double>::infinity();
    if (fabsl(x) > DBL_MAX)
        return sign * DBL_MAX;
    return double(x);
}

// The x coordinate of the caret, as the field tells an input method; a
// composition in progress shows before it.
int CaretX(QWidget* widget)
{
    return widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

// Two fields side by side in a shown, active window, the first one focused.
struct TFieldPair {
    QWidget window;
    TFloatEdit* first = new TFloatEdit;
    TFloatEdit* second = new TFloatEdit;

    explicit TFieldPair(const QString& secondText)
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        second->setText(secondText);
        window.show();
        if (QTest::qWaitForWindowActive(&window))
            first->setFocus();
    }
};

}  // namespace

Q_DECLARE_METATYPE(TKeyStroke)

class TestFloatEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TFloatEdit::SetBeep([] { ++beeps; });
    }
    void init() { beeps = 0; }

    void newFieldShowsZero();
    void keyFilter_data();
    void keyFilter();
    void keypadDecimalKey_data();
    void keypadDecimalKey();
    void signReplacementCanBeUndone_data();
    void signReplacementCanBeUndone();
    void compositionShowsThenCommitIsFiltered_data();
    void compositionShowsThenCommitIsFiltered();
    void compositionOverSelection_data();
    void compositionOverSelection();
    void tabSelectsAllThenTypingReplaces_data();
    void tabSelectsAllThenTypingReplaces();
    void clickPlacesCaret();
    void pastedTextKeepsValue();
    void valueRead_data();
    void valueRead();
    void valueWrite_data();
    void valueWrite();
    void overflowWhileTyping();
    void overflowReportedAfterTextChange();
    void valuePropertyReportsOverflow();
    void contextMenuShowsOnlyKeysTheFieldTakes();
    void randomTypingKeepsValueInStep();
};

void TestFloatEdit::newFieldShowsZero()
{
    TFloatEdit edit;
    QCOMPARE(edit.text(), "0");
    QCOMPARE(edit.StoredValue(), 0.0);
    // On-screen keyboards offer digits, signs and marks.
    QCOMPARE(edit.inputMethodQuery(Qt::ImHints).toInt(), int(Qt::ImhFormattedNumbersOnly));
}

void TestFloatEdit::keyFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");  // characters selected from the caret on
    QTest::addColumn<TKeyStroke>("stroke");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedBeeps");

    // The rules themselves are numtext::FilterKey's (tst_numtext); here, that
    // the field carries out what it decides: an edit that takes more than
    // the selection, an edit over a selection, and a refusal with its beep.
    QTest::newRow("sign replaces sign after selection")
        << "1e-5" << 0 << 2 << Char("+") << "+5" << 0;
    QTest::newRow("digit replaces selection") << "3" << 0 << 1 << Char("7") << "7" << 0;
    QTest::newRow("mark at start") << "5" << 0 << 0 << Char(",") << "5" << 1;
    // Editing keys
    QTest::newRow("backspace") << "123" << 2 << 0 << Key(Qt::Key_Backspace) << "13" << 0;
    QTest::newRow("delete") << "123" << 1 << 0 << Key(Qt::Key_Delete) << "13" << 0;
    QTest::newRow("arrow") << "123" << 1 << 0 << Key(Qt::Key_Left) << "123" << 0;
    // Keys that give no character, or a control character
    QTest::newRow("enter") << "12" << 2 << 0 << Key(Qt::Key_Return) << "12" << 1;
    QTest::newRow("escape") << "12" << 2 << 0 << Key(Qt::Key_Escape) << "12" << 1;
    QTest::newRow("ctrl+c") << "12" << 0 << 2 << Key(Qt::Key_C, Qt::ControlModifier) << "12" << 1;
    QTest::newRow("ctrl+x") << "12" << 0 << 2 << Key(Qt::Key_X, Qt::ControlModifier) << "12" << 1;
    QTest::newRow("ctrl+v") << "12" << 2 << 0 << Key(Qt::Key_V, Qt::ControlModifier) << "12" << 1;
    QTest::newRow("ctrl+z") << "12" << 2 << 0 << Key(Qt::Key_Z, Qt::ControlModifier) << "12" << 1;
    QTest::newRow("shift+delete cuts")
        << "12" << 0 << 2 << Key(Qt::Key_Delete, Qt::ShiftModifier) << "12" << 1;
    QTest::newRow("shift+insert pastes")
        << "12" << 2 << 0 << Key(Qt::Key_Insert, Qt::ShiftModifier) << "12" << 1;
    QTest::newRow("control character") << "12" << 2 << 0 << Char("\x16") << "12" << 1;
    // Every code point that reaches the field, by whatever path, is one
    // decision; the accepted ones go in one after another as if typed.
    QTest::newRow("two letters in one key") << "12" << 2 << 0 << Char("ab") << "12" << 2;
    QTest::newRow("two digits in one key") << "5" << 1 << 0 << Char("12") << "512" << 0;
    QTest::newRow("emoji key") << "12" << 2 << 0 << Char("😀") << "12" << 1;
    QTest::newRow("compose acute and e") << "12" << 2 << 0 << Commit("é") << "12" << 1;
    QTest::newRow("mathematical digit one") << "12" << 2 << 0 << Commit("𝟏") << "12" << 1;
    QTest::newRow("committed emoji and letter") << "12" << 2 << 0 << Commit("😀x") << "12" << 2;
    QTest::newRow("committed digits around a letter") << "" << 0 << 0 << Commit("1x2") << "12" << 1;
    QTest::newRow("committed number") << "" << 0 << 0 << Commit("-1,5e-3") << "-1,5e-3" << 0;
    QTest::newRow("committed second mark") << "1" << 1 << 0 << Commit(",.") << "1," << 1;
    QTest::newRow("commit replaces selection") << "123" << 0 << 3 << Commit("7") << "7" << 0;
    QTest::newRow("committed backspace") << "123" << 3 << 0 << Commit("\b") << "12" << 0;
}

void TestFloatEdit::keyFilter()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(TKeyStroke, stroke);
    QFETCH(QString, expected);
    QFETCH(int, expectedBeeps);

    QApplication::clipboard()->setText("99");
    TFloatEdit edit;
    edit.setText(text);
    if (selected > 0)
        edit.setSelection(caret, selected);  // the cursor sits at its end
    else
        edit.setCursorPosition(caret);
    Type(&edit, stroke);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(beeps, expectedBeeps);
    QCOMPARE(QApplication::clipboard()->text(), "99");
}

void TestFloatEdit::keypadDecimalKey_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<TKeyStroke>("stroke");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedBeeps");

    const auto keypad = Qt::KeypadModifier;
    QTest::newRow("US keypad under comma settings")
        << "," << KeyText(Qt::Key_Period, ".", keypad) << "1"
        << "1," << 0;
    QTest::newRow("German keypad under comma settings")
        << "," << KeyText(Qt::Key_Comma, ",", keypad) << "1"
        << "1," << 0;
    QTest::newRow("German keypad under point settings")
        << "." << KeyText(Qt::Key_Comma, ",", keypad) << "1"
        << "1." << 0;
    QTest::newRow("US keypad under point settings")
        << "." << KeyText(Qt::Key_Period, ".", keypad) << "1"
        << "1." << 0;
    QTest::newRow("keypad key sending another text")
        << "," << KeyText(Qt::Key_Period, "x", keypad) << "1"
        << "1," << 0;
    QTest::newRow("keypad mark after a mark")
        << "," << KeyText(Qt::Key_Period, ".", keypad) << "1.5"
        << "1.5" << 1;
    QTest::newRow("keypad mark into empty field")
        << "." << KeyText(Qt::Key_Comma, ",", keypad) << ""
        << "" << 1;
    QTest::newRow("main period key under comma settings")
        << "," << KeyText(Qt::Key_Period, ".", Qt::NoModifier) << "1"
        << "1." << 0;
}

void TestFloatEdit::keypadDecimalKey()
{
    QFETCH(QString, separator);
    QFETCH(TKeyStroke, stroke);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, expectedBeeps);

    numtext::SetDecimalSeparator(separator.toStdString());
    TFloatEdit edit;
    edit.setText(text);
    Type(&edit, stroke);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(beeps, expectedBeeps);
}

void TestFloatEdit::signReplacementCanBeUndone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<TKeyStroke>("stroke");
    QTest::addColumn<QString>("expected");

    QTest::newRow("sign replaces sign") << "-5" << 0 << 0 << Char("+") << "+5";
    QTest::newRow("sign replaces exponent sign") << "1E+5" << 2 << 0 << Char("-") << "1E-5";
    QTest::newRow("sign replaces sign after selection") << "1e-5" << 0 << 2 << Char("+") << "+5";
    QTest::newRow("committed sign replaces sign") << "+2" << 0 << 0 << Commit("-") << "-2";
}

// The context menu's Undo and Redo take back and bring back the replacement
// as one step, and the key changes the text once.
void TestFloatEdit::signReplacementCanBeUndone()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(TKeyStroke, stroke);
    QFETCH(QString, expected);

    TFloatEdit edit;
    edit.setText(text);
    if (selected > 0)
        edit.setSelection(caret, selected);
    else
        edit.setCursorPosition(caret);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    Type(&edit, stroke);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(changes.size(), 1);
    edit.undo();
    QCOMPARE(edit.text(), text);
    edit.redo();
    QCOMPARE(edit.text(), expected);
}

void TestFloatEdit::compositionShowsThenCommitIsFiltered_data()
{
    QTest::addColumn<QString>("composing");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("composingAfter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedBeeps");

    QTest::newRow("circumflex and 2 give a superscript") << "^"
                                                         << "²"
                                                         << ""
                                                         << "12" << 1;
    QTest::newRow("composition ends in a digit") << "3"
                                                 << "3"
                                                 << ""
                                                 << "123" << 0;
    QTest::newRow("commit while the next composition starts") << "4"
                                                              << "4"
                                                              << "´"
                                                              << "124" << 0;
    QTest::newRow("refused commit while the next composition starts") << "^"
                                                                      << "²"
                                                                      << "^"
                                                                      << "12" << 1;
}

// An input method shows its composition at the caret without changing the
// text; only what it commits is typed, through the key filter.
void TestFloatEdit::compositionShowsThenCommitIsFiltered()
{
    QFETCH(QString, composing);
    QFETCH(QString, commit);
    QFETCH(QString, composingAfter);
    QFETCH(QString, expected);
    QFETCH(int, expectedBeeps);

    TFloatEdit edit;
    edit.setText("12");
    const int caretX = CaretX(&edit);
    QInputMethodEvent composition(composing, {});
    QApplication::sendEvent(&edit, &composition);
    QCOMPARE(edit.text(), "12");
    QCOMPARE(beeps, 0);
    QVERIFY(CaretX(&edit) > caretX);

    QInputMethodEvent committing(composingAfter, {});
    committing.setCommitString(commit);
    QApplication::sendEvent(&edit, &committing);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(beeps, expectedBeeps);
    TFloatEdit typed;  // the text typed without composing
    typed.setText(expected);
    if (composingAfter.isEmpty())
        QCOMPARE(CaretX(&edit), CaretX(&typed));
    else
        QVERIFY(CaretX(&edit) > CaretX(&typed));
}

void TestFloatEdit::compositionOverSelection_data()
{
    QTest::addColumn<QString>("commit");  // empty: the composition is cancelled
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedBeeps");
    QTest::newRow("refused commit keeps the text") << "²"
                                                   << "123" << 1;
    QTest::newRow("accepted commit replaces the text") << "7"
                                                       << "7" << 0;
    QTest::newRow("cancelled composition keeps the text") << ""
                                                          << "123" << 0;
}

// Composing over a selected text, as after Tab: only what is committed, and
// what the filter takes, replaces it, as a typed key would.
void TestFloatEdit::compositionOverSelection()
{
    QFETCH(QString, commit);
    QFETCH(QString, expected);
    QFETCH(int, expectedBeeps);

    TFloatEdit edit;
    edit.setText("123");
    edit.selectAll();
    QInputMethodEvent composition(QStringLiteral("^"), {});
    QApplication::sendEvent(&edit, &composition);
    QCOMPARE(edit.text(), "123");
    QInputMethodEvent committing;
    committing.setCommitString(commit);
    QApplication::sendEvent(&edit, &committing);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(beeps, expectedBeeps);
}

void TestFloatEdit::tabSelectsAllThenTypingReplaces_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedBeeps");
    QTest::newRow("sign replaces") << "-"
                                   << "-" << 0;
    QTest::newRow("comma refused") << ","
                                   << "3" << 1;
    QTest::newRow("digit replaces") << "7"
                                    << "7" << 0;
    QTest::newRow("number typed over") << "-2,5e3"
                                       << "-2,5e3" << 0;
}

void TestFloatEdit::tabSelectsAllThenTypingReplaces()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, expectedBeeps);

    TFieldPair fields("3");
    auto* second = fields.second;
    QVERIFY(fields.first->hasFocus());
    QTest::keyClick(fields.first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), second);
    QCOMPARE(second->selectedText(), "3");
    QTest::keyClicks(second, typed);
    QCOMPARE(second->text(), expected);
    QCOMPARE(beeps, expectedBeeps);
}

void TestFloatEdit::clickPlacesCaret()
{
    TFieldPair fields("12345");
    auto* second = fields.second;
    QVERIFY(fields.first->hasFocus());
    QTest::mouseClick(
        second, Qt::LeftButton, {}, QPoint(second->width() - 4, second->height() / 2));
    QCOMPARE(QApplication::focusWidget(), second);
    QVERIFY(!second->hasSelectedText());
}

void TestFloatEdit::pastedTextKeepsValue()
{
    TFloatEdit edit;
    edit.setText("2,5");
    edit.selectAll();
    QApplication::clipboard()->setText("abc");
    edit.paste();  // what the context menu's paste does
    QCOMPARE(edit.text(), "abc");
    QCOMPARE(edit.StoredValue(), 2.5);
    QCOMPARE(beeps, 0);
}

void TestFloatEdit::valueRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("error");

    QTest::newRow("comma under comma") << "2,5"
                                       << "," << 2.5 << "";
    QTest::newRow("point under comma") << "2.5"
                                       << "," << 2.5 << "";
    QTest::newRow("comma under point") << "2,5"
                                       << "." << 2.5 << "";
    QTest::newRow("point under point") << "2.5"
                                       << "." << 2.5 << "";
    QTest::newRow("not a number") << "abc"
                                  << "," << 7.0
                                  << "\"abc\" stellt keine gültige Fließkommazahl dar.";
    QTest::newRow("unfinished exponent")
        << "1e"
        << "," << 7.0 << "\"1e\" stellt keine gültige Fließkommazahl dar.";
}

void TestFloatEdit::valueRead()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(double, expected);
    QFETCH(QString, error);

    numtext::SetDecimalSeparator(separator.toStdString());
    TFieldPair fields("7");
    auto* edit = fields.second;
    QVERIFY(fields.first->hasFocus());
    edit->setText(text);  // as if pasted

    TMessageBoxSpy spy;
    QCOMPARE(edit->property("Value").toDouble(), expected);
    if (error.isEmpty()) {
        QVERIFY(spy.Shown().isEmpty());
    } else {
        QCOMPARE(spy.Shown().size(), 1);
        QCOMPARE(spy.Shown().first().caption, "Fehler");
        QCOMPARE(spy.Shown().first().icon, QMessageBox::Critical);
        QCOMPARE(spy.Shown().first().text, error);
        QCOMPARE(fields.window.focusWidget(), edit);
    }
}

void TestFloatEdit::valueWrite_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("fraction") << 2.5 << "2,5" << 2.5;
    QTest::newRow("scientific") << -1.5e-7 << "-1,5E-7" << -1.5e-7;
    QTest::newRow("a third keeps 15 digits") << 1.0 / 3 << "0,333333333333333" << 0.333333333333333;
    QTest::newRow("infinity keeps the old value") << inf << "INF" << 4.0;
    QTest::newRow("not a number keeps the old value") << std::nan("") << "NAN" << 4.0;
}

void TestFloatEdit::valueWrite()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(double, stored);
    numtext::SetDecimalSeparator(",");
    TFloatEdit edit;
    edit.setProperty("Value", 4.0);
    QCOMPARE(edit.text(), "4");
    edit.setProperty("Value", value);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.StoredValue(), stored);
    QCOMPARE(edit.cursorPosition(), 0);  // the number shows from its first digit
}

void TestFloatEdit::overflowWhileTyping()
{
    TFloatEdit edit;
    edit.setText("1e30");
    edit.setCursorPosition(4);
    TMessageBoxSpy spy;
    QTest::keyClick(&edit, Qt::Key_0);  // 1e300: still a double
    QTest::keyClick(&edit, Qt::Key_0);  // 1e3000: beyond the double range
    QVERIFY(spy.Shown().isEmpty());  // the key press did not wait for the report
    QTRY_COMPARE(spy.Texts(), QStringList { overflow });
    QCOMPARE(spy.Shown().first().caption, shell::ApplicationTitle());
    QCOMPARE(edit.text(), "1e3000");
    QCOMPARE(edit.StoredValue(), 1e300);
    QCOMPARE(beeps, 0);
}

// Whoever changes the text, a paste, the program or an assistive technology,
// gets control back before the report opens its modal box.
void TestFloatEdit::overflowReportedAfterTextChange()
{
    TFloatEdit edit;
    edit.setText("2,5");
    TMessageBoxSpy spy;
    edit.setText("1e400");
    QVERIFY(spy.Shown().isEmpty());
    QCOMPARE(edit.StoredValue(), 2.5);
    QTRY_COMPARE(spy.Texts(), QStringList { overflow });
    QCOMPARE(spy.Shown().first().caption, shell::ApplicationTitle());
    QCOMPARE(edit.StoredValue(), 2.5);
}

// Qt's property system cannot pass an exception on: reading the property
// reports the overflow itself and gives the value of the last valid text.
void TestFloatEdit::valuePropertyReportsOverflow()
{
    TFloatEdit edit;
    edit.setText("2,5");
    TMessageBoxSpy spy;
    edit.setText("1e400");
    QTRY_COMPARE(spy.Texts(), QStringList { overflow });  // the change's report
    QCOMPARE(edit.property("Value").toDouble(), 2.5);
    QCOMPARE(spy.Texts(), QStringList(2, overflow));
}

// The field refuses Ctrl shortcuts, so its menu must not advertise them.
void TestFloatEdit::contextMenuShowsOnlyKeysTheFieldTakes()
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const bool shownBefore = hints->showShortcutsInContextMenus();
    hints->setShowShortcutsInContextMenus(true);
    const auto restore = qScopeGuard([&] { hints->setShowShortcutsInContextMenus(shownBefore); });

    TFieldPair fields("12");
    TFloatEdit* edit = fields.second;
    QStringList shown;
    QTimer reader;  // reads the open menu and closes it, as the user would
    reader.setInterval(5);
    QObject::connect(&reader, &QTimer::timeout, [&shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                shown << action->text();
        menu->close();
    });
    reader.start();
    // What the platform makes of a right click; QTest's clicks bypass it.
    const QPoint centre = edit->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, centre, edit->mapToGlobal(centre));
    QApplication::sendEvent(edit, &click);
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY(shown.size() >= 7);  // undo, redo, cut, copy, paste, delete, select all
    for (const QString& text : shown)
        QVERIFY2(!text.contains(u'\t'), qPrintable(text));
    QTRY_VERIFY(edit->findChildren<QMenu*>().isEmpty());  // the menu went once closed
}

void TestFloatEdit::randomTypingKeepsValueInStep()
{
    numtext::SetDecimalSeparator(",");
    const QList<TKeyStroke> strokes = { Char("0"), Char("1"), Char("5"), Char("9"), Char("-"),
        Char("+"), Char(","), Char("."), Char("e"), Char("E"), Char("x"), Char(" "),
        KeyText(Qt::Key_Period, ".", Qt::KeypadModifier), Char("5e"), Char("9."), Commit("-1"),
        Commit("e9"), Key(Qt::Key_Backspace), Key(Qt::Key_Delete), Key(Qt::Key_Left),
        Key(Qt::Key_Right), Key(Qt::Key_Home), Key(Qt::Key_End),
        Key(Qt::Key_Left, Qt::ShiftModifier), Key(Qt::Key_End, Qt::ShiftModifier),
        Key(Qt::Key_A, Qt::ControlModifier), Key(Qt::Key_Return) };
    QRandomGenerator random(20261215);
    TMessageBoxSpy spy;  // overflows are reported and dismissed
    TFloatEdit edit;
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    double expected = edit.StoredValue();
    int overflows = 0;
    for (int i = 0; i < 4000; ++i) {
        const TKeyStroke& stroke = strokes[random.bounded(int(strokes.size()))];
        changes.clear();
        Type(&edit, stroke);
        QCoreApplication::processEvents();  // the event loop runs between two keys
        // A stroke may change the text more than once. A text that is no
        // number, or lies beyond the double range, leaves the value as it was.
        for (const QList<QVariant>& change : std::as_const(changes)) {
            const std::optional<double> value = ModelValue(change.at(0).toString());
            if (value && std::isinf(*value))
                ++overflows;
            else if (value)
                expected = *value;
        }
        QVERIFY2(edit.StoredValue() == expected,
            qPrintable(QString("after %1 keys: \"%2\" gives %3, expected %4")
                           .arg(i + 1)
                           .arg(edit.text())
                           .arg(edit.StoredValue(), 0, 'g', 17)
                           .arg(expected, 0, 'g', 17)));
    }
    QVERIFY(overflows > 0);  // the strokes do reach beyond the double range
    QTRY_COMPARE(spy.Texts(), QStringList(overflows, overflow));
}

QTEST_MAIN(TestFloatEdit)
#include "tst_floatedit.moc"
