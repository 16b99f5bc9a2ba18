// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "mainwindow/TForm1.h"
#include "mainwindow/TFormLoesungsweg.h"
#include "shown_form.h"
#include "worked_example.h"
#include "worksheet/loesungsweg.h"
#include "worksheet/worksheet.h"

// Der Lösungsweg as the user meets it: opened from the window by its
// shortcut or the background's menu, following each click on OK, copied,
// printed, and saved as a PDF that poppler-utils read back.

namespace {

// A shown window with the worked example, and its Lösungsweg once opened.
struct TShownDialog : TShownForm {
    TFormLoesungsweg* Dialog() const { return form.findChild<TFormLoesungsweg*>(); }
    bool DialogShown() const { return Dialog() && Dialog()->isVisible(); }
    QString Shown() const { return Dialog()->findChild<QTextBrowser*>()->toPlainText(); }
};

// The solution a worksheet of its own gives for these texts of the nine
// input fields, or for its start when there are none.
worksheet::TLoesungsweg ExpectedWeg(const QStringList& texts = {})
{
    worksheet::TArbeitsblatt blatt;
    blatt.Start();
    if (!texts.isEmpty()) {
        std::array<std::string, 9> strings;
        std::array<std::string_view, 9> views;
        for (std::size_t i = 0; i < strings.size(); ++i)
            views[i] = strings[i] = texts[int(i)].toStdString();
        blatt.OK(views);
    }
    return blatt.Loesungsweg();
}

// The same as "Kopieren" puts it on the clipboard.
QString Expected(const QStringList& texts = {})
{
    return QString::fromStdString(worksheet::AlsText(ExpectedWeg(texts)));
}

// Runs `act`, which opens a modal dialog; `handle` gets that dialog from a
// timer, the way a user would meet it, and must close it.
void WithModal(const std::function<void()>& act, const std::function<void(QWidget*)>& handle)
{
    QTimer timer;
    timer.setInterval(10);
    bool handled = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!handled && modal && modal->isVisible()) {
            handled = true;
            handle(modal);
        }
    });
    timer.start();
    act();
    QVERIFY(handled);
}

QStringList ButtonTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QAbstractButton* button : widget->findChildren<QAbstractButton*>())
        texts << button->text().remove(u'&');
    return texts;
}

// Runs a program of poppler-utils on a file and gives what it prints.
QString Poppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class TestLoesungswegDialog : public QObject {
    Q_OBJECT

private slots:
    void opens_data();
    void opens();
    void followsEachClick();
    void keyboardAlone();
    void copiesPlainText();
    void longLinesWrap();
    void qtDialogsSpeakGerman_data();
    void qtDialogsSpeakGerman();
    void savesPdf();
};

enum class TWeg { CtrlL, Maus, Menuetaste };
Q_DECLARE_METATYPE(TWeg)

void TestLoesungswegDialog::opens_data()
{
    QTest::addColumn<QString>("target");  // the widget the request goes to
    QTest::addColumn<TWeg>("weg");
    QTest::addColumn<bool>("opens");

    QTest::newRow("Ctrl+L, close button focused") << "BitBtn_Ende" << TWeg::CtrlL << true;
    QTest::newRow("Ctrl+L in a number field") << "FloatEdit_by" << TWeg::CtrlL << true;
    QTest::newRow("Ctrl+L in a result field") << "Edit_dmin" << TWeg::CtrlL << true;
    QTest::newRow("Ctrl+L on OK") << "Button_OK" << TWeg::CtrlL << true;
    QTest::newRow("right click on the background") << "" << TWeg::Maus << true;
    QTest::newRow("right click on the sketch") << "Image1" << TWeg::Maus << true;
    // The Menu key asks the focused widget, which passes it on to the window.
    QTest::newRow("Menu key on the close button") << "BitBtn_Ende" << TWeg::Menuetaste << true;
    QTest::newRow("right click on a number field") << "FloatEdit_ax" << TWeg::Maus << false;
    QTest::newRow("Menu key in a number field") << "FloatEdit_ax" << TWeg::Menuetaste << false;
    QTest::newRow("right click on a result field") << "Edit_rmin" << TWeg::Maus << false;
}

