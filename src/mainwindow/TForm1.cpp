// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/TForm1.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QWindow>

#include "shell/picture.h"
#include "shell/shell.h"

TForm1* Form1 = nullptr;

namespace {

// The light face the worksheet's colours were chosen for: black text on a
// light grey face and white fields, whatever the desktop's theme. The layout
// fixes white, yellow, aqua and lime backgrounds; the light text of a dark
// theme on them cannot be read. These are the colours of Qt's default light
// palette, so that where a light desktop uses it nothing changes.
QPalette ClassicLightPalette()
{
    const QColor face(0xef, 0xef, 0xef), black(Qt::black), white(Qt::white);
    const QColor disabledText(0xbe, 0xbe, 0xbe);
    QPalette palette(black, face, white, QColor(0x9f, 0x9f, 0x9f), QColor(0xb8, 0xb8, 0xb8), black,
        white, white, face);
    palette.setColor(QPalette::Midlight, QColor(0xca, 0xca, 0xca));
    palette.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xff, 0x00, 0xff));
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    palette.setColor(QPalette::ToolTipText, black);
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 0x80));
    for (const QPalette::ColorRole role :
        { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Dark, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor(0xb1, 0xb1, 0xb1));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    return palette;
}

// The form stores its fonts in pixels, as the dynamic property pixelHeight of
// each widget that sets a font; a Designer font holds only points. While it
// watches, each widget takes its pixel height the moment setupUi gives it
// the property: right after its font, before its children are made. So
// every widget is born in its parent's final font. A line edit lays out its
// text at every change of font, and setupUi changes a line edit's font twice
// (its own font, then its pixel height) and then its text: the line edits
// hear of their fonts once, when it is done.
class TPixelHeights : public QObject {
public:
    TPixelHeights() { qApp->installEventFilter(this); }
    ~TPixelHeights() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget>& field : std::as_const(FFontChanged)) {
            QEvent change(QEvent::FontChange);
            if (field)
                QCoreApplication::sendEvent(field, &change);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType()
            && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "pixelHeight") {
            auto* widget = static_cast<QWidget*>(watched);
            QFont font = widget->font();
            font.setPixelSize(widget->property("pixelHeight").toInt());
            widget->setFont(font);
        } else if (event->type() == QEvent::FontChange && qobject_cast<QLineEdit*>(watched)) {
            auto* field = static_cast<QWidget*>(watched);
            if (!FFontChanged.contains(field))
                FFontChanged << field;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QWidget>> FFontChanged;
};

// The width a line edit has for its text: its contents less the style's
// frame, the text margins and the two pixels it keeps clear on either side.
int TextRoom(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth = field.hasFrame()
        ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
        : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = field.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                               .marginsRemoved(field.textMargins());
    return contents.width() - 2 * 2;
}

// A text wider than its field is shown whole as the field's tool tip; a
// result's exact value, when it has one, follows on a line of its own.
void UpdateToolTip(QLineEdit* field, const QString& exact = QString())
{
    const QString text = field->text();
    const bool fits = field->fontMetrics().horizontalAdvance(text) + 1 <= TextRoom(*field);
    QStringList lines;
    if (!fits)
        lines << text;
    if (!exact.isEmpty())
        lines << exact;
    field->setToolTip(lines.join(u'\n'));
}

