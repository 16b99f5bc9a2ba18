// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/pdfangaben.h"

#include <QRegularExpression>

namespace mainwindow {

namespace {

// A text string of PDF: UTF-16BE with its byte order mark, in hexadecimal,
// so that no character needs escaping.
QByteArray PdfText(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

}  // namespace

QByteArray MitAutorUndThema(const QByteArray& pdf, const QString& autor, const QString& thema)
{
    // The last trailer: the number of objects, the information dictionary,
    // the catalogue, and where the cross-reference section begins.
    const qsizetype trailer = pdf.lastIndexOf("\ntrailer");
    if (trailer < 0)
        return pdf;
    const QString ende = QString::fromLatin1(pdf.mid(trailer));
    const auto zahl = [&ende](const QString& muster) {
        const QRegularExpressionMatch match = QRegularExpression(muster).match(ende);
        return match.hasMatch() ? match.captured(1) : QString();
    };
    const QString groesse = zahl(QStringLiteral("/Size (\\d+)"));
    const QString info = zahl(QStringLiteral("/Info (\\d+) 0 R"));
    const QString wurzel = zahl(QStringLiteral("/Root (\\d+) 0 R"));
    const QString vorher = zahl(QStringLiteral("startxref\\s+(\\d+)"));
    if (groesse.isEmpty() || info.isEmpty() || wurzel.isEmpty() || vorher.isEmpty())
        return pdf;
    // Qt writes the information dictionary as the first object, before any
    // stream: its first occurrence is the object itself.
    const QByteArray kopf = "\n" + info.toLatin1() + " 0 obj\n<<";
    const qsizetype anfang = pdf.indexOf(kopf);
    const qsizetype schluss = anfang < 0 ? -1 : pdf.indexOf("\n>>\nendobj", anfang);
    if (schluss < 0)
        return pdf;
    // Its entries, one a line as Qt writes them, but an author or subject
    // there already (Qt 6.9 writes the author): a key stands once.
    QByteArray eintraege;
    for (const QByteArray& zeile :
        pdf.mid(anfang + kopf.size(), schluss - anfang - kopf.size()).split('\n'))
        if (!zeile.isEmpty() && !zeile.startsWith("/Author") && !zeile.startsWith("/Subject"))
            eintraege += "\n" + zeile;
    // The file's identifier stays the same across the update.
    const QRegularExpressionMatch id
        = QRegularExpression(QStringLiteral("/ID\\s*\\[[^\\]]*\\]")).match(ende);

    QByteArray update = pdf;
    if (!update.endsWith('\n'))
        update += '\n';
    const qsizetype objekt = update.size();
    update += info.toLatin1() + " 0 obj\n<<" + eintraege + "\n/Author " + PdfText(autor)
        + "\n/Subject " + PdfText(thema) + "\n>>\nendobj\n";
    const qsizetype verweise = update.size();
    // Each entry of the section exactly 20 bytes, its end of line included.
    update += "xref\n" + info.toLatin1() + " 1\n"
        + QByteArray::number(objekt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + groesse.toLatin1() + "\n/Info " + info.toLatin1()
        + " 0 R\n/Root " + wurzel.toLatin1() + " 0 R\n/Prev " + vorher.toLatin1()
        + (id.hasMatch() ? "\n" + id.captured().toLatin1() : QByteArray()) + "\n>>\nstartxref\n"
        + QByteArray::number(verweise) + "\n%%EOF\n";
    return update;
}

}  // namespace mainwindow