void TestLoesungswegDialog::opens()
{
    QFETCH(QString, target);
    QFETCH(TWeg, weg);
    QFETCH(bool, opens);
    TShownDialog shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    QWidget* widget = target.isEmpty() ? &form : form.findChild<QWidget*>(target);
    QVERIFY(widget);
    if (weg != TWeg::Maus)
        widget->setFocus(Qt::TabFocusReason);
    if (weg == TWeg::CtrlL) {
        QTest::keyClick(widget, Qt::Key_L, Qt::ControlModifier);
    } else {
        // A point of the background: the window's bottom left corner.
        const QPoint at = target.isEmpty() ? QPoint(8, form.height() - 8) : widget->rect().center();
        QVERIFY(widget->childAt(at) == nullptr);
        QContextMenuEvent request(
            weg == TWeg::Maus ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard, at,
            widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QAction* entry = nullptr;
        for (QAction* action : popup->actions())
            if (action->text() == QStringLiteral("&Lösungsweg…"))
                entry = action;
        QCOMPARE(entry != nullptr, opens);
        if (entry) {
            QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
            popup->setActiveAction(entry);
            QTest::keyClick(popup, Qt::Key_Return);
        } else {
            QTest::keyClick(popup, Qt::Key_Escape);
        }
    }
    QTRY_COMPARE(shown.DialogShown(), opens);
    if (opens) {
        // Beside the worksheet where the screen has room for both.
        const QRect screen = form.screen()->availableGeometry();
        if (screen.width() >= form.frameGeometry().width() + shown.Dialog()->width() + 32)
            QVERIFY(!shown.Dialog()->geometry().intersects(form.frameGeometry()));
        // Within the screen, its buttons in reach, however small the screen.
        QVERIFY(screen.contains(shown.Dialog()->frameGeometry()));
        for (const QPushButton* button : shown.Dialog()->findChildren<QPushButton*>())
            QVERIFY(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
        QCOMPARE(shown.Dialog()->windowTitle(), QStringLiteral("Lösungsweg"));
        QVERIFY(!shown.Dialog()->isModal());
        QCOMPARE(shown.Dialog()->Text(), Expected());
        QVERIFY(shown.Shown().contains(QStringLiteral("102")));
    }
}

// While it is open, the solution follows every click on OK; closed, it
// reads the worksheet anew when it opens again.
void TestLoesungswegDialog::followsEachClick()
{
    TShownDialog shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(shown.DialogShown());
    const QString before = shown.Shown();
    QVERIFY(
        shown.Type({ { "FloatEdit_cx", "0" }, { "FloatEdit_cy", "0" }, { "FloatEdit_cz", "0" } }));
    QTest::mouseClick(form.Button_OK, Qt::LeftButton);
    QStringList texts = worked_example::Points<QStringList>();
    texts.replace(6, "0");
    texts.replace(7, "0");
    texts.replace(8, "0");
    QCOMPARE(shown.Dialog()->Text(), Expected(texts));
    QVERIFY(shown.Shown() != before);

    // Closed and opened again after another click: the newest solution.
    shown.Dialog()->close();
    form.FloatEdit_cz->setText("1");
    QTest::mouseClick(form.Button_OK, Qt::LeftButton);
    texts.replace(8, "1");
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(shown.Dialog()->Text(), Expected(texts));
}

// A line with a long number described is a paragraph in its plain form,
// which wraps, not a table, which would run beyond the dialog; a short line
// keeps its fraction set over the rule, a table's cells on lines of their own.
void TestLoesungswegDialog::longLinesWrap()
{
    TShownDialog shown;
    QVERIFY(shown.active);
    // About 3,14 with 300 digits, with no decimal separator to depend on.
    QVERIFY(shown.Type({ { "FloatEdit_cz", QString("3141592653").repeated(30) + "E-299" } }));
    QTest::mouseClick(shown.form.Button_OK, Qt::LeftButton);
    QTest::keyClick(&shown.form, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(shown.DialogShown());
    const QStringList shownLines = shown.Shown().split(QChar::ParagraphSeparator).join(u'\n').split(u'\n');
    int lang = 0;
    for (const worksheet::TSchritt& schritt : shown.Dialog()->Weg().schritte)
        for (const worksheet::TZeile& zeile : schritt.zeilen) {
            const QString plain = QString::fromStdString(worksheet::AlsText(zeile));
            const bool mitBruch = std::any_of(zeile.begin(), zeile.end(),
                [](const worksheet::TTeil& teil) { return teil.art == worksheet::TTeil::TArt::Bruch; });
            if (!mitBruch)
                continue;
            if (plain.size() > 72) {
                ++lang;
                QVERIFY2(shownLines.contains(plain), qPrintable(plain));
            } else {
                QVERIFY2(!shownLines.contains(plain), qPrintable(plain));
            }
        }
    QVERIFY(lang > 0);
}

// The text first, then the buttons left to right; Alt and a button's
// letter; Escape closes.
void TestLoesungswegDialog::keyboardAlone()
{
    TShownDialog shown;
    QVERIFY(shown.active);
    QTest::keyClick(&shown.form, Qt::Key_L, Qt::ControlModifier);
    TFormLoesungsweg* dialog = shown.Dialog();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QWidget* text = dialog->findChild<QTextBrowser*>();
    QTRY_COMPARE(QApplication::focusWidget(), text);
    QVERIFY(!text->accessibleName().isEmpty());
    QVERIFY(!text->accessibleDescription().isEmpty());
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->accessibleName();
        QVERIFY(!QApplication::focusWidget()->accessibleDescription().isEmpty());
    }
    QCOMPARE(order,
        QStringList({ "Drucken", "Druckvorschau", "Als PDF speichern", "Kopieren", "Schließen",
            "Der Lösungsweg" }));
    QGuiApplication::clipboard()->clear();
    // A button's letter clicks it as a click would look, a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), Expected());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
}

void TestLoesungswegDialog::copiesPlainText()
{
    TShownDialog shown;
    QVERIFY(shown.active);
    QTest::keyClick(&shown.form, Qt::Key_L, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(shown.Dialog()->findChild<QPushButton*>("Button_Kopieren"), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, Expected());
    // Fractions and roots in their plain form.
    QVERIFY(copied.contains(QStringLiteral("102/107")));
    QVERIFY(copied.contains(QStringLiteral("√642")));
}

void TestLoesungswegDialog::qtDialogsSpeakGerman_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("germanButton");  // a button of Qt's own that the dialog shows
    // The print job's name, from which Qt's "In PDF-Datei drucken" names its
    // file, or the file proposed: a name that every file system takes.
    QTest::addColumn<QString>("name");

    QTest::newRow("print") << "Button_Drucken"
                           << "Lösungsweg drucken"
                           << "Abbrechen"
                           << "Lösungsweg";
    QTest::newRow("preview") << "Button_Vorschau"
                             << "Druckvorschau: Lösungsweg"
                             << "Seite einrichten"
                             << "Lösungsweg";
    QTest::newRow("PDF") << "Button_Pdf"
                         << "Lösungsweg als PDF speichern"
                         << "Abbrechen"
                         << "Lösungsweg.pdf";
}

// Qt's print, preview and file dialogs, opened from the window's shortcut
// alone with no context menu before, are German; leaving them does nothing.
void TestLoesungswegDialog::qtDialogsSpeakGerman()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, germanButton);
    QFETCH(QString, name);
    TShownDialog shown;
    QVERIFY(shown.active);
    QTest::keyClick(&shown.form, Qt::Key_L, Qt::ControlModifier);
    QString shownTitle;
    QStringList buttons;
    QString shownName;
    WithModal(
        [&] { QTest::mouseClick(shown.Dialog()->findChild<QPushButton*>(button), Qt::LeftButton); },
        [&](QWidget* modal) {
            shownTitle = modal->windowTitle();
            buttons = ButtonTexts(modal);
            if (auto* print = qobject_cast<QPrintDialog*>(modal))
                shownName = print->printer()->docName();
            else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal))
                shownName = preview->printer()->docName();
            else if (auto* files = qobject_cast<QFileDialog*>(modal))
                shownName = QFileInfo(files->selectedFiles().value(0)).fileName();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    QCOMPARE(shownTitle, title);
    QVERIFY2(buttons.contains(germanButton), qPrintable(buttons.join(", ")));
    QCOMPARE(shownName, name);
    QVERIFY(shown.DialogShown());
}

