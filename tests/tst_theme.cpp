// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <cmath>
#include <optional>
#include <tuple>

#include "mainwindow/TForm1.h"

namespace {

// The relative luminance of a colour, and the contrast ratio of two, as the
// Web Content Accessibility Guidelines define them.
double Luminance(const QColor& colour)
{
    const auto linear
        = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour painted most often in a widget: the background its text sits on.
QColor PaintedBackground(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount)
            std::tie(most, mostCount) = std::tuple(it.key(), it.value());
    return QColor(most);
}

// The colour a control draws its text in, or nothing for one without text.
std::optional<QColor> TextColour(const QWidget* widget)
{
    const QPalette& palette = widget->palette();
    if (qobject_cast<const QLineEdit*>(widget))
        return palette.color(QPalette::Text);
    if (qobject_cast<const QAbstractButton*>(widget))
        return palette.color(QPalette::ButtonText);
    if (auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
        return palette.color(label->foregroundRole());
    if (qobject_cast<const QGroupBox*>(widget))
        return palette.color(QPalette::WindowText);
    return std::nullopt;
}

// A dark desktop's palette: light text on dark faces and fields.
QPalette DarkPalette()
{
    const QColor face(0x32, 0x32, 0x32), field(0x2d, 0x2d, 0x2d), text(0xf0, 0xf0, 0xf0);
    QPalette palette(text, face, face.lighter(150), face.darker(150), face.darker(120), text,
        Qt::white, field, face);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

}  // namespace

class TestTheme : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FDesktop = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(FDesktop); }
    void lightDesktopChangesNothing();
    void textReadableOnEveryDesktop_data();
    void textReadableOnEveryDesktop();
    void dialogsFollowTheDesktop();

private:
    QPalette FDesktop;  // the palette of the desktop the tests run on
};

// The window's own palette is the light palette Qt gives a light desktop, so
// that there it looks exactly as it always did.
void TestTheme::lightDesktopChangesNothing()
{
    const QPalette desktop = QApplication::palette();
    TForm1 form;
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QColor own = form.palette().color(group, QPalette::ColorRole(role));
            const QColor light = desktop.color(group, QPalette::ColorRole(role));
            QVERIFY2(own.rgba() == light.rgba(),
                qPrintable(QString("group %1, role %2: %3 instead of %4")
                               .arg(group)
                               .arg(role)
                               .arg(own.name(QColor::HexArgb), light.name(QColor::HexArgb))));
        }
    }
}

void TestTheme::textReadableOnEveryDesktop_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("light desktop") << QApplication::palette();
    QTest::newRow("dark desktop") << DarkPalette();
}

void TestTheme::textReadableOnEveryDesktop()
{
    QFETCH(QPalette, desktop);
    QApplication::setPalette(desktop);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QStringList failing;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        const std::optional<QColor> text = TextColour(widget);
        if (!text || !widget->isVisible())
            continue;
        const QColor background = PaintedBackground(widget);
        const double ratio = Contrast(*text, background);
        if (ratio < 4.5)
            failing << QString("%1: text %2 on %3, %4 : 1")
                           .arg(widget->objectName(), text->name(), background.name())
                           .arg(ratio, 0, 'f', 2);
    }
    QVERIFY2(failing.isEmpty(), qPrintable("\n" + failing.join(u'\n')));
}

// Message boxes and the fields' menus are windows of their own: they follow a
// dark desktop, as dialogs do, while the window keeps its light face.
void TestTheme::dialogsFollowTheDesktop()
{
    const QPalette dark = DarkPalette();
    QApplication::setPalette(dark);
    TForm1 form;
    QMessageBox box(&form);
    QMenu menu(form.FloatEdit_ax);
    for (const QWidget* own :
        { static_cast<const QWidget*>(&box), static_cast<const QWidget*>(&menu) }) {
        QCOMPARE(
            own->palette().color(QPalette::Window).rgba(), dark.color(QPalette::Window).rgba());
        QCOMPARE(own->palette().color(QPalette::WindowText).rgba(),
            dark.color(QPalette::WindowText).rgba());
    }
    QVERIFY(form.palette().color(QPalette::Window).rgba() != dark.color(QPalette::Window).rgba());
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
