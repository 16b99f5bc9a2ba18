// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/aussehen.h"

#include <algorithm>

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include "shell/picture.h"

namespace mainwindow {

namespace {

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

}  // namespace

// Black text on a light grey face and white fields: the layout fixes white,
// yellow, aqua and lime backgrounds, and the light text of a dark theme on
// them cannot be read. These are the colours of Qt's default light palette,
// so that where a light desktop uses it nothing changes.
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
TPixelHeights::TPixelHeights()
{
    qApp->installEventFilter(this);
}

TPixelHeights::~TPixelHeights()
{
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget>& field : std::as_const(FFontChanged)) {
        QEvent change(QEvent::FontChange);
        if (field)
            QCoreApplication::sendEvent(field, &change);
    }
}

bool TPixelHeights::eventFilter(QObject* watched, QEvent* event)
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

// A tool tip hides at the next key release, so one that a key brought here
// shows once that key is released; the mouse has its own tool tips.
bool TToolTipOnFocus::eventFilter(QObject* watched, QEvent* event)
{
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
    return QObject::eventFilter(watched, event);
}

// A text wider than its field is shown whole as the field's tool tip.
void UpdateToolTip(QLineEdit* field, const QString& exact)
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

// Below the field rather than at the mouse pointer, so that the field stays
// readable.
void ShowToolTip(QLineEdit* field)
{
    if (!field->toolTip().isEmpty())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), field->toolTip(), field);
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

// A window larger than the screen keeps its top left corner, and with it the
// title bar, on the screen.
void KeepOnScreen(QWidget* window)
{
    const QRect screen = window->screen()->availableGeometry();
    const QRect outer = window->frameGeometry();
    const auto within = [](int place, int length, int first, int room) {
        return std::max(first, std::min(place, first + room - length));
    };
    const QPoint place(within(outer.x(), outer.width(), screen.x(), screen.width()),
        within(outer.y(), outer.height(), screen.y(), screen.height()));
    if (place != outer.topLeft())
        window->move(place);
}

// The outer size of the window is 799 x 608, frame included, or less on a
// smaller screen: once the window system reports a frame, the client area
// gives way to it, but never below the window's minimum size, the stored
// client size, which holds every control. A window manager may draw a title
// bar without side borders: any frame at all counts.
bool FitFrame(QWidget* window)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    if (!window->isVisible() || frame.isNull())
        return false;
    const QSize outer = QSize(799, 608).boundedTo(window->screen()->availableGeometry().size());
    window->resize((outer - frame).expandedTo(window->minimumSize()));
    KeepOnScreen(window);
    return true;
}

}  // namespace mainwindow
