// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyleHints>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "MathEdit/TFloatEdit.h"
#include "exact/exact.h"
#include "mainwindow/TForm1.h"
#include "messagebox_spy.h"
#include "numtext/numtext.h"
#include "shell/shell.h"
#include "worksheet/worksheet.h"

// A monkey in the window: thousands of random events, drawn from a fixed seed,
// on the real window. After every click of OK the window must show what a
// worksheet of its own, handed the same texts, answers: the fields of g and
// the results, the field it refuses, its message. That answer must agree with
// the texts alone: g as read, the first text that is no double, every result
// near its exact value. After every event each result field's tool tip and
// description must name the exact value of the number a click wrote there,
// and only while the field shows it.
//
// ABSTAND_MONKEY_SEED and ABSTAND_MONKEY_EVENTS choose another seed and
// number of events; the same seed gives the same events, so a failure printed
// with its seed replays. ABSTAND_MONKEY_TRACE=1 prints every event before it
// happens, for a run that crashes.

namespace {

const QString sameAsA = QStringLiteral("Punkt A muss ungleich Punkt B sein !");
const QString overflow = QStringLiteral("Überlauf bei Fließkommaoperation.");

// The input fields in the order the click reads them.
const QStringList inputFields = { "FloatEdit_ax", "FloatEdit_ay", "FloatEdit_az", "FloatEdit_bx",
    "FloatEdit_by", "FloatEdit_bz", "FloatEdit_cx", "FloatEdit_cy", "FloatEdit_cz" };

// The line equation and the results.
const QStringList shownFields = { "Edit_ax", "Edit_ay", "Edit_az", "Edit_ux", "Edit_uy", "Edit_uz",
    "Edit_konst", "Edit_r", "Edit_rquadrat", "Edit_Zaehler", "Edit_Nenner", "Edit_rmin",
    "Edit_dmin", "Edit_Flaeche" };

// The entries of a line edit's context menu, separators left out.
const QStringList menuEntries = { "undo", "redo", "cut", "copy", "paste", "delete", "select all" };

// The result field of each calc::TErgebnisfeld, in its order.
const QStringList resultFields = { "Edit_konst", "Edit_r", "Edit_rquadrat", "Edit_Zaehler",
    "Edit_Nenner", "Edit_rmin", "Edit_dmin", "Edit_Flaeche" };

std::uint32_t EnvNumber(const char* name, std::uint32_t fallback)
{
    bool ok = false;
    const std::uint32_t value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// One thing the monkey does. Events are drawn from the seed alone, never from
// the state of the window, so that a seed always gives the same list.
struct TEvent {
    enum Kind {
        Key,  // key with modifiers (and a text for keys QTest cannot name) to the focus
        Click,  // mouse click at pos in the widget named target
        DoubleClick,
        TripleClick,
        OkByKey,  // OK takes the focus, as by Tab, and key clicks it
        Paste,  // text to the clipboard, then the focused field's menu pastes it
        CtrlV,  // text to the clipboard, then Ctrl+V to the focus
        MenuAction,  // the focused field's context menu, the action named target
        Compose,  // an input method shows text as its composition
        Commit,  // an input method commits text over `replace` characters before the caret
        Retype,  // the field named target selected whole, as by Tab, and text typed over it
        Fill,  // all nine fields retyped, with texts
    } kind;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
    QStringList texts;
    QString target;
    QPoint pos;
    int replace = 0;

    explicit TEvent(Kind kind)
        : kind(kind)
    {
    }
    QString Describe() const;
};

// A text shortened for one line of the event list.
QString Compact(const QString& text)
{
    QString shown = text.size() > 40 ? text.left(24) + QStringLiteral("…") + text.right(8)
            + QStringLiteral(" (%1 chars)").arg(text.size())
                                     : text;
    QString escaped;
    for (const QChar c : shown) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0)
            || c.category() == QChar::Other_Format)
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            escaped += c;
    }
    return u'"' + escaped + u'"';
}

QString TEvent::Describe() const
{
    QString mods;
    if (modifiers & Qt::ControlModifier)
        mods += QStringLiteral("Ctrl+");
    if (modifiers & Qt::ShiftModifier)
        mods += QStringLiteral("Shift+");
    if (modifiers & Qt::KeypadModifier)
        mods += QStringLiteral("Keypad+");
    switch (kind) {
    case Key:
        return QStringLiteral("key %1%2%3")
            .arg(mods, QKeySequence(key).toString(),
                text.isEmpty() ? QString() : u' ' + Compact(text));
    case Click:
        return QStringLiteral("click %1%2 at %3,%4").arg(mods, target).arg(pos.x()).arg(pos.y());
    case DoubleClick:
        return QStringLiteral("double click %1 at %2,%3").arg(target).arg(pos.x()).arg(pos.y());
    case TripleClick:
        return QStringLiteral("triple click %1 at %2,%3").arg(target).arg(pos.x()).arg(pos.y());
    case OkByKey:
        return QStringLiteral("OK by key %1%2").arg(mods, QKeySequence(key).toString());
    case Paste:
        return QStringLiteral("paste %1").arg(Compact(text));
    case CtrlV:
        return QStringLiteral("ctrl+v %1").arg(Compact(text));
    case MenuAction:
        return QStringLiteral("menu %1").arg(target);
    case Compose:
        return QStringLiteral("compose %1").arg(Compact(text));
    case Commit:
        return QStringLiteral("commit %1 over %2").arg(Compact(text)).arg(replace);
    case Retype:
        return QStringLiteral("retype %1 as %2").arg(target, Compact(text));
    case Fill: {
        QStringList shown;
        for (const QString& coordinate : texts)
            shown << Compact(coordinate);
        return QStringLiteral("fill ") + shown.join(u' ');
    }
    }
    return {};
}

