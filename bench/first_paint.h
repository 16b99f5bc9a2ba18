// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The moment a start-up benchmark measures: the first frame of the whole
// window, painted and handed to the window system.

#include <cstdlib>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace bench {

// Watches a window for its first paint that covers all of it. Once that
// frame has been flushed (a timer posted during the paint runs only after the
// window's backing store has been flushed to the window system), it writes
// "width height\n" to the file descriptor named by ABSTAND_FIRST_PAINT_FD,
// where bench_startup_runner takes the time, and quits the application.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(QWidget* window)
        : QObject(window)
        , FWindow(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FWindow && event->type() == QEvent::Paint && !FPainted
            && static_cast<QPaintEvent*>(event)->region().contains(FWindow->rect())) {
            FPainted = true;
            QTimer::singleShot(0, this, &TFirstPaint::Report);
        }
        return false;
    }

private:
    void Report()
    {
        const std::string line
            = std::to_string(FWindow->width()) + ' ' + std::to_string(FWindow->height()) + '\n';
        if (const char* fd = std::getenv("ABSTAND_FIRST_PAINT_FD")) {
            if (write(std::atoi(fd), line.data(), line.size()) != ssize_t(line.size()))
                std::abort();
        }
        QCoreApplication::quit();
    }

    QWidget* FWindow;
    bool FPainted = false;
};

}  // namespace bench
