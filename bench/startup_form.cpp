// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own start-up, through shell::Run as main() does it, ending
// after the first frame of the window with the worked example.

#include <memory>

#include "first_paint.h"
#include "mainwindow/TForm1.h"
#include "shell/shell.h"

int main(int argc, char* argv[])
{
    return shell::Run(argc, argv, [] {
        auto form = std::make_unique<TForm1>();
        Form1 = form.get();
        new bench::TFirstPaint(form.get());
        return form;
    });
}