// Draws events and texts from a seed; only the generator's own output, which
// the standard fixes, so that every machine draws the same.
class TMonkey {
public:
    TMonkey(std::uint32_t seed, const QString& separator)
        : FRandom(seed)
        , FSeparator(separator)
        , FOther(separator == u"," ? QStringLiteral(".") : QStringLiteral(","))
    {
    }

    int Below(int n) { return int(FRandom() % std::uint32_t(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T> const T& Pick(const QList<T>& list) { return list[Below(list.size())]; }

    TEvent Next(const TForm1& form);

private:
    QString Digits(int count);
    QString Number();
    QString HugeNumber();
    QString Garbage();
    QString Text();
    QString Coordinate();
    QString HugeCoordinate();
    TEvent TypedCharacter();
    TEvent ControlKey();
    TEvent ClickOn(const TForm1& form, const QString& name);
    TEvent ClickElsewhere(const TForm1& form);
    TEvent Fill(const TForm1& form);

    std::mt19937 FRandom;
    QString FSeparator, FOther;
    QList<TEvent> FNext;  // events that follow the one drawn
};

QString TMonkey::Digits(int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + Below(10));
    return digits;
}

// A number as the user might write it: mostly with the regional separator,
// sometimes with the other one, from tiny to beyond the double range.
QString TMonkey::Number()
{
    QString text = Pick(QStringList { "", "", "", "-", "+", " " });
    text += Digits(Below(4) == 0 ? 0 : 1 + Below(Chance(80) ? 4 : 17));
    if (Chance(50))
        text += (Chance(80) ? FSeparator : FOther) + Digits(Below(Chance(80) ? 4 : 18));
    if (Chance(20)) {
        text += Pick(QStringList { "e", "E" }) + Pick(QStringList { "", "-", "+" });
        text += Chance(50) ? Digits(1 + Below(2))
                           : Pick(QStringList { "307", "308", "309", "323", "324", "325", "400",
                               "4932", "4933", "99999" });
    }
    return text;
}

QString TMonkey::HugeNumber()
{
    QString text = Pick(QStringList { "", "-" }) + QChar(u'1' + Below(9))
        + Digits(Chance(90) ? 300 + Below(3000) : 32767);
    if (Chance(40))
        text += FSeparator + Digits(Below(2000));
    if (Chance(40))
        text += QStringLiteral("E-") + QString::number(Below(5000));
    return text;
}

// Anything a clipboard may hold: other scripts, digits of other kinds, control
// characters, marks that change the direction, a surrogate pair, NUL.
QString TMonkey::Garbage()
{
    static const QStringList pieces = { "1", "7", "0", ",", ".", "-", "+", "e", "E", " ", "x", "\t",
        "\n", "\r\n", QString(QChar(0)), "\u00a0", "\u2212", "\u066b", "\u0663", "\uff15", "\u200f",
        "\u202e", "\u2066", "\u00e4", "\u00df", "\u20ac", "\U0001F600", "\U0001D7CF", "\u0301",
        "\"", "'", "<b>", "&amp;", "%1", "\\n" };
    QString text;
    for (int i = Below(12); i >= 0; --i)
        text += Pick(pieces);
    return text;
}

QString TMonkey::Text()
{
    switch (Below(10)) {
    case 0:
        return HugeNumber();
    case 1:
        return Garbage();
    case 2:
        return Pick(QStringList { "1E400", "-1E309", "1" + FSeparator + "8E308",
            "1" + FSeparator + "79769313486232E308", "1" + FSeparator + "7976931348623157E308",
            "-1" + FSeparator + "79769313486231E308", "1E-400", "4" + FSeparator + "9E-324",
            "2" + FSeparator + "4E-324", "1E4933", "1E-5000", "", " ", "+", "-", FSeparator, FOther,
            "e", "1e", "1e+", "-" + FSeparator + "e5", " 5 ", "  -0  ", "0" });
    default:
        return Number();
    }
}

// A coordinate typed whole: a few small values, so that points often
// coincide, and some whose squares or differences leave the double range.
QString TMonkey::Coordinate()
{
    if (Chance(10))
        return Number();
    if (Chance(5))
        return HugeCoordinate();
    return Pick(
        QStringList { "0", "1", "-1", "2", "-3", "1" + FSeparator + "5", "0" + FSeparator + "1" });
}

// Near the ends of the double range, where differences and squares overflow.
QString TMonkey::HugeCoordinate()
{
    return Pick(
        QStringList { "1E308", "-1E308", "1" + FSeparator + "7E308", "-1" + FSeparator + "7E308",
            "1E200", "-1E200", "1" + FSeparator + "5E154", "1E-200", "1E-320" });
}

TEvent TMonkey::TypedCharacter()
{
    // Keys whose character QTest derives from the key.
    static const QList<char> keys = { '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1',
        '5', '9', '-', '+', 'e', 'E', ' ', 'a', 'x', '#' };
    TEvent event { TEvent::Key };
    const int choice = Below(20);
    if (choice < 2) {
        event.key = FSeparator == u"," ? Qt::Key_Comma : Qt::Key_Period;
        event.text = FSeparator;
    } else if (choice < 3) {
        event.key = FOther == u"," ? Qt::Key_Comma : Qt::Key_Period;
        event.text = FOther;
    } else if (choice < 4) {
        // The keypad types digits and, with its decimal key, the separator.
        event.key = Pick(QList<int> { Qt::Key_Period, Qt::Key_Comma, Qt::Key_3, Qt::Key_0 });
        event.modifiers = Qt::KeypadModifier;
        event.text = event.key == Qt::Key_3 ? "3" : event.key == Qt::Key_0 ? "0" : FOther;
    } else if (choice < 5) {
        event.key = Qt::Key_unknown;
        event.text = Pick(QStringList { "\u00e4", "\u00df", "\u20ac", "\u066b", "\u00bd", "^",
            "\u00b4", "\U0001F600", "12", "5e" });
    } else {
        const char c = Pick(keys);
        event.key = c == ' ' ? int(Qt::Key_Space) : int(QChar::toUpper(char32_t(c)));
        event.text = QString(QChar(c));
    }
    return event;
}

TEvent TMonkey::ControlKey()
{
    static const QList<int> keys
        = { Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End,
              Qt::Key_Left, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
              Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert, Qt::Key_F2 };
    static const QList<int> shortcuts
        = { Qt::Key_A, Qt::Key_Z, Qt::Key_Y, Qt::Key_C, Qt::Key_X, Qt::Key_V };
    TEvent event { TEvent::Key };
    if (Chance(20)) {
        event.key = Pick(shortcuts);
        event.modifiers = Qt::ControlModifier;
        if (event.key == Qt::Key_Z && Chance(30))
            event.modifiers |= Qt::ShiftModifier;
    } else {
        event.key = Pick(keys);
        if (Chance(30))
            event.modifiers = Qt::ShiftModifier;
        if (event.key == Qt::Key_Enter)
            event.modifiers |= Qt::KeypadModifier;
    }
    return event;
}

TEvent TMonkey::ClickOn(const TForm1& form, const QString& name)
{
    const QSize size = form.findChild<QWidget*>(name)->size();
    TEvent event { TEvent::Click };
    if (Below(10) == 0 && name != u"Button_OK")
        event.kind = Chance(60) ? TEvent::DoubleClick : TEvent::TripleClick;
    event.target = name;
    event.pos = QPoint(Below(size.width()), Below(size.height()));
    if (event.kind == TEvent::Click && Chance(15))
        event.modifiers = Qt::ShiftModifier;
    return event;
}

// A point of the window outside the close button, where a click hits whatever
// lies there: a label, a frame, a field, OK.
TEvent TMonkey::ClickElsewhere(const TForm1& form)
{
    for (;;) {
        const QPoint point(Below(form.width()), Below(form.height()));
        QWidget* hit = form.childAt(point);
        if (hit == form.BitBtn_Ende || (hit && hit->parentWidget() == form.BitBtn_Ende))
            continue;
        TEvent event { TEvent::Click };
        event.target = hit ? hit->objectName() : form.objectName();
        event.pos = hit ? hit->mapFrom(&form, point) : point;
        if (!event.target.isEmpty())
            return event;
    }
}

// A new problem, typed field by field: at times B as A, at times C as A, at
// times A and B so far apart that u overflows, at times texts the click will
// refuse. Keys type the texts, so that the field's filter leaves out what it
// refuses.
TEvent TMonkey::Fill(const TForm1& form)
{
    TEvent event { TEvent::Fill };
    for (int i = 0; i < 9; ++i)
        event.texts << Coordinate();
    // Often the user clicks OK next.
    if (Chance(50))
        FNext << ClickOn(form, "Button_OK");
    const int kind = Below(20);
    for (int i = 0; i < 3; ++i) {
        if (kind < 5) {
            event.texts[3 + i] = event.texts[i];
        } else if (kind < 8) {
            event.texts[6 + i] = event.texts[i];
        } else if (kind < 10) {
            event.texts[i] = HugeCoordinate();
            event.texts[3 + i]
                = event.texts[i].startsWith(u'-') ? event.texts[i].mid(1) : u'-' + event.texts[i];
        }
    }
    // Or several fields that the click may refuse, the first one to be named.
    if (kind >= 10 && kind < 12)
        for (QString& text : event.texts)
            if (Chance(40))
                text = Pick(QStringList { "1" + FOther + "5", "", "-", "1e", Garbage() });
    return event;
}

TEvent TMonkey::Next(const TForm1& form)
{
    if (!FNext.isEmpty())
        return FNext.takeFirst();
    const int choice = Below(1080);
    if (choice < 380)
        return TypedCharacter();
    if (choice < 550)
        return ControlKey();
    if (choice < 620) {
        TEvent event { TEvent::Key };
        event.key = Chance(70) ? Qt::Key_Tab : Qt::Key_Backtab;
        event.modifiers = event.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        return event;
    }
    if (choice < 740)
        return ClickOn(form, Pick(inputFields));
    if (choice < 760)
        return ClickOn(form, Pick(shownFields));
    if (choice < 810)
        return ClickOn(form, "Button_OK");
    if (choice < 815) {
        TEvent event { TEvent::OkByKey };
        event.key = Chance(50) ? Qt::Key_Return : Qt::Key_Enter;
        event.modifiers = event.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        return event;
    }
    if (choice < 845)
        return ClickElsewhere(form);
    if (choice < 905) {
        TEvent event { Chance(85) ? TEvent::Paste : TEvent::CtrlV };
        event.text = Text();
        return event;
    }
    if (choice < 935) {
        TEvent event { TEvent::MenuAction };
        event.target = Pick(menuEntries);
        return event;
    }
    if (choice < 1000) {
        TEvent event { TEvent::Retype };
        event.target = Pick(inputFields);
        event.text = Coordinate();
        return event;
    }
    if (choice < 1020)
        return Fill(form);
    if (choice < 1050) {
        TEvent event { TEvent::Compose };
        event.text = Pick(QStringList { "^", "\u00b4", "e", "1", "", "\u00ea" });
        return event;
    }
    TEvent event { TEvent::Commit };
    event.text = Pick(
        QStringList { "5", "^", "\u00ea", "\u00b2", "-1,5e-3", "1.5", "", "e9", "\U0001F600" });
    event.replace = Chance(20) ? 1 : 0;
    return event;
}

// The values the window last read, as it keeps them between two clicks: the
// fields of g are shown from them until the click has read the new B.
struct TPoints {
    double a[3], b[3], c[3];
};

// What a click on OK shows of g, and the field it refuses.
struct TLine {
    QHash<QString, QString> shown;
    QString refused;
};

QString Shown(double value)
{
    return QString::fromStdString(numtext::FormatNumber(value));
}

double Difference(double minuend, double subtrahend)
{
    return fpu::Store(fpu::Extended(minuend) - subtrahend);
}

// The click worked out from the nine texts alone: it reads A axis by axis,
// showing it and u = old B - A; then B, with u = B - A; then C. A text that
// does not read as a double ends it there, and so does an overflow of u;
// everything shown before stays.
TLine ExpectedLine(const QStringList& texts, TPoints& points)
{
    TLine line;
    const auto read = [&](int field) {
        try {
            return fpu::Store(numtext::ParseNumber(texts[field].toStdString()));
        } catch (const fpu::Exception&) {
            line.refused = inputFields[field];
            throw;
        }
    };
    const char* const axes[] = { "x", "y", "z" };
    try {
        for (int i = 0; i < 3; ++i) {
            points.a[i] = read(i);
            const double u = Difference(points.b[i], points.a[i]);
            line.shown[QStringLiteral("Edit_a%1").arg(axes[i])] = Shown(points.a[i]);
            line.shown[QStringLiteral("Edit_u%1").arg(axes[i])] = Shown(u);
        }
        for (int i = 0; i < 3; ++i) {
            points.b[i] = read(3 + i);
            line.shown[QStringLiteral("Edit_u%1").arg(axes[i])]
                = Shown(Difference(points.b[i], points.a[i]));
        }
        for (int i = 0; i < 3; ++i)
            points.c[i] = read(6 + i);
    } catch (const fpu::Exception&) {
    }
    return line;
}

// Whether a result shown lies as near its exact value e as the judge lets
// it: the double kept lies within 2^-40 |e| of e, or is e rounded; its 15
// digits, and below the normal doubles half the smallest step, add a little.
// An exact 0 is shown as 0.
bool NearExact(const exact::cpp_rational& shown, const exact::cpp_rational& e)
{
    using exact::cpp_int;
    using exact::cpp_rational;
    if (e == 0)
        return shown == 0;
    const cpp_rational slack
        = abs(e) / cpp_int(cpp_int(1) << 39) + cpp_rational(1, cpp_int(1) << 1074);
    return abs(shown - e) <= slack;
}

// The same for e = faktor * sqrt(radikand), compared squared.
bool NearExact(exact::cpp_rational shown, const exact::TWurzel& e)
{
    using exact::cpp_int;
    using exact::cpp_rational;
    if (e.faktor == 0)
        return shown == 0;
    const cpp_rational square = e.faktor * e.faktor * cpp_rational(e.radikand);
    if (e.faktor < 0)
        shown = -shown;
    const cpp_rational epsilon(1, cpp_int(1) << 39), tiny(1, cpp_int(1) << 1074);
    // (1 - epsilon) |e| - tiny <= shown <= (1 + epsilon) |e| + tiny
    const cpp_rational low = shown + tiny, high = shown - tiny;
    return low >= 0 && low * low >= (1 - epsilon) * (1 - epsilon) * square
        && (high <= 0 || high * high <= (1 + epsilon) * (1 + epsilon) * square);
}

// The results a click wrote that lie farther from the exact values of the
// nine texts than the judge allows. A click writes results only once it has
// read all nine.
QStringList FarFromExact(const QStringList& texts, const worksheet::TAntwort& antwort)
{
    const bool results = std::any_of(antwort.schreiben.begin(), antwort.schreiben.end(),
        [](const worksheet::TAntwort::TSchreiben& schreiben) {
            return resultFields.contains(QString::fromStdString(schreiben.feld));
        });
    if (!results)
        return {};
    exact::TPunkte p;
    exact::TDezimal* const coordinates[]
        = { &p.ax, &p.ay, &p.az, &p.bx, &p.by, &p.bz, &p.cx, &p.cy, &p.cz };
    for (int i = 0; i < 9; ++i)
        *coordinates[i] = exact::ReadExact(texts[i].toStdString());
    const exact::TErgebnisse e = exact::Berechne(p);
    QStringList far;
    for (const worksheet::TAntwort::TSchreiben& schreiben : antwort.schreiben) {
        const QString field = QString::fromStdString(schreiben.feld);
        const int i = int(resultFields.indexOf(field));
        if (i < 0)
            continue;
        const exact::cpp_rational shown = exact::ReadExact(schreiben.text).Wert();
        const exact::cpp_rational* const rational[]
            = { &e.konst, &e.r, &e.rquadrat, &e.Zaehler, &e.Nenner, &e.rmin };
        const bool near = i < 6 ? NearExact(shown, *rational[i])
                                : NearExact(shown, i == 6 ? e.dmin : e.Flaeche);
        if (!near)
            far << QStringLiteral("%1 = %2").arg(field, QString::fromStdString(schreiben.text));
    }
    return far;
}

// A message as the box shows it: too long a text shortened in its middle.
bool ShowsMessage(const QString& shown, const QString& message)
{
    if (shown == message)
        return true;
    const qsizetype gap = shown.indexOf(QStringLiteral("…"));
    return gap > 0 && shown.size() < message.size() && message.startsWith(shown.left(gap))
        && message.endsWith(shown.mid(gap + 1));
}

class TMonkeyRun {
public:
    TMonkeyRun(std::uint32_t seed, int events);
    // The first fault found, or nothing; the list of events done so far.
    QString Run();
    const QStringList& Done() const { return FDone; }
    int Count() const { return FCount; }
    // What the run came across, to see that it reaches every outcome.
    QString Tally() const;

private:
    template <typename T = QLineEdit> T* Field(const QString& name) const
    {
        return FForm.findChild<T*>(name);
    }
    QWidget* Focus();
    QLineEdit* FocusedField();
    void Do(const TEvent& event);
    void Settle();
    void OpenMenuAndClick(QLineEdit* field, const QString& entry);
    void Note(const worksheet::TAntwort& antwort);
    QString CheckClick(const QStringList& shownBefore, qsizetype boxesBefore);
    QString CheckExactLines() const;

    TForm1 FForm;
    TMessageBoxSpy FSpy;
    TMonkey FMonkey;
    int FEvents;
    // The model of the window's worksheet: started as the window starts and
    // handed the same texts at each click.
    worksheet::TArbeitsblatt FModell;
    TPoints FPoints {};
    // Each result field's text as a click last wrote it, with its exact line,
    // and the field's description as the form gives it.
    std::array<QString, 8> FGeschrieben, FZeile, FBeschreibung;
    QStringList FClickTexts;  // the input texts as the last click of OK read them
    int FClicks = 0;
    int FCount = 0;  // events done, the failing one included
    struct {
        int computed = 0, sameAsA = 0, refused = 0, overflow = 0;
        int typingReports = 0, menuActions = 0, reopened = 0;
    } FTally;
    QStringList FDone;
};

TMonkeyRun::TMonkeyRun(std::uint32_t seed, int events)
    : FMonkey(seed, QString::fromStdString(numtext::DecimalSeparator()))
    , FEvents(events)
{
    // The window starts with the worked example, read from its fields.
    for (int i = 0; i < 3; ++i) {
        FPoints.a[i] = Field<TFloatEdit>(inputFields[i])->StoredValue();
        FPoints.b[i] = Field<TFloatEdit>(inputFields[3 + i])->StoredValue();
        FPoints.c[i] = Field<TFloatEdit>(inputFields[6 + i])->StoredValue();
    }
    Note(FModell.Start());
    // Each result field's description ends in its exact line, after the
    // form's own.
    for (int i = 0; i < resultFields.size(); ++i) {
        const QString description = Field(resultFields[i])->accessibleDescription();
        FBeschreibung[i] = description.endsWith(u'\n' + FZeile[i])
            ? description.chopped(FZeile[i].size() + 1)
            : description;
    }
    // Connected after the window's own handler: this runs once the click,
    // message included, is over.
    QObject::connect(FForm.Button_OK, &QPushButton::clicked, &FForm, [this] {
        ++FClicks;
        FClickTexts.clear();
        for (const QString& name : inputFields)
            FClickTexts << Field(name)->text();
    });
}

// Types a text key by key; QTest names the keys of printable ASCII only, the
// rest arrive as their text, as from a key QTest cannot name.
void TypeText(QWidget* widget, const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c < 0x7f)
            QTest::keyClick(widget, char(c));
        else
            QTest::sendKeyEvent(
                QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1), {});
    }
}

