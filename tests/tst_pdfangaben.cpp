// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "mainwindow/pdfangaben.h"

// The author and subject that the Lösungsweg's PDF gets after Qt has written
// it, read back by poppler's pdfinfo.

namespace {

// A one-page PDF as QPdfWriter writes it, with its title.
QByteArray QtPdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle("Lösungsweg");
        pdf.setCreator("Abstand");
        QPainter painter(&pdf);
        painter.drawText(100, 100, "Seite 1 von 1");
    }
    return buffer.data();
}

// The same with these lines added to its information dictionary, as a newer
// Qt writes an author there, and with a file identifier in its trailer.
QByteArray WithEntries(QByteArray pdf, const QByteArray& lines)
{
    const qsizetype dictionary = pdf.indexOf("\n1 0 obj\n<<") + 11;
    pdf.insert(dictionary, lines);
    // The offsets after it shift: Qt's cross-reference table rewritten.
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    QByteArray table = pdf.mid(xref);
    QByteArray shifted;
    for (const QByteArray& line : table.split('\n')) {
        if (line.size() == 19 && line.endsWith(" n ") && line.left(10).toLongLong() >= dictionary)
            shifted += QByteArray::number(line.left(10).toLongLong() + lines.size())
                           .rightJustified(10, '0')
                + line.mid(10) + '\n';
        else
            shifted += line + '\n';
    }
    shifted.chop(1);
    shifted.replace("trailer\n<<\n", "trailer\n<<\n/ID [<0123456789ABCDEF> <0123456789ABCDEF>]\n");
    const qsizetype start = shifted.lastIndexOf("startxref\n") + 10;
    shifted.replace(start, shifted.indexOf('\n', start) - start, QByteArray::number(xref));
    return pdf.left(xref) + shifted;
}

// pdfinfo's lines of the PDF, "Author:" and so on; empty where it fails.
QString PdfInfo(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("test.pdf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return QString();
    file.close();
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdfinfo"), { file.fileName() });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

QString Entry(const QString& info, const QString& key)
{
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(key + ":"))
            return line.mid(key.size() + 1).trimmed();
    return QString();
}

}  // namespace

class TestPdfAngaben : public QObject {
    Q_OBJECT

private slots:
    void addsAuthorAndSubject_data();
    void addsAuthorAndSubject();
    void withoutTrailerUnchanged();
};

void TestPdfAngaben::addsAuthorAndSubject_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("subject");

    const QString summary = "Abstand eines Punktes von einer Geraden im Raum";
    QTest::newRow("as Qt writes it") << QtPdf() << summary;
    QTest::newRow("author and subject there already")
        << WithEntries(QtPdf(), "\n/Author (Qt)\n/Subject <FEFF0041>") << summary;
    // U+1D538, a double-struck A, as its surrogate pair.
    QTest::newRow("subject beyond the BMP")
        << QtPdf() << QString::fromUtf8("Raum \xF0\x9D\x94\xB8³");
}

void TestPdfAngaben::addsAuthorAndSubject()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QString, subject);
    QVERIFY2(!QStandardPaths::findExecutable("pdfinfo").isEmpty(),
        "poppler-utils must be installed (scripts/setup installs it)");
    const QByteArray updated = mainwindow::MitAutorUndThema(pdf, "Abstand", subject);
    QVERIFY(updated.startsWith(pdf));
    const QString info = PdfInfo(updated);
    QVERIFY2(!info.contains("Syntax"), qPrintable(info));
    QCOMPARE(Entry(info, "Author"), QString("Abstand"));
    QCOMPARE(Entry(info, "Subject"), subject);
    QCOMPARE(Entry(info, "Title"), QString("Lösungsweg"));
    QCOMPARE(Entry(info, "Pages"), QString("1"));
    // Each key once in the dictionary written anew; the file keeps its
    // identifier.
    const QByteArray update = updated.mid(pdf.size());
    QCOMPARE(update.count("/Author"), 1);
    QCOMPARE(update.count("/Subject"), 1);
    const qsizetype id = pdf.indexOf("/ID [");
    if (id >= 0)
        QVERIFY(update.contains(pdf.mid(id, pdf.indexOf(']', id) + 1 - id)));
}

void TestPdfAngaben::withoutTrailerUnchanged()
{
    QByteArray pdf = QtPdf();
    pdf.truncate(pdf.lastIndexOf("\ntrailer"));
    QCOMPARE(mainwindow::MitAutorUndThema(pdf, "Abstand", "Thema"), pdf);
}

QTEST_MAIN(TestPdfAngaben)
#include "tst_pdfangaben.moc"
