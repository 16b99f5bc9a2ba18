// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <memory>
#include <stdexcept>

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTranslator>

#include "messagebox_spy.h"
#include "numtext/numtext.h"
#include "shell/shell.h"

// Lets the enum travel through the QVariant in which QTest keeps a row's cells. The macro has to
// stand at global scope and before the first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(TMessageBoxSpy::Dismiss)

// What first needs Qt's own texts.
enum class TQtTextsFor { ContextMenu, MessageBox, ScreenReader };
Q_DECLARE_METATYPE(TQtTextsFor)

class TestShell : public QObject {
    Q_OBJECT

private slots:
    // QtTest finds these slots through the meta-object and runs them in the order of their
    // declaration, this one once before all others. A slot ending in _data fills the table for the
    // slot of the same name, which then runs once per row.
    void initTestCase();
    void applicationTitle_data();
    void applicationTitle();
    void dialogs_data();
    void dialogs();
    void reportErrorPeriod_data();
    void reportErrorPeriod();
    void pastedTextShownAsTyped_data();
    void pastedTextShownAsTyped();
    void longTextElidedInTheMiddle_data();
    void longTextElidedInTheMiddle();
    void guardReportsAndGoesOn();
    void initRunTimeReadsRegionalSeparator();
    void qtTextsAreGerman_data();
    void qtTextsAreGerman();
};

// QTEST_MAIN has built the application object before any slot runs, so qApp can be dereferenced
// here.
void TestShell::initTestCase()
{
    // The boxes are tested the way the program shows them, with Qt's own texts
    // in German.
    shell::InitApplication(*qApp);
}

// The title is the file name without its directory, cut at the first dot, with every letter after
// the first in lower case. "CALC.V2.EXE" is cut to "CALC" and becomes "Calc"; cutting at the last
// dot would leave "Calc.v2".
void TestShell::applicationTitle_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("capitals with two dots") << "CALC.V2.EXE"
                                            << "Calc";
    QTest::newRow("directory dropped") << "/usr/local/bin/abstand"
                                       << "abstand";
    QTest::newRow("first letter keeps its case") << "/opt/MyTool.bin"
                                                 << "Mytool";
    QTest::newRow("umlaut lowered") << "ABSTÄNDE"
                                    << "Abstände";
    // With the dot in front nothing remains before it, so the title is empty and no first letter
    // exists to keep.
    QTest::newRow("dot first") << ".hidden"
                               << "";
}

void TestShell::applicationTitle()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(shell::ApplicationTitle(fileName), title);
}

// Each of the two kinds of box is closed in each of three ways. The looks depend on the kind
// alone: information carries the program's title and no icon, an error the caption "Fehler" and
// the critical icon.
void TestShell::dialogs_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<TMessageBoxSpy::Dismiss>("dismiss");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QMessageBox::Icon>("icon");

    // Asked of the shell rather than written out, so the rows hold whatever the test program's
    // file is called.
    const QString title = shell::ApplicationTitle();
    using D = TMessageBoxSpy::Dismiss;
    QTest::newRow("info, Enter") << false << D::Enter << title << QMessageBox::NoIcon;
    QTest::newRow("info, Esc") << false << D::Escape << title << QMessageBox::NoIcon;
    QTest::newRow("info, close box") << false << D::CloseBox << title << QMessageBox::NoIcon;
    QTest::newRow("error, Enter") << true << D::Enter << "Fehler" << QMessageBox::Critical;
    QTest::newRow("error, Esc") << true << D::Escape << "Fehler" << QMessageBox::Critical;
    QTest::newRow("error, close box") << true << D::CloseBox << "Fehler" << QMessageBox::Critical;
}

