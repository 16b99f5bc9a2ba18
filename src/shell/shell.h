// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The frame around the window: start-up, the message boxes, and the one place
// where failures that leave a handler are reported.

#include <exception>
#include <functional>
#include <memory>

#include <QString>

#include "fpu/faults.h"

class QApplication;
class QWidget;

namespace shell {

// The title of a program file: no directory, nothing from the first "." on,
// and every character after the first in lower case ("CALC.V2.EXE" -> "Calc").
QString ApplicationTitle(const QString& fileName);

// The title of this program, from the file it runs from.
QString ApplicationTitle();

// Reads the regional decimal separator: a comma stays a comma, anything else
// (the Arabic "٫" too) becomes ".". Call once, before any number is shown.
void InitRunTime();

// Sets the application icon and makes Qt's own texts German, from the first
// context menu, message box or screen reader on. Call once, right after the
// application is constructed.
void InitApplication(QApplication& app);

// Makes Qt's own texts German now, for a window that shows Qt's own dialogs
// (printing, saving a file), which no context menu may have come before.
void SpeakGerman();

// The program from its start to its end: InitRunTime, the application,
// InitApplication, then the window that makeWindow creates, shown, until the
// last window is closed. Returns the exit code of the event loop. The window
// is destroyed before the application.
int Run(int& argc, char** argv, const std::function<std::unique_ptr<QWidget>()>& makeWindow);

// A modal box captioned with the application title, without icon, with one
// "OK" button that Enter, Esc and the close box all dismiss. The text is shown
// as plain text in one paragraph: control characters become spaces, and a text
// too long for the screen loses its middle to "…" (a quoted text at its start
// alone loses its middle, so that both quotation marks stay in sight).
void ShowInfo(const QString& text);

// The same box captioned "Fehler", with the error icon.
void ShowErrorDialog(const QString& text);

// A failure's box: captioned with the application title, with the error icon.
void ShowFailure(const QString& text);

// Shows a failure's message as worksheet::Meldung words it, in ShowFailure's
// box; an EAbort is not shown.
void ReportError(std::exception_ptr failure);
void ReportError(const fpu::Exception& failure);

// Runs a handler that Qt called and reports whatever it throws, so that no
// exception ever unwinds through Qt. The handler is abandoned at the failing
// point and the program goes on.
template <typename Handler> void Guarded(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ReportError(std::current_exception());
    }
}

}  // namespace shell
