#include "mainwindow/TForm1.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QWindow>

#include "exact/exact.h"
#include "fpu/fpu.h"
#include "numtext/numtext.h"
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
// each widget that sets a font; a Designer font holds only points.
void ApplyPixelHeights(QWidget* form)
{
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* widget : widgets) {
        const QVariant height = widget->property("pixelHeight");
        if (!height.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(height.toInt());
        widget->setFont(font);
    }
}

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

void Show(QLineEdit* field, double value)
{
    ShowText(field, QString::fromStdString(numtext::FormatNumber(value)));
}

// The whole text of a field, read strictly with the regional separator: the
// value stored and the exact value typed. A text that is no number, or one
// beyond the double range, leaves the field focused with its text selected,
// so that the user sees which of the nine it was.
std::pair<double, exact::TDezimal> Read(QLineEdit* field)
{
    try {
        const std::string text = field->text().toStdString();
        const double value = fpu::Store(numtext::ParseNumber(text));
        return { value, exact::ReadExact(text) };
    } catch (const fpu::Exception&) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        throw;
    }
}

// The sketch as drawn, 289 x 204 pixels, for a screen of the given density;
// a high-density screen would enlarge it pixel by pixel, so there the sketch
// drawn at twice the size takes its place, at the same size on the screen.
void ShowSketch(QLabel* label, qreal screenRatio)
{
    const bool sharp = screenRatio > 1;
    QPixmap sketch(
        sharp ? QStringLiteral(":/images/skizze@2x.png") : QStringLiteral(":/images/skizze.png"));
    sketch.setDevicePixelRatio(sharp ? 2 : 1);
    if (label->pixmap().devicePixelRatio() != sketch.devicePixelRatio())
        label->setPixmap(sketch);
}

