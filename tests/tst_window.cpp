// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QAccessible>
#include <QToolTip>

#include "MathEdit/TFloatEdit.h"
#include "mainwindow/TForm1.h"
#include "messagebox_spy.h"
#include "shell/shell.h"
#include "shown_form.h"
#include "worked_example.h"

namespace {

const QString sameAsA = "Punkt A muss ungleich Punkt B sein !";

// The line equation and the results, top to bottom.
const QStringList shownFields
    = { "Edit_ax", "Edit_ay", "Edit_az", "Edit_ux", "Edit_uy", "Edit_uz", "Edit_rquadrat", "Edit_r",
          "Edit_konst", "Edit_Zaehler", "Edit_Nenner", "Edit_rmin", "Edit_dmin", "Edit_Flaeche" };

QStringList Texts(const TForm1& form, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts << form.findChild<QLineEdit*>(name)->text();
    return texts;
}

// The nine input fields, point by point.
QStringList InputFields()
{
    QStringList names;
    for (const char* point : { "a", "b", "c" })
        for (const char* axis : { "x", "y", "z" })
            names << QString("FloatEdit_%1%2").arg(point, axis);
    return names;
}

// The result fields in the order the computation writes them.
const QStringList resultFields = worked_example::ResultFields<QStringList>();

// The results of the worked example, and their exact values.
const QStringList startResults = worked_example::Results<QStringList>();
const QStringList startExact = worked_example::ExactResults<QStringList>();

// "exakt: " before each value.
QStringList Exakt(const QStringList& values)
{
    QStringList lines;
    for (const QString& value : values)
        lines << "exakt: " + value;
    return lines;
}

// The last line of a text of each result field, such as its tool tip.
QStringList ExactLines(const TForm1& form, QString (QWidget::*text)() const)
{
    QStringList lines;
    for (const QString& name : resultFields)
        lines << (form.findChild<QLineEdit*>(name)->*text)().section(u'\n', -1);
    return lines;
}

// A result field's tool tip without its exact line.
QString WholeText(const QLineEdit& field)
{
    QStringList lines = field.toolTip().split(u'\n');
    if (lines.last().startsWith("exakt: "))
        lines.removeLast();
    return lines.join(u'\n');
}

}  // namespace

Q_DECLARE_METATYPE(TTyped)

class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void startUp_data();
    void startUp();
    void okClick_data();
    void okClick();
    void okByKey_data();
    void okByKey();
    void refusedTextIsSelected_data();
    void refusedTextIsSelected();
    void longNumbersShowTheirBeginning();
    void exactValuesBelongToTheirNumbers_data();
    void exactValuesBelongToTheirNumbers();
    void resultFieldShowsItsToolTipOnFocus();
    void toolTipOnlyForTheKeyboard_data();
    void toolTipOnlyForTheKeyboard();
    void typedResultLosesItsExactValue();
    void cleanupTestCase();
};

void TestWindow::startUp_data()
{
    QTest::addColumn<QString>("separator");
    QTest::newRow("comma") << ",";
    QTest::newRow("point") << ".";
}

void TestWindow::startUp()
{
    QFETCH(QString, separator);
    numtext::SetDecimalSeparator(separator.toStdString());
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.BitBtn_Ende);
    QCOMPARE(Texts(form, InputFields()), worked_example::Points<QStringList>());
    QStringList shown = worked_example::Texts(shownFields);
    for (QString& text : shown)
        text.replace(",", separator);
    QCOMPARE(Texts(form, shownFields), shown);
    QCOMPARE(form.FloatEdit_cz->StoredValue(), -6.0);
}

