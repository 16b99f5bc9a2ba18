// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/TFormLoesungsweg.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>

#include "mainwindow/pdfangaben.h"
#include "shell/picture.h"
#include "shell/shell.h"
#include "worksheet/worksheet.h"

namespace {

// The page's facts, from CMake: the program's name and what it does.
const QString kProgramm = QStringLiteral(ABSTAND_NAME_DE);
const QString kThema = QStringLiteral(ABSTAND_SUMMARY_DE);
// The name of the print job and of the file that it or "Als PDF speichern…"
// proposes: short and without the title's ':' and '|', which FAT and NTFS
// refuse, and which a pasted coordinate would make longer than a file name
// may be. The title stays the PDF's own.
const QString kDateiname = QStringLiteral("Lösungsweg");

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The sketch on the printed page: the picture drawn at twice its size, set
// at the size the window shows it, so that print is sharper than the screen.
const QString kSkizze = QStringLiteral("abstand:skizze");

// A cell's text set without its spaces at either end hanging out of the
// cell: Qt lays out a line's trailing spaces beyond its width, so that the
// space in "rmin = " would vanish before the fraction's cell.
QString InDerZelle(QString text)
{
    for (qsizetype i = 0; i < text.size() && text[i] == u' '; ++i)
        text[i] = QChar::Nbsp;
    for (qsizetype i = text.size() - 1; i >= 0 && text[i] == u' '; --i)
        text[i] = QChar::Nbsp;
    return text;
}

// A root: its sign, then the radicand under the bar that the sign begins.
void SchreibeWurzel(QTextCursor& cursor, const QString& radikand, QTextCharFormat format)
{
    cursor.insertText(QStringLiteral("√"), format);
    format.setFontOverline(true);
    cursor.insertText(radikand, format);
}

// Begins a paragraph: in the block the cursor is in while that is empty, as
// the document's first block and the one after a table are, else in a new
// one, so that no empty line stands between paragraphs.
void NeuerAbsatz(QTextCursor& cursor, const QTextBlockFormat& absatz, const QTextCharFormat& format)
{
    if (cursor.block().length() == 1) {
        cursor.setBlockFormat(absatz);
        cursor.setBlockCharFormat(format);
        cursor.setCharFormat(format);
    } else {
        cursor.insertBlock(absatz, format);
    }
}

// A piece in the run of a paragraph: a root under its bar, a fraction in
// its plain form.
void SchreibeTeil(QTextCursor& cursor, const worksheet::TTeil& teil, const QTextCharFormat& format)
{
    if (teil.art == worksheet::TTeil::TArt::Wurzel)
        SchreibeWurzel(cursor, Q(teil.text), format);
    else if (teil.art == worksheet::TTeil::TArt::Bruch)
        cursor.insertText(Q(worksheet::AlsText(teil)), format);
    else
        cursor.insertText(Q(teil.text), format);
}

// A table cannot wrap: a line with a fraction that may be wider than the
// page or the dialog, as one with a long number described, is set as a
// paragraph in its plain form, which wraps at its spaces.
constexpr qsizetype kGesetztHoechstens = 72;

// A line with a fraction is a table of two rows without borders: a fraction
// takes a column, its numerator above its denominator, the rule the
// numerator cell's lower border; every other piece spans both rows, centred
// on the rule. A line without one is a paragraph.
void SchreibeZeile(QTextCursor& cursor, const worksheet::TZeile& zeile,
    const QTextBlockFormat& absatz, const QTextCharFormat& format)
{
    const auto bruch
        = [](const worksheet::TTeil& teil) { return teil.art == worksheet::TTeil::TArt::Bruch; };
    if (std::none_of(zeile.begin(), zeile.end(), bruch)
        || Q(worksheet::AlsText(zeile)).size() > kGesetztHoechstens) {
        NeuerAbsatz(cursor, absatz, format);
        for (const worksheet::TTeil& teil : zeile)
            SchreibeTeil(cursor, teil, format);
        return;
    }
    QTextTableFormat tabelle;
    tabelle.setBorder(0);
    tabelle.setBorderCollapse(true);
    tabelle.setCellSpacing(0);
    tabelle.setCellPadding(0);
    tabelle.setAlignment(Qt::AlignLeft);
    tabelle.setTopMargin(absatz.topMargin());
    tabelle.setBottomMargin(absatz.bottomMargin());
    QTextTable* const table = cursor.insertTable(2, int(zeile.size()), tabelle);
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    for (int i = 0; i < int(zeile.size()); ++i) {
        const worksheet::TTeil& teil = zeile[std::size_t(i)];
        if (bruch(teil)) {
            QTextTableCellFormat oben;
            oben.setBottomBorder(1);
            oben.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            oben.setBottomBorderBrush(format.foreground().style() == Qt::NoBrush
                    ? QBrush(Qt::black)
                    : format.foreground());
            oben.setLeftPadding(2);
            oben.setRightPadding(2);
            QTextTableCellFormat unten;
            unten.setLeftPadding(2);
            unten.setRightPadding(2);
            table->cellAt(0, i).setFormat(oben);
            table->cellAt(1, i).setFormat(unten);
            QTextCursor zaehler = table->cellAt(0, i).firstCursorPosition();
            zaehler.setBlockFormat(mitte);
            zaehler.insertText(Q(teil.text), format);
            QTextCursor nenner = table->cellAt(1, i).firstCursorPosition();
            nenner.setBlockFormat(mitte);
            nenner.insertText(Q(teil.nenner), format);
        } else {
            table->mergeCells(0, i, 2, 1);
            QTextTableCellFormat zelle;
            zelle.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            table->cellAt(0, i).setFormat(zelle);
            QTextCursor text = table->cellAt(0, i).firstCursorPosition();
            if (teil.art == worksheet::TTeil::TArt::Wurzel)
                SchreibeWurzel(text, InDerZelle(Q(teil.text)), format);
            else
                text.insertText(InDerZelle(Q(teil.text)), format);
        }
    }
    cursor.setPosition(table->lastPosition() + 1);
}

// A heading of the given level, its font that much larger and bold.
void SchreibeUeberschrift(QTextCursor& cursor, const QString& text, int ebene, qreal groesse)
{
    QTextBlockFormat absatz;
    absatz.setHeadingLevel(ebene);
    absatz.setTopMargin(ebene == 1 ? 0 : 10);
    absatz.setBottomMargin(4);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(groesse * (ebene == 1 ? 1.4 : 1.15));
    NeuerAbsatz(cursor, absatz, format);
    cursor.insertText(text, format);
}

// The solution's steps, each under its title, each line a paragraph of its
// own.
void SchreibeSchritte(QTextCursor& cursor, const worksheet::TLoesungsweg& weg, qreal groesse)
{
    QTextBlockFormat absatz;
    absatz.setBottomMargin(3);
    for (const worksheet::TSchritt& schritt : weg.schritte) {
        SchreibeUeberschrift(cursor, Q(schritt.titel), 2, groesse);
        for (const worksheet::TZeile& zeile : schritt.zeilen)
            SchreibeZeile(cursor, zeile, absatz, QTextCharFormat());
    }
}

// The results as a table of two columns: each one's name, its text.
void SchreibeErgebnisse(QTextCursor& cursor, const QList<QPair<QString, QString>>& felder)
{
    QTextTableFormat tabelle;
    tabelle.setBorder(1);
    tabelle.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tabelle.setBorderCollapse(true);
    tabelle.setBorderBrush(Qt::gray);
    tabelle.setCellSpacing(0);
    tabelle.setCellPadding(3);
    tabelle.setTopMargin(8);
    tabelle.setBottomMargin(8);
    tabelle.setHeaderRowCount(1);
    QTextTable* const table = cursor.insertTable(int(felder.size()) + 1, 2, tabelle);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Ergebnis"), fett);
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Wert"), fett);
    for (int i = 0; i < int(felder.size()); ++i) {
        table->cellAt(i + 1, 0).firstCursorPosition().insertText(felder[i].first);
        table->cellAt(i + 1, 1).firstCursorPosition().insertText(felder[i].second);
    }
    cursor.setPosition(table->lastPosition() + 1);
}

// The XMP metadata of the PDF, Qt's documented way to name the author, the
// subject and the language (Qt 6.4 writes only the title and the creator
// into the document information dictionary).
QByteArray XmpMetadaten(const QString& titel, const QString& autor, const QString& thema)
{
    const auto x = [](const QString& text) { return text.toHtmlEscaped(); };
    return QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%3</rdf:li></rdf:Alt>"
        "</dc:description>\n"
        "<dc:language><rdf:Bag><rdf:li>de</rdf:li></rdf:Bag></dc:language>\n"
        "<xmp:CreatorTool>%2</xmp:CreatorTool>\n"
        "<pdf:Producer>Qt %4</pdf:Producer>\n"
        "</rdf:Description>\n"
        "</rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>")
        .arg(x(titel), x(autor), x(thema), QLatin1String(qVersion()))
        .toUtf8();
}