// Where a key goes: the window's focus widget, or the window.
QWidget* TMonkeyRun::Focus()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == &FForm)
        return focus;
    return FForm.focusWidget() ? FForm.focusWidget() : &FForm;
}

QLineEdit* TMonkeyRun::FocusedField()
{
    return qobject_cast<QLineEdit*>(Focus());
}

// Lets everything the event started run to its end: a report the field queued
// after a change, a button clicked by a key after its animation, the menus
// deleted once closed. A window the close button closed is opened again. The
// offscreen platform leaves the window inactive once a menu or a message box
// has closed, where a desktop activates it again: so does the monkey.
void TMonkeyRun::Settle()
{
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!FForm.Button_OK->isDown() && !FForm.BitBtn_Ende->isDown(), 5000);
    if (!FForm.isVisible()) {
        FDone << QStringLiteral("  (closed, opened again)");
        ++FTally.reopened;
        FForm.show();
    }
    if (QApplication::activeWindow() != &FForm) {
        FForm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&FForm));
    }
}

// The field's own context menu, and a click on one of its entries: a disabled
// one, or one the menu lacks, is left with Esc.
void TMonkeyRun::OpenMenuAndClick(QLineEdit* field, const QString& entry)
{
    const QPoint centre = field->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, field->mapToGlobal(centre));
    QApplication::sendEvent(field, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return;
    QList<QAction*> actions = menu->actions();
    actions.removeIf([](const QAction* action) { return action->isSeparator(); });
    const qsizetype index = menuEntries.indexOf(entry);
    if (actions.size() == menuEntries.size() && actions[index]->isEnabled()) {
        ++FTally.menuActions;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[index]).center());
    } else {
        QTest::keyClick(menu, Qt::Key_Escape);
    }
    if (QApplication::activePopupWidget() == menu)
        menu->close();
}

