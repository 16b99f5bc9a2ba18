#include <QTest>

#include "messagebox_spy.h"
#include "numtext/numtext.h"
#include "shell/shell.h"

Q_DECLARE_METATYPE(TMessageBoxSpy::Dismiss)

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
    void dialogs_data();
    void dialogs();
    void reportErrorPeriod_data();
    void reportErrorPeriod();
    void guardReportsAndGoesOn();
    void initRunTimeReadsRegionalSeparator();
};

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
    QTest::newRow("dot first") << ".hidden"
                               << "";
}

void TestShell::applicationTitle()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(shell::ApplicationTitle(fileName), title);
}

void TestShell::dialogs_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<TMessageBoxSpy::Dismiss>("dismiss");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QMessageBox::Icon>("icon");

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

    TMessageBoxSpy spy(dismiss);
    const QString text = "Punkt A muss ungleich Punkt B sein !";
    error ? shell::ShowErrorDialog(text) : shell::ShowInfo(text);  // returns once dismissed
    QCOMPARE(spy.Shown().size(), 1);
    const TShownBox& box = spy.Shown().first();
    QCOMPARE(box.caption, caption);
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, QStringList { "OK" });
    QVERIFY(box.defaultIsEscape);
}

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
    shell::ReportError(fpu::Exception(message.toStdString()));
    QCOMPARE(spy.Shown().size(), 1);
    QCOMPARE(spy.Shown().first().text, shown);
    QCOMPARE(spy.Shown().first().caption, shell::ApplicationTitle());
    QCOMPARE(spy.Shown().first().icon, QMessageBox::Critical);
    QCOMPARE(spy.Shown().first().buttons, QStringList { "OK" });
}

void TestShell::guardReportsAndGoesOn()
{
    TMessageBoxSpy spy;
    bool reachedAfterFault = false;
    shell::Guarded([&] {
        fpu::Store(1e400L);
        reachedAfterFault = true;
    });
    shell::Guarded([] { throw fpu::EAbort(); });
    shell::Guarded([] { numtext::ParseNumber("abc"); });
    QVERIFY(!reachedAfterFault);
    QCOMPARE(spy.Texts(),
        (QStringList {
            "Überlauf bei Fließkommaoperation.", "'abc' ist kein gültiger Fließkommawert." }));
}

void TestShell::initRunTimeReadsRegionalSeparator()
{
    // CTest runs this test once under German and once under English settings.
    const QByteArray expected = qgetenv("ABSTAND_EXPECTED_SEPARATOR");
    if (expected.isEmpty())
        QSKIP("no regional settings given");
    shell::InitRunTime();
    QCOMPARE(QByteArray::fromStdString(numtext::DecimalSeparator()), expected);
    QCOMPARE(numtext::FormatNumber(0.5), "0" + expected.toStdString() + "5");
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