void TestWindow::okClick_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<TTyped>("typed");
    QTest::addColumn<QStringList>("shown");  // the fields of shownFields after the click
    QTest::addColumn<QStringList>("messages");

    // The worked example's line and results as shownFields orders them.
    const QStringList startLine = worked_example::Texts(shownFields.mid(0, 6));
    const QStringList startResults = worked_example::Texts(shownFields.mid(6));
    const auto points = [](QStringList a, QStringList b, QStringList c) {
        TTyped typed;
        const QStringList names = { "ax", "ay", "az", "bx", "by", "bz", "cx", "cy", "cz" };
        const QStringList texts = a + b + c;
        for (int i = 0; i < names.size(); ++i)
            typed << qMakePair("FloatEdit_" + names[i], texts[i]);
        return typed;
    };

    QTest::newRow("unchanged") << "," << TTyped {} << startLine + startResults << QStringList {};
    QTest::newRow("C on g beyond B")
        << "," << points({ "0", "0", "0" }, { "1", "1", "1" }, { "2", "2", "2" })
        << QStringList { "0", "0", "0", "1", "1", "1", "3", "-12", "12", "6", "3", "2", "0", "0" }
        << QStringList {};
    QTest::newRow("A equals B") << ","
                                << points({ "1", "2", "3" }, { "1", "2", "3" }, { "0", "0", "0" })
                                << QStringList { "1", "2", "3", "0", "0", "0", "0", "0", "14" }
            + startResults.mid(3)
                                << QStringList { sameAsA };
    QTest::newRow("foot before A")
        << "," << points({ "0", "0", "0" }, { "1", "0", "0" }, { "-2", "1", "0" })
        << QStringList { "0", "0", "0", "1", "0", "0", "1", "4", "5", "-2", "1", "-2", "1", "0,5" }
        << QStringList {};
    QTest::newRow("C on g, decimal commas")
        << "," << points({ "4,7", "0,7", "1" }, { "8", "0,5", "6" }, { "-0,91", "1,04", "-7,5" })
        << QStringList { "4,7", "0,7", "1", "3,3", "-0,2", "5", "35,93", "122,162", "103,8377",
               "-61,081", "35,93", "-1,7", "0", "0" }
        << QStringList {};
    QTest::newRow("C on g, decimal points")
        << "." << points({ "0", "0", "0" }, { "1", "1", "1" }, { "0.5", "0.5", "0.5" })
        << QStringList { "0", "0", "0", "1", "1", "1", "3", "-3", "0.75", "1.5", "3", "0.5", "0",
               "0" }
        << QStringList {};
    QTest::newRow("empty cy") << "," << TTyped { { "FloatEdit_ax", "5" }, { "FloatEdit_cy", "" } }
                              << QStringList { "5", "-4", "1", "-7", "9", "1" } + startResults
                              << QStringList { "'' ist kein gültiger Fließkommawert." };
    // A is read, and u shown as the old B minus the new A; then bx fails.
    QTest::newRow("point under comma in bx")
        << "," << TTyped { { "FloatEdit_ax", "1" }, { "FloatEdit_bx", "2.5" } }
        << QStringList { "1", "-4", "1", "-3", "9", "1" } + startResults
        << QStringList { "'2.5' ist kein gültiger Fließkommawert." };
    QTest::newRow("comma under point in cx")
        << "." << TTyped { { "FloatEdit_cx", "2,5" } }
        << startLine + QStringList(startResults).replaceInStrings(",", ".")
        << QStringList { "'2,5' ist kein gültiger Fließkommawert." };
    // Typing the last 0 already overflows the field's value; the click
    // overflows when it stores az.
    QTest::newRow("beyond the double range")
        << "," << TTyped { { "FloatEdit_ax", "2" }, { "FloatEdit_az", "1e400" } }
        << QStringList { "2", "-4", "1", "-4", "9", "1" } + startResults
        << QStringList { "Überlauf bei Fließkommaoperation.", "Überlauf bei Fließkommaoperation." };
}

void TestWindow::okClick()
{
    QFETCH(QString, separator);
    QFETCH(TTyped, typed);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, messages);

    numtext::SetDecimalSeparator(separator.toStdString());
    TShownForm shownForm;
    TForm1& form = shownForm.form;
    QVERIFY(shownForm.active);
    TMessageBoxSpy spy;
    QVERIFY(shownForm.Type(typed));
    QTest::mouseClick(form.Button_OK, Qt::LeftButton);

    QCOMPARE(Texts(form, shownFields), shown);
    QTRY_COMPARE(spy.Texts(), messages);
    for (const TShownBox& box : spy.Shown()) {
        QCOMPARE(box.caption, shell::ApplicationTitle());
        QCOMPARE(box.icon, box.text == sameAsA ? QMessageBox::NoIcon : QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList { "OK" });
    }
}

void TestWindow::okByKey_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestWindow::okByKey()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    numtext::SetDecimalSeparator(",");
    TShownForm shownForm;
    TForm1& form = shownForm.form;
    QVERIFY(shownForm.Type({ { "FloatEdit_ax", "5" } }));
    form.Button_OK->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.Button_OK, key, modifiers);
    QTRY_COMPARE(form.Edit_ax->text(), "5");
    QCOMPARE(form.Edit_ux->text(), "-7");
}