void TestShell::dialogs()
{
    QFETCH(bool, error);
    QFETCH(TMessageBoxSpy::Dismiss, dismiss);
    QFETCH(QString, caption);
    QFETCH(QMessageBox::Icon, icon);

    // The spy must exist before the box opens: the call below returns only once the box is
    // dismissed, and it is the spy that dismisses it, in the way the row names. Without it the
    // test would wait for a user.
    TMessageBoxSpy spy(dismiss);
    const QString text = "Punkt A muss ungleich Punkt B sein !";
    error ? shell::ShowErrorDialog(text) : shell::ShowInfo(text);  // returns once dismissed
    QCOMPARE(spy.Shown().size(), 1);
    const TShownBox& box = spy.Shown().first();
    QCOMPARE(box.caption, caption);
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.text, text);
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.buttons, QStringList { "OK" });
    // The only button answers both Enter and Esc, so either key closes the box.
    QVERIFY(box.defaultIsEscape);
}

// The rows follow the character code of the last character: what sorts after the period, such as
// letters and digits, gets one, and the period itself and what sorts before it do not. That leaves
// "!", ")" and "'" alone, and a message ending in a quote stays without a period.
void TestShell::reportErrorPeriod_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a period") << "'abc' ist kein gültiger Fließkommawert"
                                          << "'abc' ist kein gültiger Fließkommawert.";
    QTest::newRow("digit gets a period") << "Fehler 7"
                                         << "Fehler 7.";
    QTest::newRow("period stays single") << "Ende."
                                         << "Ende.";
    QTest::newRow("exclamation mark") << "Halt!"
                                      << "Halt!";
    QTest::newRow("closing parenthesis") << "(so)"
                                         << "(so)";
    QTest::newRow("quote sorts before the period") << "'a'"
                                                   << "'a'";
}

void TestShell::reportErrorPeriod()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    TMessageBoxSpy spy;
    // toStdString gives UTF-8, the encoding in which messages travel inside an exception, so the
    // umlauts reach the box intact.
    shell::ReportError(fpu::Exception(message.toStdString()));
    QCOMPARE(spy.Shown().size(), 1);
    QCOMPARE(spy.Shown().first().text, shown);
    // ReportError heads its box with the program's title, unlike ShowErrorDialog, whose caption is
    // "Fehler"; the critical icon is common to both.
    QCOMPARE(spy.Shown().first().caption, shell::ApplicationTitle());
    QCOMPARE(spy.Shown().first().icon, QMessageBox::Critical);
    QCOMPARE(spy.Shown().first().buttons, QStringList { "OK" });
    QCOMPARE(spy.Shown().first().textFormat, Qt::PlainText);
}

// The box shows a message as plain text in one paragraph, whoever hands it
// in (worksheet::EinAbsatz has the cases of the cleanup).
void TestShell::pastedTextShownAsTyped_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("markup stays literal") << "<b>1</b>"
                                          << "<b>1</b>";
    QTest::newRow("entity stays literal") << "&lt;1"
                                          << "&lt;1";
    // Carriage return and line feed become one space each, hence two between 1 and 2. The
    // paragraph separator U+2029 becomes the next one, and the direction marks U+202E and U+2069
    // vanish without leaving a space.
    QTest::newRow("breaks become spaces, direction marks go")
        << QString::fromUtf8("1\r\n2\u2029\u202e3\u2069") << "1  2 3";
    QTest::newRow("other scripts and pairs kept")
        << QString::fromUtf8("١٫٥ „x“ ß \U0001F600") << QString::fromUtf8("١٫٥ „x“ ß \U0001F600");
}

void TestShell::pastedTextShownAsTyped()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    TMessageBoxSpy spy;
    // As the worksheet reports a text it cannot read, and as a field's own
    // report reaches the box.
    shell::ReportError(numtext::EConvertError(pasted.toStdString()));
    // The same text now goes in as a finished message: it is shown without quotes, without the
    // parser's wording and without an added period.
    shell::ShowErrorDialog(pasted);
    // Both boxes are compared in the order they appeared. The first holds the sentence that
    // EConvertError builds around the text, with the period that ReportError adds.
    QCOMPARE(
        spy.Texts(), (QStringList { "'" + shown + "' ist kein gültiger Fließkommawert.", shown }));
    for (const TShownBox& box : spy.Shown())
        QCOMPARE(box.textFormat, Qt::PlainText);
}

