// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>

#include "mainwindow/TForm1.h"

// The window's two pictures at the density of its screen. Run once at the
// normal scale and once at QT_SCALE_FACTOR=2: there each must be the drawing
// of twice the size, pixel for pixel, not the plain one enlarged, and take
// the plain one's room on the screen.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete form; }
    void sketch();
    void closeGlyph();
    void sketchFollowsItsScreen();

private:
    void CompareShown(const QPixmap& shown, const QString& plain);

    TForm1* form = nullptr;
};

void TestPictures::initTestCase()
{
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

// Compares a shown picture with the one the resources hold for this screen:
// name.png, or name@2x.png on a high-density screen.
void TestPictures::CompareShown(const QPixmap& shown, const QString& plain)
{
    const bool dense = form->screen()->devicePixelRatio() > 1;
    const QString path = dense ? QString(plain).replace(".png", "@2x.png") : plain;
    QImage expected(path);
    QVERIFY2(!expected.isNull(), qPrintable(path));
    QCOMPARE(shown.devicePixelRatio(), dense ? 2.0 : 1.0);
    QCOMPARE(shown.deviceIndependentSize().toSize(), QImage(plain).size());
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestPictures::sketch()
{
    CompareShown(form->Image1->pixmap(), QStringLiteral(":/images/skizze.png"));
}

void TestPictures::closeGlyph()
{
    const QToolButton* button = form->BitBtn_Ende;
    CompareShown(button->icon().pixmap(button->iconSize(), form->devicePixelRatioF()),
        QStringLiteral(":/icons/schliessen.png"));
}

// On a desk of a normal and a high-density screen, the sketch and the close
// glyph change with the screen the window moves to.
void TestPictures::sketchFollowsItsScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs a screen of either density");
    for (QScreen* screen : { screens[1], screens[0], screens[1] }) {
        form->windowHandle()->setScreen(screen);
        form->move(screen->geometry().topLeft() + QPoint(20, 20));
        QTRY_COMPARE(form->screen(), screen);
        CompareShown(form->Image1->pixmap(), QStringLiteral(":/images/skizze.png"));
        closeGlyph();
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