void TMonkeyRun::Do(const TEvent& event)
{
    switch (event.kind) {
    case TEvent::Key:
        if (event.text.isEmpty())
            QTest::keyClick(Focus(), Qt::Key(event.key), event.modifiers);
        else if (event.key == Qt::Key_unknown || event.text.size() > 1)
            QTest::sendKeyEvent(
                QTest::Click, Focus(), Qt::Key(event.key), event.text, event.modifiers);
        else
            QTest::keyClick(Focus(), event.text[0].toLatin1(), event.modifiers);
        break;
    case TEvent::Click:
    case TEvent::DoubleClick:
    case TEvent::TripleClick: {
        auto* target = event.target == FForm.objectName() ? &FForm : Field<QWidget>(event.target);
        if (event.kind == TEvent::Click) {
            QTest::mouseClick(target, Qt::LeftButton, event.modifiers, event.pos);
        } else {
            QTest::mouseDClick(target, Qt::LeftButton, {}, event.pos);
            if (event.kind == TEvent::TripleClick)
                QTest::mouseClick(target, Qt::LeftButton, {}, event.pos);
        }
        break;
    }
    case TEvent::OkByKey:
        FForm.Button_OK->setFocus(Qt::TabFocusReason);
        QTest::keyClick(FForm.Button_OK, Qt::Key(event.key), event.modifiers);
        break;
    case TEvent::Paste:
    case TEvent::CtrlV:
        QGuiApplication::clipboard()->setText(event.text);
        if (event.kind == TEvent::CtrlV)
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        else if (QLineEdit* field = FocusedField())
            OpenMenuAndClick(field, QStringLiteral("paste"));
        break;
    case TEvent::MenuAction:
        if (QLineEdit* field = FocusedField())
            OpenMenuAndClick(field, event.target);
        break;
    case TEvent::Compose:
        // An input method only talks to the field that has the focus.
        if (QLineEdit* field = FocusedField()) {
            QInputMethodEvent composing(event.text,
                { { QInputMethodEvent::Cursor, int(event.text.size()), 1, QVariant() } });
            QApplication::sendEvent(field, &composing);
        }
        break;
    case TEvent::Commit:
        if (QLineEdit* field = FocusedField()) {
            QInputMethodEvent commit;
            commit.setCommitString(event.text, -event.replace, event.replace);
            QApplication::sendEvent(field, &commit);
        }
        break;
    case TEvent::Retype: {
        QLineEdit* field = Field(event.target);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        TypeText(field, event.text);
        break;
    }
    case TEvent::Fill:
        for (int i = 0; i < 9; ++i) {
            QLineEdit* field = Field(inputFields[i]);
            field->setFocus(Qt::TabFocusReason);
            field->selectAll();
            TypeText(field, event.texts[i]);
        }
        break;
    }
}