// Head and tail are what must survive the shortening: the first characters of the pasted text and
// its last ones, together with the sentence that says what is wrong with it.
void TestShell::longTextElidedInTheMiddle_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");

    // How the parser and the field report a text they cannot read.
    const QString parser = "' ist kein gültiger Fließkommawert.";
    const QString field = "\" stellt keine gültige Fließkommazahl dar.";
    // A hundred thousand digits without a space offer no place to break the line, so wrapping by
    // words alone cannot keep the box within the screen.
    const QString digits(100000, u'7');
    QTest::newRow("pasted line without spaces") << "'" + digits + parser << "'7"
                                                << "7" + parser;
    QTest::newRow("pasted megabyte") << "'" + digits.repeated(10) + parser << "'7"
                                     << "7" + parser;
    QTest::newRow("pasted words") << "'" + QString("12 ").repeated(33333) + "3" + parser << "'12 "
                                  << " 3" + parser;
    // The line feeds have turned into spaces before the text is shown, so head and tail are
    // expected with a space where the message has a break.
    QTest::newRow("pasted lines") << "'1" + QString("\n2").repeated(50000) + parser << "'1 "
                                  << " 2" + parser;
    QTest::newRow("field's text without spaces") << "\"" + digits + field << "\"7"
                                                 << "7" + field;
    // Without quotes or a closing sentence there is nothing to tell the pasted part from the
    // wording around it; the middle must be cut all the same.
    QTest::newRow("unquoted line") << digits << "7"
                                   << "7";
    QTest::newRow("unquoted words") << QString("Wort ").repeated(20000) + "Ende"
                                    << "Wort "
                                    << " Ende";
}

