// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MathEdit/TFloatEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include "numtext/keyfilter.h"
#include "numtext/numtext.h"
#include "shell/shell.h"

namespace {

TFloatEdit::TBeep beepFunction = [] { QApplication::beep(); };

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
    if (numtext::ReadField(text().toStdString()).position != 0) {
        FValue = 0;
        setText(QStringLiteral("0"));
    }
}

void TFloatEdit::SetBeep(TBeep beep)
{
    beepFunction = beep;
}

void TFloatEdit::Change()
{
    const numtext::FieldValue result = numtext::ReadField(text().toStdString());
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
    const numtext::FieldValue result = numtext::ReadField(text().toStdString());
    if (result.position == 0) {
        FValue = result.value;
    } else {
        shell::ShowErrorDialog(
            QString::fromStdString(numtext::NotANumberMessage(text().toStdString())));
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

// Types a text one code point after another, each judged by the filter
// against the text the ones before it have left; a refused one beeps. The
// line edit's own editing operations do the typing, so that Undo takes it back.
void TFloatEdit::Type(const QString& typed)
{
    for (const char32_t c : typed.toUcs4()) {
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int end = hasSelectedText() ? selectionEnd() : start;
        const numtext::KeyEdit edit = numtext::FilterKey(text().toStdU16String(), start, end, c);
        if (!edit.accepted) {
            beepFunction();
        } else if (isReadOnly()) {
            continue;
        } else if (edit.backspace) {
            backspace();
        } else {
            // A sign that the typed one replaces joins the selection: one
            // edit, one undo.
            if (edit.length > 0)
                setSelection(edit.start, edit.length);
            insert(QString(QChar(edit.inserted)));
        }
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
