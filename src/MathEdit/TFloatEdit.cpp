#include "MathEdit/TFloatEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include "fpu/fpu.h"
#include "shell/shell.h"

namespace {

TFloatEdit::TBeep beepFunction = [] { QApplication::beep(); };

bool IsSign(QChar c)
{
    return c == u'+' || c == u'-';
}
bool IsDecimalMark(QChar c)
{
    return c == u',' || c == u'.';
}
bool IsExponentLetter(QChar c)
{
    return c == u'e' || c == u'E';
}
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Keys that move the caret or edit without typing a character; they are the
// line edit's own business.
bool IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Menu:
        return true;
    default:
        return false;
    }
}

// The character a key press types, as the filter sees it: the control
// characters for Backspace, Enter and Esc, whatever text the platform sends.
QChar TypedCharacter(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
        return u'\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'\r';
    case Qt::Key_Escape:
        return QChar(0x1b);
    default:
        return event.text().size() == 1 ? event.text().front() : QChar();
    }
}

}  // namespace

TFloatEdit::TFloatEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { shell::Guarded([this] { Change(); }); });
    // The text of a new field is empty, which is not a number.
    if (TextToValue().position != 0) {
        FValue = 0;
        setText(QStringLiteral("0"));
    }
}

void TFloatEdit::SetBeep(TBeep beep)
{
    beepFunction = beep;
}

TFloatEdit::TTextValue TFloatEdit::TextToValue() const
{
    QString pointed = text();
    pointed.replace(u',', u'.');
    const numtext::DotParse parsed = numtext::ParseNumberDot(pointed.toStdString());
    return { fpu::Store(parsed.value), parsed.position };
}

void TFloatEdit::Change()
{
    const TTextValue result = TextToValue();
    if (result.position == 0)
        FValue = result.value;
}

double TFloatEdit::Value()
{
    const TTextValue result = TextToValue();
    if (result.position == 0) {
        FValue = result.value;
    } else {
        // The field never runs inside a form designer, so this is always shown.
        shell::ShowErrorDialog(
            u'"' + text() + u'"' + QStringLiteral(" stellt keine gültige Fließkommazahl dar."));
        setFocus();
    }
    return FValue;
}

void TFloatEdit::SetValue(double x)
{
    setText(QString::fromStdString(numtext::FormatNumber(x)));
}

bool TFloatEdit::ExponentBefore(int p) const
{
    const QString t = text();
    qsizetype q = t.indexOf(u'e');
    if (q < 0)
        q = t.indexOf(u'E');
    return q >= 0 && p > q + 1;  // q + 1: the letter's 1-based position
}

// Whether character c may be typed with the caret at p. An accepted sign
// replaces a sign that follows the caret.
bool TFloatEdit::Accepts(QChar c, int p)
{
    const QString t = text();
    const QChar before = p > 0 ? t[p - 1] : QChar();
    if (c == u'\b' || IsDigit(c))
        return true;
    if (IsSign(c)) {
        if (p != 0 && !IsExponentLetter(before))
            return false;
        // The typed sign replaces a sign that follows the caret. With text
        // selected, the selection is replaced as it stands, and a sign just
        // after it goes, so that typing over a selected "-4" gives "-".
        const int after = hasSelectedText() ? selectionEnd() : p;
        if (after < t.size() && IsSign(t[after])) {
            const int start = p, length = after - p;
            setText(QString(t).remove(after, 1));
            if (length > 0)
                setSelection(start, length);
            else
                setCursorPosition(start);
        }
        return true;
    }
    if (IsDecimalMark(c))
        return p > 0 && IsDigit(before) && !t.contains(u'.') && !t.contains(u',')
            && !ExponentBefore(p);
    if (IsExponentLetter(c))
        return p > 0 && !t.contains(u'e') && !t.contains(u'E');
    return false;
}

void TFloatEdit::keyPressEvent(QKeyEvent* event)
{
    shell::Guarded([this, event] {
        const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        const bool clipboard = event->matches(QKeySequence::Copy)
            || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)
            || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
            || event->matches(QKeySequence::SelectAll);
        if (!clipboard && IsNavigationKey(event->key())) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const QChar c = TypedCharacter(*event);
        if (c.isNull() && !shortcut && !clipboard) {
            QLineEdit::keyPressEvent(event);  // a function key: nothing to type
            return;
        }
        const int p = hasSelectedText() ? selectionStart() : cursorPosition();
        // A shortcut's key types a control character, whatever text it carries.
        if (shortcut || clipboard || !Accepts(c, p)) {
            event->accept();
            beepFunction();
            return;
        }
        QLineEdit::keyPressEvent(event);
    });
}

void TFloatEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Entered by Tab, a shortcut or at start-up: the next character replaces
    // the whole text. A click places the caret, and returning from a message
    // box or a context menu leaves the text as it was.
    const Qt::FocusReason reason = event->reason();
    const bool returning = reason == Qt::PopupFocusReason
        || (reason == Qt::ActiveWindowFocusReason && FFocusedBefore);
    if (reason != Qt::MouseFocusReason && !returning)
        selectAll();
    FFocusedBefore = true;
}
