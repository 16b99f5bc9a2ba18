// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <memory>

#include "mainwindow/TForm1.h"
#include "shell/shell.h"

// Runs the program through the shell, which gets a factory for the window.
int main(int argc, char* argv[])
{
    return shell::Run(argc, argv, [] {
        auto form = std::make_unique<TForm1>();
        // Set only once the constructor has finished; Form1 does not own the window.
        Form1 = form.get();
        return form;
    });
}
