// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace mainwindow {

// A PDF as QPdfWriter writes it, with its author and subject added to the
// document information dictionary, where readers show them (pdfinfo's
// "Author" and "Subject"): Qt 6.4's writer puts only the title and the
// creator there, and the rest in XMP alone. The PDF gets an incremental
// update, as a PDF editor appends one: the information dictionary written
// anew with its old entries and the two new ones in place of any author or
// subject it held, a cross-reference section for it, and a trailer that
// points back to the first and keeps its /ID. The texts go as UTF-16, a
// character beyond the BMP as its surrogate pair. A PDF whose trailer or
// information dictionary is not found as Qt writes them comes back
// unchanged.
QByteArray MitAutorUndThema(const QByteArray& pdf, const QString& autor, const QString& thema);

}  // namespace mainwindow