// The result fields a start or a click wrote, with their exact lines.
void TMonkeyRun::Note(const worksheet::TAntwort& antwort)
{
    for (const worksheet::TAntwort::TSchreiben& schreiben : antwort.schreiben) {
        const qsizetype i = resultFields.indexOf(QString::fromStdString(schreiben.feld));
        if (i >= 0) {
            FGeschrieben[i] = QString::fromStdString(schreiben.text);
            FZeile[i] = QString::fromStdString(schreiben.exakt);
        }
    }
}

// After a click of OK the window shows what the model's worksheet answers
// for the same texts: the fields of g and the results it writes, the others
// as before the click; the refused field focused with its text selected; the
// message in its box. The answer itself is checked against the texts alone:
// g, the refused field, and each result near its exact value.
QString TMonkeyRun::CheckClick(const QStringList& shownBefore, qsizetype boxesBefore)
{
    std::array<std::string, 9> texts;
    std::array<std::string_view, 9> views;
    for (std::size_t i = 0; i < texts.size(); ++i)
        views[i] = texts[i] = FClickTexts[int(i)].toStdString();
    const worksheet::TAntwort antwort = FModell.OK(views);
    Note(antwort);
    using TArt = worksheet::TMeldung::TArt;
    const QString fokus = QString::fromStdString(antwort.fokus);
    const std::optional<worksheet::TMeldung>& meldung = antwort.meldung;
    if (!fokus.isEmpty())
        ++FTally.refused;
    else if (!meldung)
        ++FTally.computed;
    else if (meldung->art == TArt::Info)
        ++FTally.sameAsA;
    else
        ++FTally.overflow;

    QStringList faults;
    QHash<QString, QString> written;
    for (const worksheet::TAntwort::TSchreiben& schreiben : antwort.schreiben)
        written[QString::fromStdString(schreiben.feld)] = QString::fromStdString(schreiben.text);
    const TLine line = ExpectedLine(FClickTexts, FPoints);
    for (const QString& name : shownFields.mid(0, 6))
        if (written.contains(name) != line.shown.contains(name)
            || written.value(name) != line.shown.value(name))
            faults << QStringLiteral("the worksheet shows %1 as %2, not %3")
                          .arg(name, Compact(written.value(name, "nothing")),
                              Compact(line.shown.value(name, "nothing")));
    if (fokus != line.refused)
        faults << QStringLiteral("the worksheet refuses %1, not %2").arg(fokus, line.refused);
    if (!fokus.isEmpty() && (!meldung || meldung->art != TArt::Fehler))
        faults << QStringLiteral("the worksheet refuses %1 without an error").arg(fokus);
    // Nine numbers fail only beyond the double range; the one information
    // is that A and B coincide.
    if (fokus.isEmpty() && meldung
        && QString::fromStdString(meldung->text)
            != (meldung->art == TArt::Info ? sameAsA : overflow))
        faults << QStringLiteral("the worksheet says %1")
                      .arg(Compact(QString::fromStdString(meldung->text)));
    if (const QStringList far = FarFromExact(FClickTexts, antwort); !far.isEmpty())
        faults << QStringLiteral("far from their exact values: ") + far.join(u", ");

    for (int i = 0; i < shownFields.size(); ++i) {
        const QString want = written.value(shownFields[i], shownBefore[i]);
        const QString shown = Field(shownFields[i])->text();
        if (shown != want)
            faults << QStringLiteral("%1 shows %2, not %3")
                          .arg(shownFields[i], Compact(shown), Compact(want));
    }
    const QList<TShownBox> boxes = FSpy.Shown().mid(boxesBefore);
    const QString message = meldung ? QString::fromStdString(meldung->text) : QString();
    if (boxes.size() != (meldung ? 1 : 0)) {
        QStringList shown;
        for (const TShownBox& box : boxes)
            shown << Compact(box.text);
        faults << QStringLiteral("messages [%1], not [%2]").arg(shown.join(u", "), message);
    } else if (meldung) {
        const TShownBox& box = boxes.front();
        if (!ShowsMessage(box.text, message))
            faults << QStringLiteral("message %1, not %2").arg(Compact(box.text), Compact(message));
        const QMessageBox::Icon icon
            = meldung->art == TArt::Info ? QMessageBox::NoIcon : QMessageBox::Critical;
        if (box.caption != shell::ApplicationTitle() || box.icon != icon)
            faults << QStringLiteral("message box %1 with icon %2")
                          .arg(box.caption)
                          .arg(int(box.icon));
    }
    if (!fokus.isEmpty()) {
        auto* refused = Field(fokus);
        if (FForm.focusWidget() != refused || refused->selectedText() != refused->text())
            faults << QStringLiteral("%1 refused, but %2 has the focus with %3 selected")
                          .arg(fokus,
                              FForm.focusWidget() ? FForm.focusWidget()->objectName() : "nothing",
                              Compact(refused->selectedText()));
    }
    return faults.join(QStringLiteral("; "));
}