// Prints the document page by page, each with "Seite 1 von 2" at its foot,
// pages von to bis (from 1; 0 for the first or the last). A table never
// breaks across pages: one that would begins the next page, so that a
// fraction's numerator stays above its denominator. QTextDocument::print
// would break between the two rows of a line's table.
void Drucke(QTextDocument& dokument, QPagedPaintDevice& geraet, int von = 0, int bis = 0)
{
    QPainter maler;
    if (!maler.begin(&geraet))
        throw std::runtime_error("Das Drucken konnte nicht beginnen.");
    QAbstractTextDocumentLayout* const layout = dokument.documentLayout();
    layout->setPaintDevice(&geraet);
    // Margins in the document's units, pixels at 96 dots per inch; below,
    // room for the page's number.
    const qreal zentimeter = 96 / 2.54;
    QTextFrameFormat rand = dokument.rootFrame()->frameFormat();
    rand.setMargin(2 * zentimeter);
    rand.setBottomMargin(3 * zentimeter);
    dokument.rootFrame()->setFrameFormat(rand);
    const QSizeF seite(geraet.width(), geraet.height());
    dokument.setPageSize(seite);
    for (QTextFrame* const rahmen : dokument.rootFrame()->childFrames()) {
        auto* const tabelle = qobject_cast<QTextTable*>(rahmen);
        if (!tabelle)
            continue;
        const QRectF lage = layout->frameBoundingRect(tabelle);
        if (int(lage.top() / seite.height()) != int((lage.bottom() - 1) / seite.height())) {
            QTextTableFormat format = tabelle->format();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            tabelle->setFormat(format);
        }
    }
    const int seiten = dokument.pageCount();
    von = std::max(von, 1);
    bis = bis == 0 ? seiten : std::min(bis, seiten);
    const qreal fuss = 1.5 * geraet.logicalDpiY() / 2.54;  // the number's base line above the edge
    for (int i = von; i <= bis; ++i) {
        if (i > von)
            geraet.newPage();
        const QRectF blick(0, (i - 1) * seite.height(), seite.width(), seite.height());
        maler.save();
        maler.translate(0, -blick.top());
        maler.setClipRect(blick);
        QAbstractTextDocumentLayout::PaintContext kontext;
        kontext.clip = blick;
        kontext.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&maler, kontext);
        maler.restore();
        maler.setFont(dokument.defaultFont());
        const QString nummer = QStringLiteral("Seite %1 von %2").arg(i).arg(seiten);
        maler.drawText(QPointF((seite.width() - maler.fontMetrics().horizontalAdvance(nummer)) / 2,
                           seite.height() - fuss),
            nummer);
    }
}

}  // namespace

