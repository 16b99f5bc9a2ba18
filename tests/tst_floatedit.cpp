#include <QTest>

#include <QClipboard>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <cmath>
#include <limits>

#include "MathEdit/TFloatEdit.h"
#include "messagebox_spy.h"
#include "shell/shell.h"

namespace {

int beeps = 0;

// Types one key the way the keyboard would: a character, or a key with
// modifiers.
struct TKeyStroke {
    QString character;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

TKeyStroke Char(const char* c)
{
    return { QString::fromUtf8(c) };
}
TKeyStroke Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return { {}, key, modifiers };
}

void Type(QWidget* widget, const TKeyStroke& stroke)
{
    if (stroke.character.size() == 1 && stroke.character[0].unicode() >= 0x20
        && stroke.character[0].unicode() < 0x7f)
        QTest::keyClicks(widget, stroke.character);
    else if (!stroke.character.isEmpty())  // keys QTest cannot name
        QTest::sendKeyEvent(
            QTest::Click, widget, Qt::Key_unknown, stroke.character, Qt::NoModifier);
    else
        QTest::keyClick(widget, stroke.key, stroke.modifiers);
}

// The value a text stands for, as the field reads it: NaN when it is none,
// infinite when it lies beyond the double range.
double ValueOf(QString text)
{
    text.replace(u',', u'.');
    try {
        const numtext::DotParse parsed = numtext::ParseNumberDot(text.toStdString());
        return parsed.position == 0 ? double(parsed.value) : std::nan("");
    } catch (const fpu::EOverflow&) {
        return std::numeric_limits<double>::infinity();
    }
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
    void tabSelectsAllThenTypingReplaces_data();
    void tabSelectsAllThenTypingReplaces();
    void clickPlacesCaret();
    void pastedTextKeepsValue();
    void valueRead_data();
    void valueRead();
    void valueWrite_data();
    void valueWrite();
    void overflowWhileTyping();
    void randomTypingKeepsValueInStep();
};

void TestFloatEdit::newFieldShowsZero()
{
    TFloatEdit edit;
    QCOMPARE(edit.text(), "0");
    QCOMPARE(edit.StoredValue(), 0.0);
}

void TestFloatEdit::keyFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");  // characters selected from the caret on
    QTest::addColumn<TKeyStroke>("stroke");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("beep");

    // Signs
    QTest::newRow("sign at start") << "5" << 0 << 0 << Char("-") << "-5" << false;
    QTest::newRow("sign replaces sign") << "-5" << 0 << 0 << Char("+") << "+5" << false;
    QTest::newRow("sign replaces selected text") << "-5" << 0 << 2 << Char("+") << "+" << false;
    QTest::newRow("sign replaces selected sign") << "-5" << 0 << 1 << Char("+") << "+5" << false;
    QTest::newRow("sign replaces sign after selection")
        << "1e-5" << 0 << 2 << Char("+") << "+5" << false;
    QTest::newRow("sign after digit") << "5" << 1 << 0 << Char("-") << "5" << true;
    QTest::newRow("sign after exponent") << "1e5" << 2 << 0 << Char("-") << "1e-5" << false;
    QTest::newRow("sign replaces exponent sign")
        << "1E+5" << 2 << 0 << Char("-") << "1E-5" << false;
    QTest::newRow("sign at end of exponent") << "1e5" << 3 << 0 << Char("-") << "1e5" << true;
    QTest::newRow("sign into empty field") << "" << 0 << 0 << Char("+") << "+" << false;
    // Decimal marks
    QTest::newRow("mark at start") << "5" << 0 << 0 << Char(",") << "5" << true;
    QTest::newRow("mark after sign") << "-5" << 1 << 0 << Char(",") << "-5" << true;
    QTest::newRow("mark after exponent letter") << "1e" << 2 << 0 << Char(",") << "1e" << true;
    QTest::newRow("mark after exponent digit") << "1e5" << 3 << 0 << Char(".") << "1e5" << true;
    QTest::newRow("second mark") << "1,5" << 3 << 0 << Char(",") << "1,5" << true;
    QTest::newRow("point after comma") << "1,5" << 3 << 0 << Char(".") << "1,5" << true;
    QTest::newRow("mark before exponent") << "1e5" << 1 << 0 << Char(",") << "1,e5" << false;
    QTest::newRow("point after digit") << "12" << 2 << 0 << Char(".") << "12." << false;
    QTest::newRow("mark with all selected") << "3" << 0 << 1 << Char(",") << "3" << true;
    // Exponent letters
    QTest::newRow("exponent at start") << "5" << 0 << 0 << Char("e") << "5" << true;
    QTest::newRow("second exponent") << "1e5" << 3 << 0 << Char("E") << "1e5" << true;
    QTest::newRow("exponent after digit") << "15" << 2 << 0 << Char("E") << "15E" << false;
    QTest::newRow("exponent after sign") << "-" << 1 << 0 << Char("e") << "-e" << false;
    // Digits and editing keys
    QTest::newRow("digit replaces selection") << "3" << 0 << 1 << Char("7") << "7" << false;
    QTest::newRow("backspace") << "123" << 2 << 0 << Key(Qt::Key_Backspace) << "13" << false;
    QTest::newRow("delete") << "123" << 1 << 0 << Key(Qt::Key_Delete) << "13" << false;
    QTest::newRow("arrow") << "123" << 1 << 0 << Key(Qt::Key_Left) << "123" << false;
    // Everything else
    QTest::newRow("letter") << "12" << 2 << 0 << Char("x") << "12" << true;
    QTest::newRow("space") << "12" << 2 << 0 << Char(" ") << "12" << true;
    QTest::newRow("umlaut") << "12" << 2 << 0 << Char("ä") << "12" << true;
    QTest::newRow("enter") << "12" << 2 << 0 << Key(Qt::Key_Return) << "12" << true;
    QTest::newRow("escape") << "12" << 2 << 0 << Key(Qt::Key_Escape) << "12" << true;
    QTest::newRow("ctrl+c") << "12" << 0 << 2 << Key(Qt::Key_C, Qt::ControlModifier) << "12"
                            << true;
    QTest::newRow("ctrl+x") << "12" << 0 << 2 << Key(Qt::Key_X, Qt::ControlModifier) << "12"
                            << true;
    QTest::newRow("ctrl+v") << "12" << 2 << 0 << Key(Qt::Key_V, Qt::ControlModifier) << "12"
                            << true;
    QTest::newRow("ctrl+z") << "12" << 2 << 0 << Key(Qt::Key_Z, Qt::ControlModifier) << "12"
                            << true;
    QTest::newRow("shift+delete cuts")
        << "12" << 0 << 2 << Key(Qt::Key_Delete, Qt::ShiftModifier) << "12" << true;
    QTest::newRow("shift+insert pastes")
        << "12" << 2 << 0 << Key(Qt::Key_Insert, Qt::ShiftModifier) << "12" << true;
    QTest::newRow("control character") << "12" << 2 << 0 << Char("\x16") << "12" << true;
}

