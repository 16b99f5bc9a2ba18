// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/shell.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

#include "numtext/numtext.h"
#include "shell/picture.h"
#include "worksheet/worksheet.h"

namespace shell {

QString ApplicationTitle(const QString& fileName)
{
    const QString title = QFileInfo(fileName).fileName().section(u'.', 0, 0);
    return title.left(1) + title.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

void InitRunTime()
{
    // QLocale honours LC_ALL, LC_NUMERIC and LANG without a generated locale.
    // Arabic settings (ar_EG, fa_IR, ps_AF) name the momayyez "٫", which no key
    // types and the window's font draws as a gap; the C library uses "." there,
    // and so do we for anything but a comma.
    numtext::SetDecimalSeparator(
        numtext::SeparatorFor(QLocale::system().decimalPoint().toStdString()));
}

// The program speaks German whatever the regional settings, and so shall Qt's
// own texts: the fields' context menu, the boxes' standard buttons, the names
// of actions that a screen reader reads out. Owned by the application, the
// translator lives as long as it. Without the translations installed, Qt
// stays English, and the disk is not searched for them again.
void SpeakGerman()
{
    static QPointer<QTranslator> german;
    static bool missing = false;
    if (german || missing)
        return;
    auto* translator = new QTranslator(qApp);
    if (translator->load(
            QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        german = translator;
        QCoreApplication::installTranslator(translator);
    } else {
        missing = true;
        delete translator;
    }
}

namespace {

// The window needs none of Qt's texts to show itself, so they come in only
// once something shows them: the first context menu (this filter sees its
// request before the widget does, which then builds the menu), the first
// message box (ShowMessage), a screen reader coming on.
class TGermanOnDemand : public QObject, public QAccessible::ActivationObserver {
public:
    explicit TGermanOnDemand(QObject* parent)
        : QObject(parent)
    {
        QAccessible::installActivationObserver(this);
        if (QAccessible::isActive())
            SpeakGerman();
    }
    ~TGermanOnDemand() override { QAccessible::removeActivationObserver(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ContextMenu)
            SpeakGerman();
        return QObject::eventFilter(watched, event);
    }

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            SpeakGerman();
    }
};

}  // namespace

void InitApplication(QApplication& app)
{
    app.setWindowIcon(QIcon(Picture(QStringLiteral(":/icons/abstand.png"))));
    QGuiApplication::setDesktopFileName(QStringLiteral(ABSTAND_APP_ID));
    app.installEventFilter(new TGermanOnDemand(&app));
}

int Run(int& argc, char** argv, const std::function<std::unique_ptr<QWidget>()>& makeWindow)
{
    InitRunTime();
    QApplication app(argc, argv);
    InitApplication(app);
    const std::unique_ptr<QWidget> window = makeWindow();
    window->show();
    return app.exec();
}

namespace {

// The widest line of text the box can show without growing off the screen.
// QMessageBox widens itself up to min(screen - 480, 1000) pixels, and on a
// screen up to 1024 pixels wide up to its whole width, which leaves no room
// for the window frame; a word wider than that it wraps anywhere, growing
// downwards without end. We keep to three quarters of a small screen. Beside
// the text the box needs room for its margins, its icon and the indent:
// measured with no text, the button row counts too, which only errs on the
// safe side.
int LineLimit(const QMessageBox& box, const QFontMetrics& metrics)
{
    // A box without a parent opens on the screen under the pointer.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    const int screenWidth = (screen ? screen : box.screen())->availableGeometry().width();
    const int boxLimit = screenWidth <= 1024 ? screenWidth * 3 / 4 : qMin(screenWidth - 480, 1000);
    const int beside = box.layout() ? box.layout()->totalMinimumSize().width() : 0;
    return qMax(boxLimit - beside - metrics.averageCharWidth(), 0);
}

// The text, shortened in its middle so that the box shows it on a few lines of
// `limit` pixels. A text that begins with a quotation mark quotes what the user
// typed; then the quote alone gives way, down to one line, so that both marks
// and what is said about the quote stay in sight: the box wraps the rest at its
// spaces (unless the rest leaves the quote too little room). Any other text
// keeps three lines when the box can wrap it at its spaces, else one.
QString Elided(const QString& text, const QFontMetrics& metrics, int limit)
{
    if (metrics.horizontalAdvance(text) <= limit)
        return text;
    if (text.startsWith(u'\'') || text.startsWith(u'"')) {
        const qsizetype close = text.lastIndexOf(text.front());
        if (close > 0) {
            const QString open = text.left(1);
            const QString rest = text.mid(close);
            const int room = limit - metrics.horizontalAdvance(open)
                - metrics.horizontalAdvance(rest.section(u' ', 0, 0));
            if (room >= limit / 4)
                return open + metrics.elidedText(text.mid(1, close - 1), Qt::ElideMiddle, room)
                    + rest;
        }
    }
    const QStringList words = text.split(u' ');
    const bool wraps = std::all_of(words.begin(), words.end(),
        [&](const QString& word) { return metrics.horizontalAdvance(word) <= limit; });
    return metrics.elidedText(text, Qt::ElideMiddle, wraps ? 3 * limit : limit);
}

// Messages often carry text the user typed or pasted: it is shown as it is,
// never read as markup.
void ShowMessage(const QString& caption, QMessageBox::Icon icon, const QString& text)
{
    SpeakGerman();
    QMessageBox box(icon, caption, QString(), QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    const auto* label = box.findChild<const QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label ? label->font() : box.font());
    box.setText(Elided(QString::fromStdString(worksheet::EinAbsatz(text.toStdString())), metrics,
        LineLimit(box, metrics)));
    box.exec();
}

}  // namespace

void ShowInfo(const QString& text)
{
    ShowMessage(ApplicationTitle(), QMessageBox::NoIcon, text);
}

void ShowErrorDialog(const QString& text)
{
    ShowMessage(QStringLiteral("Fehler"), QMessageBox::Critical, text);
}

void ShowFailure(const QString& text)
{
    ShowMessage(ApplicationTitle(), QMessageBox::Critical, text);
}

void ReportError(std::exception_ptr failure)
{
    if (const auto meldung = worksheet::Meldung(failure))
        ShowFailure(QString::fromStdString(meldung->text));
}

void ReportError(const fpu::Exception& failure)
{
    if (const auto meldung = worksheet::Meldung(failure))
        ShowFailure(QString::fromStdString(meldung->text));
}

}  // namespace shell