TFormLoesungsweg::TFormLoesungsweg(TQuelle quelle, QWidget* blatt)
    : QDialog(blatt)
    , FQuelle(std::move(quelle))
{
    // The result fields top to bottom as the window shows them: f(r) as
    // it is written, r² first, then rmin as a fraction and as a decimal,
    // dmin and the area.
    for (const std::size_t i : { 2, 1, 0, 3, 4, 5, 6, 7 })
        FErgebnisfelder << blatt->findChild<const QLineEdit*>(
            QLatin1String(worksheet::kErgebnisfelder[i]));
    for (const char* name : worksheet::kGeradenfelder)
        FGeradenfelder << blatt->findChild<const QLineEdit*>(QLatin1String(name));
    // The print and file dialogs are Qt's own: they speak German too.
    shell::SpeakGerman();
    setWindowTitle(QStringLiteral("Lösungsweg"));
    setAccessibleName(QStringLiteral("Lösungsweg"));
    setModal(false);
    resize(560, 640);

    FAnzeige = new QTextBrowser(this);
    FAnzeige->setObjectName(QStringLiteral("TextBrowser_Loesungsweg"));
    FAnzeige->setAccessibleName(QStringLiteral("Der Lösungsweg"));
    FAnzeige->setAccessibleDescription(QStringLiteral(
        "Der ganze Rechenweg der letzten Rechnung, Schritt für Schritt, mit den exakten Werten"));
    // Read with the keyboard too, a caret moving through the text; Tab
    // goes on to the buttons.
    FAnzeige->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    FAnzeige->setTabChangesFocus(true);
    FAnzeige->setOpenLinks(false);

    struct TKnopf {
        const char* name;
        QString text, zugaenglich, beschreibung;
        void (TFormLoesungsweg::*handler)();
    };
    const TKnopf knoepfe[] = {
        { "Button_Drucken", QStringLiteral("&Drucken…"), QStringLiteral("Drucken"),
            QStringLiteral("Druckt den Lösungsweg mit der Skizze und den Ergebnissen"),
            &TFormLoesungsweg::Drucken },
        { "Button_Vorschau", QStringLiteral("&Vorschau…"), QStringLiteral("Druckvorschau"),
            QStringLiteral("Zeigt die Druckseiten vor dem Drucken"), &TFormLoesungsweg::Vorschau },
        { "Button_Pdf", QStringLiteral("Als &PDF speichern…"), QStringLiteral("Als PDF speichern"),
            QStringLiteral("Speichert die Druckseiten als PDF-Datei im Format A4"),
            &TFormLoesungsweg::AlsPdfSpeichern },
        { "Button_Kopieren", QStringLiteral("&Kopieren"), QStringLiteral("Kopieren"),
            QStringLiteral("Legt den Lösungsweg als reinen Text in die Zwischenablage"),
            &TFormLoesungsweg::Kopieren },
        { "Button_Schliessen", QStringLiteral("&Schließen"), QStringLiteral("Schließen"),
            QStringLiteral("Schließt dieses Fenster"), &TFormLoesungsweg::Schliessen },
    };
    auto* reihe = new QHBoxLayout;
    for (const TKnopf& knopf : knoepfe) {
        auto* button = new QPushButton(knopf.text, this);
        button->setObjectName(QLatin1String(knopf.name));
        button->setAccessibleName(knopf.zugaenglich);
        button->setAccessibleDescription(knopf.beschreibung);
        // Enter in the text does not print: no button is the default.
        button->setAutoDefault(false);
        const auto handler = knopf.handler;
        connect(button, &QPushButton::clicked, this,
            [this, handler] { shell::Guarded([this, handler] { (this->*handler)(); }); });
        if (knopf.handler == &TFormLoesungsweg::Schliessen)
            reihe->addStretch();
        reihe->addWidget(button);
    }
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(FAnzeige);
    spalte->addLayout(reihe);
    // The reading order is the tab order: the text, then the buttons left
    // to right, as they were added.
    FAnzeige->setFocus();
}

