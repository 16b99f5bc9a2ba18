#include "MathEdit/TFloatEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include "fpu/fpu.h"
#include "shell/shell.h"

namespace {

TFloatEdit::TBeep beepFunction = [] { QApplication::beep(); };

bool IsSign(char32_t c)
{
    return c == U'+' || c == U'-';
}
bool IsDecimalMark(char32_t c)
{
    return c == U',' || c == U'.';
}
bool IsExponentLetter(char32_t c)
{
    return c == U'e' || c == U'E';
}
bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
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

// The text a key press types, as the filter sees it: the control characters
// for Backspace, Enter and Esc, and the regional decimal separator for the
// keypad's decimal key, whatever text the platform sends.
QString TypedText(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Period:
    case Qt::Key_Comma:
        if (event.modifiers() & Qt::KeypadModifier)
            return QString::fromStdString(numtext::DecimalSeparator());
        break;
    default:
        break;
    }
    return event.text();
}

}  // namespace

TFloatEdit::TFloatEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(this, &QLineEdit::textChanged, this, [this] {
        shell::Guarded([this] {
            try {
                Change();
            } catch (...) {
                ReportAfterChange(std::current_exception());
            }
        });
    });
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

// The report opens a modal box. Whoever changed the text, a paste, the
// program or an assistive technology, must not wait inside the change for the
// user to close it, so the report follows once the change has returned.
void TFloatEdit::ReportAfterChange(std::exception_ptr failure)
{
    QMetaObject::invokeMethod(
        this, [failure] { shell::Guarded([&failure] { std::rethrow_exception(failure); }); },
        Qt::QueuedConnection);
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

double TFloatEdit::GuardedValue() noexcept
{
    shell::Guarded([this] { Value(); });
    return FValue;
}

void TFloatEdit::SetValue(double x)
{
    setText(QString::fromStdString(numtext::FormatNumber(x)));
    // A long number would otherwise show scrolled to its end.
    setCursorPosition(0);
}

bool TFloatEdit::ExponentBefore(int p) const
{
    const QString t = text();
    qsizetype q = t.indexOf(u'e');
    if (q < 0)
        q = t.indexOf(u'E');
    return q >= 0 && p > q + 1;  // q + 1: the letter's 1-based position
}

// Whether character c may be typed with the caret at p.
bool TFloatEdit::Accepts(char32_t c, int p) const
{
    const QString t = text();
    const char32_t before = p > 0 ? t[p - 1].unicode() : 0;
    if (c == U'\b' || IsDigit(c))
        return true;
    if (IsSign(c))
        return p == 0 || IsExponentLetter(before);
    if (IsDecimalMark(c))
        return p > 0 && IsDigit(before) && !t.contains(u'.') && !t.contains(u',')
            && !ExponentBefore(p);
    if (IsExponentLetter(c))
        return p > 0 && !t.contains(u'e') && !t.contains(u'E');
    return false;
}

// Types a text one code point after another, each judged by the filter
// against the text the ones before it have left; a refused one beeps. The
// line edit's own editing operations do the typing, so that Undo takes it back.
void TFloatEdit::Type(const QString& typed)
{
    for (const char32_t c : typed.toUcs4()) {
        const int p = hasSelectedText() ? selectionStart() : cursorPosition();
        if (!Accepts(c, p)) {
            beepFunction();
            continue;
        }
        if (isReadOnly())
            continue;
        if (c == U'\b') {
            backspace();
            continue;
        }
        if (IsSign(c)) {
            // The typed sign replaces a sign that follows the caret. With text
            // selected, the selection is replaced as it stands, and a sign just
            // after it goes, so that typing over a selected "1e" of "1e-5"
            // gives "+5". The old sign joins the selection: one edit, one undo.
            const QString t = text();
            const int after = hasSelectedText() ? selectionEnd() : p;
            if (after < t.size() && IsSign(t[after].unicode()))
                setSelection(p, after + 1 - p);
        }
        insert(QString(QChar(char16_t(c))));  // every accepted character is ASCII
    }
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
        const QString typed = TypedText(*event);
        if (typed.isEmpty() && !shortcut && !clipboard) {
            QLineEdit::keyPressEvent(event);  // a function key: nothing to type
            return;
        }
        event->accept();
        // A shortcut's key types a control character, whatever text it carries.
        if (shortcut || clipboard)
            beepFunction();
        else
            Type(typed);
    });
}

// Dead keys, compose sequences and input methods arrive here, not as keys:
// what they commit is typed through the same filter.
void TFloatEdit::inputMethodEvent(QInputMethodEvent* event)
{
    shell::Guarded([this, event] {
        const QString commit = event->commitString();
        if (isReadOnly() || (commit.isEmpty() && event->replacementLength() == 0)) {
            // Composing: the preedit shows at the caret, but is no text yet.
            // The line edit would delete a selection as soon as composing
            // starts, before the filter has seen what is composed; the
            // selection waits aside for the commit instead.
            if (event->preeditString().isEmpty()) {
                FComposedOver = {};
            } else if (hasSelectedText()) {
                FComposedOver = { selectionStart(), int(selectedText().size()) };
                setCursorPosition(selectionStart());
            }
            QLineEdit::inputMethodEvent(event);
            return;
        }
        const bool replacing = event->replacementLength() > 0;
        if (!replacing && FComposedOver.length > 0) {
            const int start = qMin(FComposedOver.start, int(text().size()));
            setSelection(start, qMin(FComposedOver.length, int(text().size()) - start));
        }
        FComposedOver = {};
        if (replacing) {
            // Text around the caret that the commit takes the place of: typed
            // over as if it were selected.
            const int length = int(text().size());
            const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
            const int start = qBound(0, caret + event->replacementStart(), length);
            setSelection(start, qMin(event->replacementLength(), length - start));
            if (commit.isEmpty())
                del();
        }
        Type(commit);
        if (replacing && hasSelectedText())
            deselect();  // nothing of the commit was taken

        // The rest is the next composition. Where the input method puts the
        // caret counts the whole commit, so that is left to the typing.
        QList<QInputMethodEvent::Attribute> attributes;
        for (const QInputMethodEvent::Attribute& attribute : event->attributes())
            if (attribute.type != QInputMethodEvent::Selection)
                attributes << attribute;
        QInputMethodEvent composing(event->preeditString(), attributes);
        QLineEdit::inputMethodEvent(&composing);
        event->accept();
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

// The line edit's own menu. It names the keys of its actions after a tab, but
// the key filter refuses every one of them (Delete, which the field takes,
// shows no key). The caller owns the menu.
QMenu* TFloatEdit::CreateContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        if (tab >= 0)
            action->setText(text.left(tab));
    }
    return menu;
}

void TFloatEdit::contextMenuEvent(QContextMenuEvent* event)
{
    shell::Guarded([this, event] {
        QMenu* menu = CreateContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    });
}
