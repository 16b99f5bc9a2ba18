// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/picture.h"

#include <QImage>
#include <QImageReader>

// The pictures live in a static library, whose resources are registered by
// hand; the macro must stand outside any namespace.
static void InitPictures()
{
    Q_INIT_RESOURCE(resources);
}

namespace shell {

QPixmap Picture(const QString& path)
{
    // Every picture is read through here, so here they are registered, once,
    // before the first is read.
    [[maybe_unused]] static const bool registered = (InitPictures(), true);
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace shell