// Every result field's tool tip and description end in the exact line of
// the number a click wrote there, while the field shows that number; once
// the user has typed another, neither names an exact value. The tool tip
// begins with the text where that is too wide for the field.
QString TMonkeyRun::CheckExactLines() const
{
    QStringList faults;
    for (int i = 0; i < resultFields.size(); ++i) {
        const QLineEdit* field = Field(resultFields[i]);
        const QString text = field->text();
        const QString exact = text == FGeschrieben[i] ? FZeile[i] : QString();
        const QString tip = field->toolTip();
        const bool tipRight = exact.isEmpty() ? tip.isEmpty() || tip == text
                                              : tip == exact || tip == text + u'\n' + exact;
        if (!tipRight)
            faults << QStringLiteral("%1 shows %2 with the tool tip %3")
                          .arg(resultFields[i], Compact(text), Compact(tip));
        const QString description
            = exact.isEmpty() ? FBeschreibung[i] : FBeschreibung[i] + u'\n' + exact;
        if (field->accessibleDescription() != description)
            faults << QStringLiteral("%1 shows %2 with the description %3")
                          .arg(resultFields[i], Compact(text),
                              Compact(field->accessibleDescription()));
    }
    return faults.join(QStringLiteral("; "));
}

QString TMonkeyRun::Tally() const
{
    return QStringLiteral("%1 events; OK: %2 computed, %3 with A = B, %4 refused a field, %5 "
                          "overflowed; %6 overflow reports while typing, %7 menu actions, "
                          "%8 times opened again")
        .arg(FCount)
        .arg(FTally.computed)
        .arg(FTally.sameAsA)
        .arg(FTally.refused)
        .arg(FTally.overflow)
        .arg(FTally.typingReports)
        .arg(FTally.menuActions)
        .arg(FTally.reopened);
}

