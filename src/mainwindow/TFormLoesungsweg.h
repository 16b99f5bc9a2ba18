// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QList>
#include <QString>

#include "worksheet/loesungsweg.h"

class QLineEdit;
class QTextBrowser;
class QTextDocument;

// Der Lösungsweg: the worksheet's whole solution as text, in a window of its
// own beside the worksheet, to read, print, save as PDF or copy. The printed
// page is titled as the solution is, with the points of its run, and also
// shows the sketch and the result fields, each under its accessible name,
// with the texts they hold when it is printed.
class TFormLoesungsweg : public QDialog {
    Q_OBJECT

public:
    // Where the solution comes from: the worksheet's last start or click.
    using TQuelle = std::function<worksheet::TLoesungsweg()>;

    // blatt: the worksheet's window, whose result fields and the equation of
    // g are named as worksheet::kErgebnisfelder and kGeradenfelder name them.
    TFormLoesungsweg(TQuelle quelle, QWidget* blatt);
    ~TFormLoesungsweg() override;

    // Reads the solution anew and shows it.
    void Aktualisiere();

    // The solution shown.
    const worksheet::TLoesungsweg& Weg() const { return FWeg; }
    // The solution as "Kopieren" puts it on the clipboard: plain text.
    QString Text() const;
    // The title of the printed page and of the PDF: the solution's own,
    // naming the points of the run it describes, not what the input fields
    // hold since.
    QString Titel() const;

    // Writes the printed page as a PDF on A4 into the file; a file that
    // cannot be written is reported in a message box, and false returned.
    bool SpeichereAlsPdf(const QString& datei);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Drucken();
    void Vorschau();
    void AlsPdfSpeichern();
    void Kopieren();
    void Schliessen();
    // The printed page: title, sketch, the equation of g and the result
    // fields, then the solution.
    std::unique_ptr<QTextDocument> Druckseite() const;
    // The printed page as a PDF on A4, with its title, author and subject.
    QByteArray Pdf() const;

    TQuelle FQuelle;
    QList<const QLineEdit*> FErgebnisfelder, FGeradenfelder;
    worksheet::TLoesungsweg FWeg;
    QTextBrowser* FAnzeige = nullptr;
    bool FPlatziert = false;
};
