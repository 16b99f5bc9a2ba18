// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>

#include <QLineEdit>

class QMenu;

// A single-line field for one floating-point number. Its key filter refuses,
// with a beep, every character that cannot belong to a number at the caret's
// place, whether it comes from a key or from an input method, and it keeps
// FValue, the value of the last valid text. Both "," and "." are decimal marks
// here, whatever the regional settings. Text pasted or set by the program is
// not filtered.
class TFloatEdit : public QLineEdit {
    Q_OBJECT
    // A layout stores the field's text, never its value. Qt's property system
    // cannot pass an exception on, so reading the property reports its faults.
    Q_PROPERTY(double Value READ GuardedValue WRITE SetValue STORED false)

public:
    explicit TFloatEdit(QWidget* parent = nullptr);

    // The value of the text. For a text that is not a number: FValue, after an
    // error dialog that names the text, and the field takes the focus.
    // A number beyond the double range raises fpu::EOverflow.
    double Value();
    // Value(), with a fault reported here through shell::ReportError; the
    // result is then FValue.
    double GuardedValue() noexcept;
    // Shows x formatted from its first character; the change notification then
    // takes it as FValue (unless it is infinite or not a number, which have no
    // value as text).
    void SetValue(double x);

    // The value of the last valid text, without reading the text again.
    double StoredValue() const { return FValue; }

    // How a refused character is made audible; tests count the calls.
    using TBeep = void (*)();
    static void SetBeep(TBeep beep);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Change();
    void ReportAfterChange(std::exception_ptr failure);
    void Type(const QString& typed);
    QMenu* CreateContextMenu();

    double FValue = 0;
    bool FFocusedBefore = false;
    // The selection that a composition in progress will type over.
    struct TRange {
        int start = 0;
        int length = 0;
    } FComposedOver;
};