QString TMonkeyRun::Run()
{
    FForm.show();
    if (!QTest::qWaitForWindowActive(&FForm))
        return QStringLiteral("the window never became active");
    if (const QString fault = CheckExactLines(); !fault.isEmpty())
        return QStringLiteral("at the start: ") + fault;
    const bool trace = qEnvironmentVariableIntValue("ABSTAND_MONKEY_TRACE") != 0;
    for (int n = 0; n < FEvents; ++n) {
        const TEvent event = FMonkey.Next(FForm);
        FCount = n + 1;
        FDone << QStringLiteral("%1 %2").arg(n, 5).arg(event.Describe());
        if (trace)  // straight to stderr, not lost in a crash
            std::fprintf(stderr, "%s\n", qPrintable(FDone.back()));

        QStringList shownBefore;
        for (const QString& name : shownFields)
            shownBefore << Field(name)->text();
        const qsizetype boxesBefore = FSpy.Shown().size();
        const int clicksBefore = FClicks;
        Do(event);
        Settle();
        if (QTest::currentTestFailed())
            return QStringLiteral("the window did not settle");
        // A closed context menu deletes itself.
        if (!FForm.findChildren<QMenu*>().isEmpty())
            return QStringLiteral("a closed menu stays");

        if (FClicks > clicksBefore + 1)
            return QStringLiteral("OK clicked %1 times at once").arg(FClicks - clicksBefore);
        if (FClicks > clicksBefore) {
            FDone.back() += QStringLiteral("  -> OK with ")
                + FClickTexts.join(u' ').left(120).replace(u'\n', u' ');
            const QString fault = CheckClick(shownBefore, boxesBefore);
            if (!fault.isEmpty())
                return fault;
        } else {
            // A change of a field reports only a value beyond the range.
            for (const TShownBox& box : FSpy.Shown().mid(boxesBefore)) {
                ++FTally.typingReports;
                if (box.text != overflow || box.icon != QMessageBox::Critical)
                    return QStringLiteral("message %1 without OK").arg(Compact(box.text));
            }
        }
        if (const QString fault = CheckExactLines(); !fault.isEmpty())
            return fault;
    }
    return {};
}

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomEvents();
};