void TestWindow::refusedTextIsSelected_data()
{
    QTest::addColumn<TTyped>("typed");
    QTest::addColumn<QString>("refused");  // the field that holds the first refused text
    QTest::newRow("point under comma") << TTyped { { "FloatEdit_by", "2.5" } } << "FloatEdit_by";
    QTest::newRow("empty field") << TTyped { { "FloatEdit_cz", "" } } << "FloatEdit_cz";
    QTest::newRow("first of two") << TTyped { { "FloatEdit_cx", "1.5" }, { "FloatEdit_ay", "-" } }
                                  << "FloatEdit_ay";
    QTest::newRow("beyond the double range")
        << TTyped { { "FloatEdit_bz", "1e400" } } << "FloatEdit_bz";
}

// After the message, the field with the refused text has the focus and its
// text selected, whatever had the focus before.
void TestWindow::refusedTextIsSelected()
{
    QFETCH(TTyped, typed);
    QFETCH(QString, refused);
    numtext::SetDecimalSeparator(",");
    TShownForm shownForm;
    TForm1& form = shownForm.form;
    TMessageBoxSpy spy;  // typing a number beyond the range reports it, too
    QVERIFY(shownForm.Type(typed));
    QTest::qWait(10);
    form.BitBtn_Ende->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form.Button_OK, Qt::LeftButton);
    QVERIFY(!spy.Shown().isEmpty());
    auto* field = form.findChild<TFloatEdit*>(refused);
    QCOMPARE(form.focusWidget(), field);
    QCOMPARE(field->selectedText(), field->text());
}

// Every number the program writes reads from its first character; one wider
// than its field has the whole number as its tool tip.
void TestWindow::longNumbersShowTheirBeginning()
{
    numtext::SetDecimalSeparator(",");
    TShownForm shownForm;
    TForm1& form = shownForm.form;
    QVERIFY(shownForm.Type({ { "FloatEdit_ax", "10000000000" }, { "FloatEdit_ay", "-12,4444" },
        { "FloatEdit_bx", "-2,444" }, { "FloatEdit_cz", "-6,125" } }));
    QTest::mouseClick(form.Button_OK, Qt::LeftButton);

    for (QLineEdit* field : form.findChildren<QLineEdit*>()) {
        const QString name = field->objectName();
        QVERIFY2(field->cursorPosition() == 0 || InputFields().contains(name), qPrintable(name));
        const int advance = field->fontMetrics().horizontalAdvance(field->text());
        if (advance > field->width()) {
            QCOMPARE(WholeText(*field), field->text());
        } else if (advance < field->width() - 12) {
            QVERIFY2(WholeText(*field).isEmpty(), qPrintable(name));
        }
    }
    // Among them the cases that read as other numbers when scrolled to the end.
    QCOMPARE(form.Edit_ax->toolTip(), "10000000000");
    QCOMPARE(form.Edit_ux->toolTip(), "-10000000002,444");
}