// "Als PDF speichern…" through Qt's file dialog: an A4 page whose text
// poppler reads back, the worked example's results and solution among it,
// and whose document information names its title, author and subject (the
// program's name and summary, as CMake gives them). Points typed since the
// last click on OK are not the solution's: neither its title nor its text
// names them.
void TestLoesungswegDialog::savesPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    QVERIFY2(!pdftotext.isEmpty() && !pdfinfo.isEmpty(),
        "poppler-utils must be installed (scripts/setup installs it)");
    QTemporaryDir dir;
    const QString file = dir.filePath("Lösungsweg.pdf");
    TShownDialog shown;
    QVERIFY(shown.active);
    const QString typed = "987654321";
    QVERIFY(shown.Type({ { "FloatEdit_ax", typed }, { "FloatEdit_cz", typed } }));
    QTest::keyClick(&shown.form, Qt::Key_L, Qt::ControlModifier);
    const QString title = QString::fromStdString(ExpectedWeg().titel);
    QCOMPARE(shown.Dialog()->Titel(), title);
    QCOMPARE(shown.Shown().section(u'\n', 0, 0), title);
    WithModal(
        [&] {
            QTest::mouseClick(
                shown.Dialog()->findChild<QPushButton*>("Button_Pdf"), Qt::LeftButton);
        },
        [&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            QVERIFY(files);
            files->selectFile(file);
            QTest::keyClick(files, Qt::Key_Return);
        });

    const QString text = Poppler(pdftotext, { file, "-" });
    const QStringList lines = text.split(u'\n');
    QVERIFY2(!text.contains(typed), qPrintable(text));
    // The result fields with their names and texts.
    for (const QLineEdit* field :
        { shown.form.Edit_rmin, shown.form.Edit_dmin, shown.form.Edit_Flaeche })
        for (const QString& expected : { field->accessibleName(), field->text() })
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
    // The results top to bottom as the window shows them, after g.
    QStringList order;
    for (const QLineEdit* field : { shown.form.Edit_rquadrat, shown.form.Edit_r,
             shown.form.Edit_konst, shown.form.Edit_Zaehler, shown.form.Edit_Nenner,
             shown.form.Edit_rmin, shown.form.Edit_dmin, shown.form.Edit_Flaeche })
        order << field->accessibleName();
    qsizetype at = text.indexOf("\nx = (3 | -4 | 1) + r · (-5 | 9 | 1)\n");
    QVERIFY2(at >= 0, qPrintable(text));
    for (const QString& name : order) {
        const qsizetype next
            = text.indexOf(QRegularExpression("^" + QRegularExpression::escape(name) + "\\s",
                               QRegularExpression::MultilineOption),
                at);
        QVERIFY2(next > at, qPrintable(name + " out of order in:\n" + text));
        at = next;
    }
    // rmin's fraction, numerator over denominator, reads as two lines.
    QVERIFY(lines.contains("102"));
    QVERIFY(lines.contains("107"));

    const QString info = Poppler(pdfinfo, { file });
    const QList<QPair<QString, QString>> entries = {
        { "Title", title },
        { "Author", ABSTAND_NAME_DE },
        { "Creator", ABSTAND_NAME_DE },
        { "Subject", ABSTAND_SUMMARY_DE },
        { "Page size", "595 x 842 pts (A4)" },
    };
    for (const auto& [key, value] : entries)
        QVERIFY2(info.contains(
                     QRegularExpression("^" + key + ": +" + QRegularExpression::escape(value) + "$",
                         QRegularExpression::MultilineOption)),
            qPrintable(key + " is not " + value + " in:\n" + info));
}

QTEST_MAIN(TestLoesungswegDialog)
#include "tst_loesungsweg_dialog.moc"