void TestShell::longTextElidedInTheMiddle()
{
    QFETCH(QString, message);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    TMessageBoxSpy spy;
    shell::ShowErrorDialog(message);
    QCOMPARE(spy.Shown().size(), 1);
    const TShownBox& box = spy.Shown().first();
    // Spells out a rectangle for the failure message, since a bare "contains" would not show by
    // how much the box overshoots.
    const auto rect = [](const QRect& r) {
        return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    // Both rectangles were recorded by the spy while the box was open; by now it is closed.
    QVERIFY2(box.screen.contains(box.frame),
        qPrintable("box " + rect(box.frame) + ", screen " + rect(box.screen)));
    QVERIFY2(box.text.startsWith(head), qPrintable(box.text.left(40)));
    QVERIFY2(box.text.endsWith(tail), qPrintable(box.text.right(80)));
    // Exactly one ellipsis: the text was shortened, and in one place only.
    QCOMPARE(box.text.count(u'…'), 1);
}

void TestShell::guardReportsAndGoesOn()
{
    TMessageBoxSpy spy;
    // Stays false if the fault really leaves the guarded function at Store. 1e400 is read without
    // complaint, being within the extended range, and fails only on its way into a double.
    bool reachedAfterFault = false;
    shell::Guarded([&] {
        fpu::Store(numtext::ParseNumber("1e400"));
        reachedAfterFault = true;
    });
    // EAbort ends the action silently. Five calls are guarded here but only four texts are
    // expected below, and this one has none.
    shell::Guarded([] { throw fpu::EAbort(); });
    shell::Guarded([] { numtext::ParseNumber("abc"); });
    // Nothing of ours throws these; no exception may unwind through Qt.
    shell::Guarded([] { throw std::runtime_error("Kein Speicher\nmehr"); });
    // An int has no message and no common base class with the others, so only a catch of
    // everything can stop it; the box then shows a fixed sentence.
    shell::Guarded([] { throw 42; });
    QVERIFY(!reachedAfterFault);
    QCOMPARE(spy.Texts(),
        (QStringList { "Überlauf bei Fließkommaoperation.",
            "'abc' ist kein gültiger Fließkommawert.", "Kein Speicher mehr.",
            "Unbekannter Fehler." }));
    for (const TShownBox& box : spy.Shown()) {
        QCOMPARE(box.caption, shell::ApplicationTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
    }
}

void TestShell::initRunTimeReadsRegionalSeparator()
{
    // CTest runs this test once under German and once under English settings.
    const QByteArray expected = qgetenv("ABSTAND_EXPECTED_SEPARATOR");
    // The expected separator comes from the environment, because the test cannot know under which
    // regional settings it was started. Run by hand without the variable, it is skipped instead of
    // failing.
    if (expected.isEmpty())
        QSKIP("no regional settings given");
    shell::InitRunTime();
    QCOMPARE(QByteArray::fromStdString(numtext::DecimalSeparator()), expected);
    // Checks that the separator read at the start also reaches the formatting: 0.5 gives "0,5" or
    // "0.5".
    QCOMPARE(numtext::FormatNumber(0.5), "0" + expected.toStdString() + "5");
}

namespace {

QStringList Entries(const QMenu& menu)
{
    QStringList entries;
    // Qt puts the shortcut behind a tab in the text of such an entry; only the part before it is
    // kept, as the comparison is about the wording. The & that marks the access key stays in.
    for (const QAction* action : menu.actions())
        entries << action->text().section(u'\t', 0, 0);
    return entries;
}

// The menu that a right click on the field opens, as the user reads it.
QStringList ContextMenuShown(QLineEdit& field)
{
    const QPoint centre = field.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, centre, field.mapToGlobal(centre));
    // sendEvent delivers at once, so the event may live on the stack and the menu is already open
    // when the next line looks for it.
    QApplication::sendEvent(&field, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The returned words appear in the failure message of the caller, and as the list is not
    // empty, the caller does not replace it with a menu of its own.
    if (!menu)
        return { "no menu open" };
    // The entries are read first, as closing can dispose of the menu together with its actions.
    const QStringList entries = Entries(*menu);
    menu->close();
    return entries;
}

}  // namespace

void TestShell::qtTextsAreGerman_data()
{
    QTest::addColumn<TQtTextsFor>("firstNeed");
    QTest::newRow("a field's context menu") << TQtTextsFor::ContextMenu;
    QTest::newRow("a message box") << TQtTextsFor::MessageBox;
    QTest::newRow("a screen reader") << TQtTextsFor::ScreenReader;
}

// Whatever the regional settings (CTest runs this under English ones too),
// Qt's own texts are German from the first moment anything needs them. Each
// row starts from Qt's English, without the translator the application owns.
void TestShell::qtTextsAreGerman()
{
    QFETCH(TQtTextsFor, firstNeed);
    // Deleting a QTranslator also takes it out of the application. Just the direct children of
    // qApp go, which are the ones the application owns, and the shell has to load the German texts
    // anew in every row.
    qDeleteAll(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
    QLineEdit field;
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QStringList entries;
    // Each branch is the first thing in its row to need Qt's texts, so each must bring in the
    // translator by its own way. The checks after the switch are the same for all three.
    switch (firstNeed) {
    case TQtTextsFor::ContextMenu:
        entries = ContextMenuShown(field);
        break;
    case TQtTextsFor::MessageBox: {
        // The spy lives only within these braces, so it is gone before the checks below create a
        // box of their own.
        TMessageBoxSpy spy;
        shell::ShowInfo(QStringLiteral("Hallo"));
        QCOMPARE(spy.Texts(), QStringList { "Hallo" });
        break;
    }
    case TQtTextsFor::ScreenReader:
        // Switching accessibility on is what a screen reader does when it starts. It is switched
        // off again at once, so the later checks run without it; the translator has to remain.
        QAccessible::setActive(true);
        QAccessible::setActive(false);
        break;
    }
    // Only the first row has read a menu so far. The other two build one now, after their own
    // trigger, and the caller owns what createStandardContextMenu returns, hence the unique_ptr.
    if (entries.isEmpty())
        entries = Entries(*std::unique_ptr<QMenu>(field.createStandardContextMenu()));
    QVERIFY2(entries.contains("&Rückgängig"), qPrintable(entries.join(" | ")));
    QVERIFY2(entries.contains("Alles auswählen"), qPrintable(entries.join(" | ")));

    // This box is never shown: the button takes its text when it is created, so asking for it is
    // enough to prove that Qt's dialog texts are German as well.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), "Abbrechen");
}

// Supplies main with the application object and runs the slots. The .moc file has to be included
// after the class, because Q_OBJECT stands in a .cpp file and not in a header.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