TFormLoesungsweg::~TFormLoesungsweg() = default;

void TFormLoesungsweg::Aktualisiere()
{
    FWeg = FQuelle();
    QScrollBar* const leiste = FAnzeige->verticalScrollBar();
    const int stelle = leiste->value();
    QTextDocument* const dokument = FAnzeige->document();
    dokument->clear();
    QTextCursor cursor(dokument);
    // The text's own size, in points even where its font gives pixels.
    const qreal groesse = QFontInfo(FAnzeige->font()).pointSizeF();
    SchreibeUeberschrift(cursor, Titel(), 1, groesse);
    SchreibeSchritte(cursor, FWeg, groesse);
    // The caret at the start, for reading from the keyboard; the place read
    // so far stays in sight, as far as the text still reaches.
    FAnzeige->moveCursor(QTextCursor::Start);
    leiste->setValue(std::min(stelle, leiste->maximum()));
}

// At its first showing, the window goes beside the worksheet, to its right or
// else to its left, where the screen has room for it, so that a click on OK
// shows its answer in both; on a smaller screen over the middle of the
// worksheet. Either way it stays within the screen's free area, made smaller
// where the screen is (a high scale factor makes any screen small), so that
// its buttons are in reach. The frames are not known yet: room is left for
// a frame at each side and a title bar above; move() places the frame.
void TFormLoesungsweg::showEvent(QShowEvent* event)
{
    if (!FPlatziert && parentWidget()) {
        FPlatziert = true;
        const QRect blatt = parentWidget()->window()->frameGeometry();
        const QRect schirm = parentWidget()->window()->screen()->availableGeometry();
        const int rand = 8, titel = 32, abstand = 16;
        resize(std::min(width(), schirm.width() - 2 * rand),
            std::min(height(), schirm.height() - titel - rand));
        const auto inDen
            = [](int wert, int von, int bis) { return std::max(von, std::min(wert, bis)); };
        const int breite = width() + 2 * rand;
        int left = blatt.center().x() - breite / 2;
        if (blatt.right() + abstand + breite <= schirm.right())
            left = blatt.right() + abstand;
        else if (blatt.left() - abstand - breite >= schirm.left())
            left = blatt.left() - abstand - breite;
        move(inDen(left, schirm.left(), schirm.right() + 1 - breite),
            inDen(blatt.top(), schirm.top(), schirm.bottom() + 1 - height() - titel - rand));
    }
    QDialog::showEvent(event);
}

