// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's own pictures, read at start-up.

#include <QPixmap>
#include <QString>

namespace shell {

// The picture at a resource path (":/images/skizze.png"), read as the PNG it
// is. Naming the format spares loading Qt's other image readers, each of
// which a reader that guesses the format asks first. A file named "...@2x.png"
// gives a picture of device pixel ratio 2. A missing picture gives a null one.
QPixmap Picture(const QString& path);

}  // namespace shell