void TestFloatEdit::keyFilter()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(TKeyStroke, stroke);
    QFETCH(QString, expected);
    QFETCH(bool, beep);

    QApplication::clipboard()->setText("99");
    TFloatEdit edit;
    edit.setText(text);
    if (selected > 0)
        edit.setSelection(caret, selected);  // the cursor sits at its end
    else
        edit.setCursorPosition(caret);
    Type(&edit, stroke);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(beeps, beep ? 1 : 0);
    QCOMPARE(QApplication::clipboard()->text(), "99");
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
}

void TestFloatEdit::overflowWhileTyping()
{
    TFloatEdit edit;
    edit.setText("1e30");
    edit.setCursorPosition(4);
    TMessageBoxSpy spy;
    QTest::keyClick(&edit, Qt::Key_0);  // 1e300: still a double
    QTest::keyClick(&edit, Qt::Key_0);  // 1e3000: beyond the double range
    QCOMPARE(spy.Texts(), QStringList { "Überlauf bei Fließkommaoperation." });
    QCOMPARE(spy.Shown().first().caption, shell::ApplicationTitle());
    QCOMPARE(edit.text(), "1e3000");
    QCOMPARE(edit.StoredValue(), 1e300);
    QCOMPARE(beeps, 0);
}

void TestFloatEdit::randomTypingKeepsValueInStep()
{
    const QList<TKeyStroke> strokes = { Char("0"), Char("1"), Char("5"), Char("9"), Char("-"),
        Char("+"), Char(","), Char("."), Char("e"), Char("E"), Char("x"), Char(" "),
        Key(Qt::Key_Backspace), Key(Qt::Key_Delete), Key(Qt::Key_Left), Key(Qt::Key_Right),
        Key(Qt::Key_Home), Key(Qt::Key_End), Key(Qt::Key_Left, Qt::ShiftModifier),
        Key(Qt::Key_End, Qt::ShiftModifier), Key(Qt::Key_A, Qt::ControlModifier),
        Key(Qt::Key_Return) };
    QRandomGenerator random(20261215);
    TMessageBoxSpy spy;  // overflows are reported and dismissed
    TFloatEdit edit;
    for (int i = 0; i < 4000; ++i) {
        const TKeyStroke& stroke = strokes[random.bounded(int(strokes.size()))];
        const double before = edit.StoredValue();
        Type(&edit, stroke);
        const double expected = ValueOf(edit.text());
        if (std::isnan(expected))
            QCOMPARE(edit.StoredValue(), before);
        else if (!std::isinf(expected))
            QVERIFY2(edit.StoredValue() == expected,
                qPrintable(QString("after %1 keys: %2").arg(i).arg(edit.text())));
    }
}

QTEST_MAIN(TestFloatEdit)
#include "tst_floatedit.moc"