void TestWindow::exactValuesBelongToTheirNumbers_data()
{
    QTest::addColumn<TTyped>("before");  // typed and clicked first, when there is any
    QTest::addColumn<TTyped>("typed");
    QTest::addColumn<QStringList>("shown");  // the result fields after the click
    QTest::addColumn<QStringList>("exact");  // their exact values

    const QStringList& startShown = startResults;
    const auto points = [](QStringList texts) {
        TTyped typed;
        for (int i = 0; i < texts.size(); ++i)
            typed << qMakePair(InputFields()[i], texts[i]);
        return typed;
    };
    const TTyped onG = points({ "4,7", "0,7", "1", "8", "0,5", "6", "-0,91", "1,04", "-7,5" });
    // C lies on g: f(rmin) is 0, whatever the method's rounding leaves of it.
    const QStringList onGShown
        = { "103,8377", "122,162", "35,93", "-61,081", "35,93", "-1,7", "0", "0" };
    const QStringList onGExact = { "1038377/10000", "61081/500", "3593/100", "-61081/1000",
        "3593/100", "-17/10", "0", "0" };

    QTest::newRow("unchanged") << TTyped {} << TTyped {} << startShown << startExact;
    QTest::newRow("C on g, negative radicand") << TTyped {} << onG << onGShown << onGExact;
    QTest::newRow("C on g, positive radicand")
        << TTyped {}
        << points({ "-8,6", "6,9", "3,6", "-4,7", "12,1", "5,7", "-15,23", "-1,94", "0,03" })
        << QStringList { "134,8474", "158,644", "46,66", "-79,322", "46,66", "-1,7", "0", "0" }
        << QStringList { "674237/5000", "39661/250", "2333/50", "-39661/500", "2333/50", "-17/10",
               "0", "0" };
    // The method's digits, where they lie near the exact value, stand.
    QTest::newRow("noise within the bound")
        << TTyped {} << points({ "17,3", "-10,9", "9", "15", "1", "13,2", "8,4", "-9", "-1" })
        << QStringList { "182,82", "-2,16000000000004", "164,54", "1,08000000000002", "164,54",
               "0,0065637534945911", "13,5208324871742", "86,7179860236618" }
        << QStringList { "9141/50", "-54/25", "8227/50", "27/25", "8227/50", "54/8227",
               "1/82270 · √1237342297314", "1/100 · √75200091" };
    QTest::newRow("A in the millions")
        << TTyped {} << points({ "1E7", "0", "0", "0,5", "1", "0", "0,1", "2,2", "1,3" })
        << QStringList { "99999998000006,5", "-199999988000005", "99999990000001,3",
               "99999994000002,3", "99999990000001,3", "1,00000004000001", "1,7691805741642",
               "8845902,42852592" }
        << QStringList { "4999999900000327/50", "-399999976000009/2", "399999960000005/4",
               "399999976000009/4", "399999960000005/4", "399999976000009/399999960000005",
               "1/799999920000010 · √2003199537920071135994736000249",
               "1/40 · √125199983640001245" };
    QTest::newRow("empty cy") << TTyped {} << TTyped { { "FloatEdit_cy", "" } } << startShown
                              << startExact;
    QTest::newRow("empty cy after C on g")
        << onG << TTyped { { "FloatEdit_ax", "5" }, { "FloatEdit_cy", "" } } << onGShown
        << onGExact;
    QTest::newRow("A equals B") << TTyped {}
                                << points({ "1", "2", "3", "1", "2", "3", "0", "0", "0" })
                                << QStringList { "14", "0", "0" } + startShown.mid(3)
                                << QStringList { "14", "0", "0" } + startExact.mid(3);
    // konst shows 1E16 before and after, but is another number: the tool tip
    // follows the value, not the text.
    QTest::newRow("same text, another exact value")
        << points({ "0", "0", "0", "1", "0", "0", "1E8", "1", "0" })
        << TTyped { { "FloatEdit_cy", "0" } }
        << QStringList { "1E16", "-200000000", "1", "100000000", "1", "100000000", "0", "0" }
        << QStringList { "10000000000000000", "-200000000", "1", "100000000", "1", "100000000", "0",
               "0" };
    // rmin overflows at its store: the coefficients are written, the rest stay.
    QTest::newRow("rmin beyond the double range")
        << TTyped {} << points({ "0", "0", "0", "5E-155", "0", "0", "-1E154", "0", "0" })
        << QStringList { "1E308", "1", "2,5E-309" } + startShown.mid(3)
        << QStringList {
               "ganze Zahl mit 309 Ziffern", "1", "Bruch mit 1 Ziffer im Zähler und 309 im Nenner"
           } + startExact.mid(3);
}

// Every result field's tool tip and description for screen readers end in
// the exact value of the number the field shows: after start-up, after a
// click that completes, and after one that ends early.
void TestWindow::exactValuesBelongToTheirNumbers()
{
    QFETCH(TTyped, before);
    QFETCH(TTyped, typed);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, exact);

    numtext::SetDecimalSeparator(",");
    TShownForm shownForm;
    TForm1& form = shownForm.form;
    QVERIFY(shownForm.active);
    QCOMPARE(Texts(form, resultFields), startResults);
    QCOMPARE(ExactLines(form, &QWidget::toolTip), Exakt(startExact));
    QCOMPARE(ExactLines(form, &QWidget::accessibleDescription), Exakt(startExact));
    // The form's description stays in front.
    QVERIFY(form.Edit_dmin->accessibleDescription().startsWith(
        "der Abstand des Punktes C von der Geraden g\nexakt: "));

    TMessageBoxSpy spy;
    if (!before.isEmpty()) {
        QVERIFY(shownForm.Type(before));
        QTest::mouseClick(form.Button_OK, Qt::LeftButton);
    }
    QVERIFY(shownForm.Type(typed));
    QTest::mouseClick(form.Button_OK, Qt::LeftButton);
    QCOMPARE(Texts(form, resultFields), shown);
    QCOMPARE(ExactLines(form, &QWidget::toolTip), Exakt(exact));
    QCOMPARE(ExactLines(form, &QWidget::accessibleDescription), Exakt(exact));
    // What a screen reader reads as the description.
    QCOMPARE(QAccessible::queryAccessibleInterface(form.Edit_dmin)->text(QAccessible::Description),
        form.Edit_dmin->accessibleDescription());
}