double Difference(double minuend, double subtrahend)
{
    return fpu::Store(fpu::Extended(minuend) - subtrahend);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    Q_INIT_RESOURCE(resources);
    // The form names Liberation Sans, which has the metrics of Arial, the
    // face nearest to the worksheet's "MS Sans Serif" (not installed on Linux,
    // where fontconfig would pick the far wider DejaVu Sans). Named through a
    // substitution instead, each style would first be looked up in vain, at
    // the cost of fontconfig sorting every font as a fallback.
    setupUi(this);
    // The window's own palette; message boxes and menus, windows of their
    // own, follow the desktop as dialogs do.
    setPalette(ClassicLightPalette());
    ApplyPixelHeights(this);
    // The window never shrinks below the controls it holds.
    setMinimumSize(size());
    move(200, 116);  // the form stores the size only
    KeepOnScreen();
    // A result field's tool tip carries the exact value of its text.
    QList<QLineEdit*> results;
    for (int i = 0; i < int(FBeschreibung.size()); ++i) {
        QLineEdit* field = Ergebnisfeld(calc::TErgebnisfeld(i));
        results << field;
        FBeschreibung[i] = field->accessibleDescription();
        connect(field, &QLineEdit::textChanged, this, [this, i] { UpdateErgebnisTip(i); });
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
    // The sketch follows the density of the screen the window is on.
    if (event->type() == QEvent::Show && !FSketchFollowsScreen) {
        FSketchFollowsScreen = true;
        const auto show = [this](QScreen* screen) {
            ShowSketch(Image1, screen ? screen->devicePixelRatio() : 1);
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
    exact::Beispiel();
    const calc::TRechenwerte& w = calc::Rechenwerte;
    const exact::TPunkte& p = exact::Punkte;

    FloatEdit_ax->SetValue(w.ax);
    FloatEdit_ay->SetValue(w.ay);
    FloatEdit_az->SetValue(w.az);
    FloatEdit_bx->SetValue(w.bx);
    FloatEdit_by->SetValue(w.by);
    FloatEdit_bz->SetValue(w.bz);
    FloatEdit_cx->SetValue(w.cx);
    FloatEdit_cy->SetValue(w.cy);
    FloatEdit_cz->SetValue(w.cz);

    Show(Edit_ax, w.ax);
    Show(Edit_ay, w.ay);
    Show(Edit_az, w.az);
    Show(Edit_ux, w.ux);
    Show(Edit_uy, w.uy);
    Show(Edit_uz, w.uz);

    FExakt = exact::Zeilen(exact::Berechne(p));
    calc::Berechne(*this);
}

// Reads the points field by field, showing g as it goes. A field that does
// not hold a number ends the click at its read, with everything read and
// shown before it kept: until B is read, u is the old B minus the new A.
void TForm1::Button_OKClick()
{
    calc::TRechenwerte& w = calc::Rechenwerte;
    exact::TPunkte& p = exact::Punkte;
    std::tie(w.ax, p.ax) = Read(FloatEdit_ax);
    w.ux = Difference(w.bx, w.ax);
    Show(Edit_ax, w.ax);
    Show(Edit_ux, w.ux);
    std::tie(w.ay, p.ay) = Read(FloatEdit_ay);
    w.uy = Difference(w.by, w.ay);
    Show(Edit_ay, w.ay);
    Show(Edit_uy, w.uy);
    std::tie(w.az, p.az) = Read(FloatEdit_az);
    w.uz = Difference(w.bz, w.az);
    Show(Edit_az, w.az);
    Show(Edit_uz, w.uz);

    std::tie(w.bx, p.bx) = Read(FloatEdit_bx);
    w.ux = Difference(w.bx, w.ax);
    Show(Edit_ux, w.ux);
    std::tie(w.by, p.by) = Read(FloatEdit_by);
    w.uy = Difference(w.by, w.ay);
    Show(Edit_uy, w.uy);
    std::tie(w.bz, p.bz) = Read(FloatEdit_bz);
    w.uz = Difference(w.bz, w.az);
    Show(Edit_uz, w.uz);

    std::tie(w.cx, p.cx) = Read(FloatEdit_cx);
    std::tie(w.cy, p.cy) = Read(FloatEdit_cy);
    std::tie(w.cz, p.cz) = Read(FloatEdit_cz);

    FExakt = exact::Zeilen(exact::Berechne(p));
    calc::Berechne(*this);
}

QLineEdit* TForm1::Ergebnisfeld(calc::TErgebnisfeld feld) const
{
    // In the order of calc::TErgebnisfeld.
    QLineEdit* const fields[] = { Edit_konst, Edit_r, Edit_rquadrat, Edit_Zaehler, Edit_Nenner,
        Edit_rmin, Edit_dmin, Edit_Flaeche };
    return fields[static_cast<int>(feld)];
}

// The text, its tool tip and its description for screen readers at once: a
// computation that ends early leaves each field with the three of one value.
void TForm1::SetErgebnis(calc::TErgebnisfeld feld, const std::string& text)
{
    QLineEdit* const field = Ergebnisfeld(feld);
    const int i = static_cast<int>(feld);
    FGeschrieben[i] = QString::fromStdString(text);
    FGeschriebenExakt[i] = QString::fromStdString(FExakt[i]);
    // A text that changes updates its tool tip through textChanged.
    if (field->text() == FGeschrieben[i])
        UpdateErgebnisTip(i);
    ShowText(field, FGeschrieben[i]);
}

// The tool tip and description of a result field for the text it holds: with
// the exact value while that is the text the computation wrote.
void TForm1::UpdateErgebnisTip(int i)
{
    QLineEdit* const field = Ergebnisfeld(calc::TErgebnisfeld(i));
    const QString exact = field->text() == FGeschrieben[i] ? FGeschriebenExakt[i] : QString();
    UpdateToolTip(field, exact);
    field->setAccessibleDescription(
        exact.isEmpty() ? FBeschreibung[i] : FBeschreibung[i] + u'\n' + exact);
}

void TForm1::ShowInfo(const std::string& text)
{
    shell::ShowInfo(QString::fromStdString(text));
}