// The offscreen platform warns of every popup and box it cannot raise or let
// grab the keyboard, and QTest of every key no widget took, as a window
// ignores most of the monkey's: warnings by the thousand that say nothing.
QtMessageHandler qtHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("This plugin does not support"))
            || message == QLatin1String("Keyboard event not accepted by receiving widget")))
        return;
    qtHandler(type, context, message);
}

void TestMonkey::initTestCase()
{
    qtHandler = qInstallMessageHandler(QuietHandler);
    shell::InitRunTime();
    const QString expected = qEnvironmentVariable("ABSTAND_EXPECTED_SEPARATOR");
    if (!expected.isEmpty())
        QCOMPARE(QString::fromStdString(numtext::DecimalSeparator()), expected);
    TFloatEdit::SetBeep([] {});
    // Clicks become a triple click only within one event: otherwise whether
    // two of the monkey's clicks made one would depend on the speed of the
    // machine, and a replay would go another way.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    // The close button may be hit by a key; the monkey then opens the window
    // again rather than ending the run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestMonkey::randomEvents()
{
    // Each separator its own seed, so that the two runs differ in more than
    // the separator.
    const bool comma = numtext::DecimalSeparator() == ",";
    const std::uint32_t seed = EnvNumber("ABSTAND_MONKEY_SEED", comma ? 20261215 : 20261216);
    const int events = int(EnvNumber("ABSTAND_MONKEY_EVENTS", 3000));
    TMonkeyRun run(seed, events);
    const QString fault = run.Run();
    qInfo().noquote() << run.Tally();
    if (!fault.isEmpty()) {
        // One message, as Qt Test drops a test's messages beyond the two
        // thousandth; the list joined in after every arg(), so that no "%1"
        // of a pasted text is taken for a placeholder.
        qInfo().noquote() << QStringLiteral("Events of seed %1 under the separator \"%2\":\n")
                                 .arg(seed)
                                 .arg(QString::fromStdString(numtext::DecimalSeparator()))
                + run.Done().join(u'\n')
                + QStringLiteral("\nReplay: ABSTAND_MONKEY_SEED=%1 ABSTAND_MONKEY_EVENTS=%2")
                      .arg(seed)
                      .arg(run.Count());
        QFAIL(qPrintable(fault));
    }
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