// A keyboard user who tabs into a result field sees its tool tip there.
void TestWindow::resultFieldShowsItsToolTipOnFocus()
{
    numtext::SetDecimalSeparator(",");
    TShownForm shownForm;
    TForm1& form = shownForm.form;
    QVERIFY(shownForm.active);
    form.FloatEdit_cz->setFocus(Qt::TabFocusReason);
    // Through the window, as the window system delivers keys: the release
    // reaches the field that the press has focused.
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    QCOMPARE(form.focusWidget(), form.Edit_dmin);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), "exakt: 37/107 · √642");
    QCOMPARE(QToolTip::text(), form.Edit_dmin->toolTip());
}

// The focus that comes back with the window, from a menu or from a click
// shows no tool tip; the keyboard's does, once its key is released.
void TestWindow::toolTipOnlyForTheKeyboard_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("shown");
    QTest::newRow("tab") << Qt::TabFocusReason << true;
    QTest::newRow("backtab") << Qt::BacktabFocusReason << true;
    QTest::newRow("shortcut") << Qt::ShortcutFocusReason << true;
    QTest::newRow("mouse") << Qt::MouseFocusReason << false;
    QTest::newRow("window activated") << Qt::ActiveWindowFocusReason << false;
    QTest::newRow("menu closed") << Qt::PopupFocusReason << false;
}

void TestWindow::toolTipOnlyForTheKeyboard()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, shown);
    numtext::SetDecimalSeparator(",");
    TShownForm shownForm;
    TForm1& form = shownForm.form;
    QVERIFY(shownForm.active);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    form.Edit_rmin->setFocus(reason);
    QTest::keyRelease(form.Edit_rmin, Qt::Key_Tab);
    QTest::qWait(50);
    QCOMPARE(QToolTip::isVisible(), shown);
    if (shown)
        QCOMPARE(QToolTip::text(), "0,953271028037383\nexakt: 102/107");
}

// A result field takes typing; what the user typed is another number, whose
// tool tip and description no longer name the exact value, until the
// computation writes the field again.
void TestWindow::typedResultLosesItsExactValue()
{
    numtext::SetDecimalSeparator(",");
    TShownForm shownForm;
    TForm1& form = shownForm.form;
    QVERIFY(shownForm.active);
    const QString description = form.Edit_rmin->accessibleDescription();
    QVERIFY(description.endsWith("\nexakt: 102/107"));
    QTest::mouseClick(form.Edit_rmin, Qt::LeftButton);
    QTest::keyClick(form.Edit_rmin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.Edit_rmin, "12");
    QCOMPARE(form.Edit_rmin->toolTip(), QString());
    QCOMPARE(form.Edit_rmin->accessibleDescription(), description.section(u'\n', 0, -2));
    const QString wide(40, u'9');
    QTest::keyClicks(form.Edit_rmin, wide);
    QCOMPARE(form.Edit_rmin->toolTip(), "12" + wide);

    QTest::mouseClick(form.Button_OK, Qt::LeftButton);
    QCOMPARE(form.Edit_rmin->text(), "0,953271028037383");
    QCOMPARE(form.Edit_rmin->toolTip(), "0,953271028037383\nexakt: 102/107");
    QCOMPARE(form.Edit_rmin->accessibleDescription(), description);
}

// Every window, message box and field a test made is gone again: a leaked
// widget escapes LeakSanitizer, as Qt keeps pointers to widgets it served.
void TestWindow::cleanupTestCase()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::allWidgets().size(), 0);
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