// Writes a text into a field so that it reads from its first character: a
// line edit scrolls to its caret, which setText leaves at the end, and the
// tail of a number that does not fit reads as another number.
void ShowText(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

// The sketch as drawn, 289 x 204 pixels, for a screen of the given density;
// a high-density screen would enlarge it pixel by pixel, so there the sketch
// drawn at twice the size takes its place, at the same size on the screen.
void ShowSketch(QLabel* label, qreal screenRatio)
{
    const bool sharp = screenRatio > 1;
    if (label->pixmap().devicePixelRatio() != (sharp ? 2 : 1))
        label->setPixmap(shell::Picture(sharp ? QStringLiteral(":/images/skizze@2x.png")
                                              : QStringLiteral(":/images/skizze.png")));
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
        const TPixelHeights pixelHeights;
        setupUi(this);
    }
    // The window's own palette; message boxes and menus, windows of their
    // own, follow the desktop as dialogs do.
    setPalette(ClassicLightPalette());
    // The window never shrinks below the controls it holds.
    setMinimumSize(size());
    move(200, 116);  // the form stores the size only
    KeepOnScreen();
    // The fields the worksheet writes, by name; a result field's tool tip
    // carries the exact value of its text.
    for (const char* name : worksheet::kEingabefelder)
        FFelder.insert(QLatin1String(name), findChild<QLineEdit*>(QLatin1String(name)));
    for (const char* name : worksheet::kGeradenfelder)
        FFelder.insert(QLatin1String(name), findChild<QLineEdit*>(QLatin1String(name)));
    QList<QLineEdit*> results;
    for (int i = 0; i < int(FErgebnisfelder.size()); ++i) {
        const QLatin1String name(worksheet::kErgebnisfelder[i]);
        QLineEdit* field = FErgebnisfelder[i] = findChild<QLineEdit*>(name);
        FFelder.insert(name, field);
        results << field;
        FBeschreibung[i] = field->accessibleDescription();
        connect(field, &QLineEdit::textChanged, this,
            [this, i] { shell::Guarded([this, i] { UpdateErgebnisTip(i); }); });
        // Keyboard users see the tool tip when the field takes the focus.
        field->installEventFilter(this);
    }
    for (QLineEdit* field : findChildren<QLineEdit*>())
        if (!results.contains(field))
            connect(field, &QLineEdit::textChanged, this, [field] { UpdateToolTip(field); });
    // Qt lets Return click a focused push button only inside a dialog.
    Button_OK->installEventFilter(this);
    // The close button has the focus when the window is first shown.
    BitBtn_Ende->setFocus();
    connect(Button_OK, &QPushButton::clicked, this,
        [this] { shell::Guarded([this] { Button_OKClick(); }); });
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
            ShowSketch(Image1, ratio);
            BitBtn_Ende->FollowScreen(ratio);
        };
        show(screen());
        connect(windowHandle(), &QWindow::screenChanged, this, show);
    }
    // The outer size of the window is 799 x 608, frame included, or less on a
    // smaller screen: once the window system reports a frame, the client
    // area gives way to it, but never below the stored client size, which
    // holds every control. A window manager may draw a title bar without side
    // borders: any frame at all counts.
    const QSize frame = frameGeometry().size() - size();
    if (!FFrameFitted && isVisible() && !frame.isNull()) {
        FFrameFitted = true;
        const QSize outer = QSize(799, 608).boundedTo(screen()->availableGeometry().size());
        resize((outer - frame).expandedTo(minimumSize()));
        KeepOnScreen();
    }
    return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The result fields show their tool tip when they take the focus. A tool
    // tip hides at the next key release, so one that a key brought here
    // shows once that key is released; the mouse has its own tool tips.
    if (auto* field = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            FToolTipAfterKey = nullptr;
            // Not when the focus only comes back, with the window or from
            // the field's own context menu.
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                || reason == Qt::ShortcutFocusReason)
                FToolTipAfterKey = field;
            else if (reason == Qt::OtherFocusReason)
                ShowToolTip(field);
        } else if (event->type() == QEvent::KeyRelease && field == FToolTipAfterKey) {
            FToolTipAfterKey = nullptr;
            ShowToolTip(field);
        } else if (event->type() == QEvent::FocusOut && field == FToolTipAfterKey) {
            FToolTipAfterKey = nullptr;
        }
    }
    if (watched == Button_OK && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button_OK->animateClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A field's tool tip, just below the field rather than at the mouse pointer,
// so that the field stays readable.
void TForm1::ShowToolTip(QLineEdit* field)
{
    if (!field->toolTip().isEmpty())
        QToolTip::showText(
            field->mapToGlobal(QPoint(0, field->height())), field->toolTip(), field);
}

// Moves the window fully onto its screen where its place would put it partly
// off, as on a small screen or at a large scale; a window larger than the
// screen keeps its top left corner, and with it the title bar, on the screen.
void TForm1::KeepOnScreen()
{
    const QRect screen = this->screen()->availableGeometry();
    const QRect outer = frameGeometry();
    const auto within = [](int place, int length, int first, int room) {
        return std::max(first, std::min(place, first + room - length));
    };
    const QPoint place(within(outer.x(), outer.width(), screen.x(), screen.width()),
        within(outer.y(), outer.height(), screen.y(), screen.height()));
    if (place != outer.topLeft())
        move(place);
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
    UpdateToolTip(field, exact);
    field->setAccessibleDescription(
        exact.isEmpty() ? FBeschreibung[i] : FBeschreibung[i] + u'\n' + exact);
}