QString TFormLoesungsweg::Text() const
{
    return Q(worksheet::AlsText(FWeg));
}

QString TFormLoesungsweg::Titel() const
{
    return Q(FWeg.titel);
}

std::unique_ptr<QTextDocument> TFormLoesungsweg::Druckseite() const
{
    auto dokument = std::make_unique<QTextDocument>();
    // The window's font, at a size for paper.
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPointSizeF(10.5);
    dokument->setDefaultFont(schrift);
    dokument->setMetaInformation(QTextDocument::DocumentTitle, Titel());
    const QPixmap skizze = shell::Picture(QStringLiteral(":/images/skizze@2x.png"));
    dokument->addResource(QTextDocument::ImageResource, QUrl(kSkizze), skizze.toImage());

    QTextCursor cursor(dokument.get());
    SchreibeUeberschrift(cursor, Titel(), 1, schrift.pointSizeF());
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    mitte.setTopMargin(6);
    cursor.insertBlock(mitte);
    QTextImageFormat bild;
    bild.setName(kSkizze);
    bild.setWidth(skizze.deviceIndependentSize().width());
    bild.setHeight(skizze.deviceIndependentSize().height());
    cursor.insertImage(bild);
    // The equation of g as the window writes it, then the result fields.
    const auto g = [this](int i) { return FGeradenfelder[i]->text(); };
    QList<QPair<QString, QString>> ergebnisse = { { QStringLiteral("Gerade g"),
        QStringLiteral("x = (%1 | %2 | %3) + r · (%4 | %5 | %6)")
            .arg(g(0), g(1), g(2), g(3), g(4), g(5)) } };
    for (const QLineEdit* feld : FErgebnisfelder)
        ergebnisse.append({ feld->accessibleName(), feld->text() });
    SchreibeErgebnisse(cursor, ergebnisse);
    SchreibeSchritte(cursor, FWeg, schrift.pointSizeF());
    return dokument;
}

QByteArray TFormLoesungsweg::Pdf() const
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf.setResolution(600);
        pdf.setTitle(Titel());
        pdf.setCreator(kProgramm);
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
        pdf.setAuthor(kProgramm);
#endif
        pdf.setDocumentXmpMetadata(XmpMetadaten(Titel(), kProgramm, kThema));
        Drucke(*Druckseite(), pdf);
    }
    return mainwindow::MitAutorUndThema(puffer.data(), kProgramm, kThema);
}

bool TFormLoesungsweg::SpeichereAlsPdf(const QString& datei)
{
    QSaveFile ziel(datei);
    if (ziel.open(QIODevice::WriteOnly) && ziel.write(Pdf()) >= 0 && ziel.commit())
        return true;
    shell::ShowFailure(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                           .arg(datei, ziel.errorString()));
    return false;
}

namespace {

// The printer for the solution: A4, the job named as the file it would be
// saved as.
void RichteEin(QPrinter& drucker)
{
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setDocName(kDateiname);
    drucker.setCreator(kProgramm);
}

}  // namespace

void TFormLoesungsweg::Drucken()
{
    QPrinter drucker(QPrinter::HighResolution);
    RichteEin(drucker);
    QPrintDialog dialog(&drucker, this);
    dialog.setWindowTitle(QStringLiteral("Lösungsweg drucken"));
    if (dialog.exec() == QDialog::Accepted)
        Drucke(*Druckseite(), drucker, drucker.fromPage(), drucker.toPage());
}

void TFormLoesungsweg::Vorschau()
{
    QPrinter drucker(QPrinter::HighResolution);
    RichteEin(drucker);
    QPrintPreviewDialog vorschau(&drucker, this);
    vorschau.setWindowTitle(QStringLiteral("Druckvorschau: Lösungsweg"));
    connect(&vorschau, &QPrintPreviewDialog::paintRequested, this,
        [this](QPrinter* auf) { shell::Guarded([this, auf] { Drucke(*Druckseite(), *auf); }); });
    vorschau.exec();
}

void TFormLoesungsweg::AlsPdfSpeichern()
{
    QFileDialog dialog(this, QStringLiteral("Lösungsweg als PDF speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF-Dateien (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(kDateiname + QStringLiteral(".pdf"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SpeichereAlsPdf(dialog.selectedFiles().constFirst());
}

void TFormLoesungsweg::Schliessen()
{
    close();
}

void TFormLoesungsweg::Kopieren()
{
    QGuiApplication::clipboard()->setText(Text());
}
