// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/TForm1.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include "mainwindow/TFormLoesungsweg.h"
#include "mainwindow/aussehen.h"
#include "shell/shell.h"

TForm1* Form1 = nullptr;

namespace {

// Writes a text into a field so that it reads from its first character: a
// line edit scrolls to its caret, which setText leaves at the end, and the
// tail of a number that does not fit reads as another number.
void ShowText(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    // The form names Liberation Sans, which has the metrics of Arial, the
    // face nearest to the worksheet's "MS Sans Serif" (not installed on Linux,
    // where fontconfig would pick the far wider DejaVu Sans). Named through a
    // substitution instead, each style would first be looked up in vain, at
    // the cost of fontconfig sorting every font as a fallback.
    {
        const mainwindow::TPixelHeights pixelHeights;
        setupUi(this);
    }
    // The window's own palette; message boxes and menus, windows of their
    // own, follow the desktop as dialogs do.
    setPalette(mainwindow::ClassicLightPalette());
    // The window never shrinks below the controls it holds.
    setMinimumSize(size());
    move(200, 116);  // the form stores the size only
    mainwindow::KeepOnScreen(this);
    // The fields the worksheet writes, by name; a result field's tool tip
    // carries the exact value of its text.
    for (const char* name : worksheet::kEingabefelder)
        FFelder.insert(QLatin1String(name), findChild<QLineEdit*>(QLatin1String(name)));
    for (const char* name : worksheet::kGeradenfelder)
        FFelder.insert(QLatin1String(name), findChild<QLineEdit*>(QLatin1String(name)));
    QList<QLineEdit*> results;
    auto* const toolTipOnFocus = new mainwindow::TToolTipOnFocus(this);
    for (int i = 0; i < int(FErgebnisfelder.size()); ++i) {
        const QLatin1String name(worksheet::kErgebnisfelder[i]);
        QLineEdit* field = FErgebnisfelder[i] = findChild<QLineEdit*>(name);
        FFelder.insert(name, field);
        results << field;
        FBeschreibung[i] = field->accessibleDescription();
        connect(field, &QLineEdit::textChanged, this,
            [this, i] { shell::Guarded([this, i] { UpdateErgebnisTip(i); }); });
        // Keyboard users see the tool tip when the field takes the focus.
        field->installEventFilter(toolTipOnFocus);
    }
    for (QLineEdit* field : findChildren<QLineEdit*>())
        if (!results.contains(field))
            connect(field, &QLineEdit::textChanged, this,
                [field] { mainwindow::UpdateToolTip(field); });
    // Qt lets Return click a focused push button only inside a dialog.
    Button_OK->installEventFilter(this);
    // The close button has the focus when the window is first shown.
    BitBtn_Ende->setFocus();
    connect(Button_OK, &QPushButton::clicked, this,
        [this] { shell::Guarded([this] { Button_OKClick(); }); });
    FLoesungswegAktion = new QAction(QStringLiteral("&Lösungsweg…"), this);
    FLoesungswegAktion->setShortcut(Qt::CTRL | Qt::Key_L);
    addAction(FLoesungswegAktion);
    connect(FLoesungswegAktion, &QAction::triggered, this,
        [this] { shell::Guarded([this] { ZeigeLoesungsweg(); }); });
    shell::Guarded([this] { FormCreate(); });
}

bool TForm1::event(QEvent* event)
{
    // The sketch and the close glyph follow the density of the screen the
    // window is on.
    if (event->type() == QEvent::Show && !FSketchFollowsScreen) {
        FSketchFollowsScreen = true;
        const auto show = [this](QScreen* screen) {
            const qreal ratio = screen ? screen->devicePixelRatio() : 1;
            mainwindow::ShowSketch(Image1, ratio);
            BitBtn_Ende->FollowScreen(ratio);
        };
        show(screen());
        connect(windowHandle(), &QWindow::screenChanged, this, show);
    }
    // The window's outer size, once the window system reports its frame.
    if (!FFrameFitted)
        FFrameFitted = mainwindow::FitFrame(this);
    return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Button_OK && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button_OK->animateClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    shell::Guarded([this, event] {
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(FLoesungswegAktion);
        menu->popup(event->globalPos());
    });
}

void TForm1::ZeigeLoesungsweg()
{
    if (!FLoesungsweg)
        FLoesungsweg = new TFormLoesungsweg([this] { return FArbeitsblatt.Loesungsweg(); }, this);
    FLoesungsweg->Aktualisiere();
    FLoesungsweg->show();
    FLoesungsweg->raise();
    FLoesungsweg->activateWindow();
}

// Fills the window with the worked example.
void TForm1::FormCreate()
{
    Apply(FArbeitsblatt.Start());
}

void TForm1::Button_OKClick()
{
    std::array<std::string, 9> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = FFelder.value(QLatin1String(worksheet::kEingabefelder[i]))->text().toStdString();
    std::array<std::string_view, 9> views;
    std::copy(texts.begin(), texts.end(), views.begin());
    Apply(FArbeitsblatt.OK(views));
}

// The worksheet's writes in order, each text reading from its first
// character; then the field it could not read, focused with its text
// selected, so that the user sees which of the nine it was; then its message.
void TForm1::Apply(const worksheet::TAntwort& antwort)
{
    for (const worksheet::TAntwort::TSchreiben& schreiben : antwort.schreiben) {
        QLineEdit* const field = FFelder.value(QString::fromStdString(schreiben.feld));
        const QString text = QString::fromStdString(schreiben.text);
        const bool same = field->text() == text;
        ShowText(field, text);
        // A text that changes updates its tool tip through textChanged; the
        // same text again keeps it, though its exact value may be another.
        const auto result = std::find(FErgebnisfelder.begin(), FErgebnisfelder.end(), field);
        if (same && result != FErgebnisfelder.end())
            UpdateErgebnisTip(int(result - FErgebnisfelder.begin()));
    }
    if (!antwort.fokus.empty()) {
        QLineEdit* const field = FFelder.value(QString::fromStdString(antwort.fokus));
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    if (FLoesungsweg && FLoesungsweg->isVisible())
        FLoesungsweg->Aktualisiere();
    if (antwort.meldung) {
        const QString text = QString::fromStdString(antwort.meldung->text);
        if (antwort.meldung->art == worksheet::TMeldung::TArt::Info)
            shell::ShowInfo(text);
        else
            shell::ShowFailure(text);
    }
}

// The tool tip and description of a result field for the text it holds: with
// the exact value while that is the text the computation wrote.
void TForm1::UpdateErgebnisTip(int i)
{
    QLineEdit* const field = FErgebnisfelder[i];
    const QString exact = QString::fromStdString(
        FArbeitsblatt.Exakt(calc::TErgebnisfeld(i), field->text().toStdString()));
    mainwindow::UpdateToolTip(field, exact);
    field->setAccessibleDescription(
        exact.isEmpty() ? FBeschreibung[i] : FBeschreibung[i] + u'\n' + exact);
}
