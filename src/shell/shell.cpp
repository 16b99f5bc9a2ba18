#include "shell/shell.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include "numtext/numtext.h"

// The embedded pictures live in a static library; the macro must stand
// outside any namespace.
static void InitPictures()
{
    Q_INIT_RESOURCE(resources);
}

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
    const QString point = QLocale::system().decimalPoint();
    numtext::SetDecimalSeparator(point.size() == 1 ? point.toStdString() : ".");
}

void InitApplication(QApplication& app)
{
    InitPictures();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/abstand.png")));
}

namespace {

void ShowMessage(const QString& caption, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::NoButton);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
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

void ReportError(const fpu::Exception& failure)
{
    if (dynamic_cast<const fpu::EAbort*>(&failure))
        return;
    QString text = QString::fromStdString(failure.Message());
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    ShowMessage(ApplicationTitle(), QMessageBox::Critical, text);
}

void ReportUnexpected(const std::exception* failure)
{
    // Nothing of ours throws anything else; a failing allocation might.
    ReportError(fpu::Exception(failure ? failure->what() : "Unbekannter Fehler"));
}

}  // namespace shell
