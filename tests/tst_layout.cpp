// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "mainwindow/TForm1.h"

namespace {

// The caption a control shows: a panel's text, a frame's title, a button's
// text without its access-key marker.
QString Caption(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return {};
}

// Sibling controls that overlap by more than the pixel a panel shares with
// the field beside it, as drawn: the arrow over the x of "g:  x =", and the
// fraction bar under the numerator.
const QList<QPair<QString, QString>> drawnOver
    = { { "Panel_Pfeil", "Panel_g_x_gleich" }, { "Panel_Bruchstrich", "Edit_Zaehler" } };

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete form; }
    void window();
    void places_data();
    void places();
    void controlsInsideTheirParents();
    void siblingsApart();
    void fonts();
    void controls();
    void captionsFit();
    void tabChain();
    void closeButton_data();
    void closeButton();

private:
    TForm1* form = nullptr;
};

void TestLayout::initTestCase()
{
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void TestLayout::window()
{
    QCOMPARE(form->windowTitle(), "Abstände mit Analysismethode");
    // At its stored place where that lies on the screen, else moved onto it;
    // a window larger than the screen keeps its top left corner on it.
    const QRect screen = form->screen()->availableGeometry();
    const QRect outer = form->frameGeometry();
    if (screen.contains(QRect(QPoint(200, 116), outer.size()))) {
        QCOMPARE(outer.topLeft(), QPoint(200, 116));
    } else {
        QVERIFY(outer.left() == screen.left()
            || (outer.left() > screen.left() && outer.right() == screen.right()));
        QVERIFY(outer.top() == screen.top()
            || (outer.top() > screen.top() && outer.bottom() == screen.bottom()));
    }
    // The outer size where the window system reports a frame, on a small
    // screen no larger than the screen unless the controls need more; else
    // the stored client size.
    const QSize frame = form->frameGeometry().size() - form->size();
    if (!frame.isNull())
        QCOMPARE(form->frameGeometry().size(),
            QSize(799, 608).boundedTo(screen.size()).expandedTo(QSize(783, 569) + frame));
    else
        QCOMPARE(form->size(), QSize(783, 569));
    QCOMPARE(QApplication::focusWidget(), form->BitBtn_Ende);

    // It never shrinks below its controls.
    const QSize size = form->size();
    form->resize(400, 300);
    QCOMPARE(form->size(), QSize(783, 569));
    form->resize(size);
}

// Where the window's users look from outside, in its client area: the
// buttons a user clicks, OK and Schließen, and the client size, which
// scripts/screenshot crops at the window's stored place, 200|116, and the
// start-up benchmarks give their bare windows.
void TestLayout::places_data()
{
    QTest::addColumn<QRect>("place");
    QTest::newRow("Form1") << QRect(0, 0, 783, 569);
    QTest::newRow("Button_OK") << QRect(120, 264, 81, 25);
    QTest::newRow("BitBtn_Ende") << QRect(656, 512, 105, 49);
}

void TestLayout::places()
{
    QFETCH(QRect, place);
    QWidget* w = QTest::currentDataTag() == QByteArray("Form1")
        ? form
        : form->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(w);
    if (w == form)
        QCOMPARE(form->minimumSize(), place.size());  // the stored client size
    else
        QCOMPARE(QRect(w->mapTo(form, QPoint()), w->size()), place);
}

void TestLayout::controlsInsideTheirParents()
{
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisible())
            continue;
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
}

// Controls side by side do not cover each other: a control over a frame lies
// wholly inside it, and other siblings share at most an edge pixel, but for
// the few drawn over one another.
void TestLayout::siblingsApart()
{
    QStringList failing;
    QList<QWidget*> parents = form->findChildren<QWidget*>();
    parents << form;
    for (QWidget* parent : parents) {
        const QList<QWidget*> siblings = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < siblings.size(); ++i) {
            for (int j = i + 1; j < siblings.size(); ++j) {
                QWidget* a = siblings[i];
                QWidget* b = siblings[j];
                if (a->isWindow() || b->isWindow() || !a->isVisible() || !b->isVisible())
                    continue;
                const QRect both = a->geometry() & b->geometry();
                if (both.isEmpty())
                    continue;
                if (qobject_cast<QGroupBox*>(a) || qobject_cast<QGroupBox*>(b)) {
                    if (both != a->geometry() && both != b->geometry())
                        failing << a->objectName() + " half over " + b->objectName();
                    continue;
                }
                const bool drawn = drawnOver.contains({ a->objectName(), b->objectName() })
                    || drawnOver.contains({ b->objectName(), a->objectName() });
                if (!drawn && std::min(both.width(), both.height()) > 1)
                    failing << a->objectName() + " over " + b->objectName();
            }
        }
    }
    QVERIFY2(failing.isEmpty(), qPrintable("\n" + failing.join(u'\n')));
    // Each exception still is one: drawn over, not beside.
    for (const auto& [over, under] : drawnOver) {
        const QRect both = form->findChild<QWidget*>(over)->geometry()
            & form->findChild<QWidget*>(under)->geometry();
        QVERIFY2(std::min(both.width(), both.height()) > 1, qPrintable(over));
    }
}

// Every widget's font is Liberation Sans, at the pixel height the form gives
// it or its nearest ancestor.
void TestLayout::fonts()
{
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets << form;
    for (QWidget* w : widgets) {
        if (w->isWindow() && w != form)
            continue;
        const QWidget* setter = w;
        while (!setter->property("pixelHeight").isValid() && setter != form)
            setter = setter->parentWidget();
        QVERIFY2(setter->property("pixelHeight").isValid(), "the form sets a pixel height");
        QCOMPARE(w->font().pixelSize(), setter->property("pixelHeight").toInt());
        QCOMPARE(QFontInfo(w->font()).family(), "Liberation Sans");
    }
}

// What each control does with its colours, the keyboard and its text.
void TestLayout::controls()
{
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        const QString name = w->objectName();
        auto* field = qobject_cast<QLineEdit*>(w);
        // A panel coloured otherwise than what holds it paints its colour;
        // every field shows the window's white.
        if (field)
            QCOMPARE(field->palette().color(QPalette::Base), form->palette().color(QPalette::Base));
        else if (w->palette().color(QPalette::Window)
            != w->parentWidget()->palette().color(QPalette::Window))
            QVERIFY2(w->autoFillBackground(), qPrintable(name));

        // A field draws its text in its own font: its text is as wide and its
        // line as high as in a field given that font from the start.
        if (field) {
            const auto laidOut = [](QLineEdit* text) {
                text->home(false);
                const QRect first = text->inputMethodQuery(Qt::ImCursorRectangle).toRect();
                text->end(false);
                const QRect last = text->inputMethodQuery(Qt::ImCursorRectangle).toRect();
                return QSize(last.x() - first.x(), last.height());
            };
            QLineEdit same(field->text());
            same.setFont(field->font());
            const int shown = field->cursorPosition();
            QVERIFY2(laidOut(field) == laidOut(&same), qPrintable(name));
            field->setCursorPosition(shown);
        }

        // Fields and buttons take the focus, by click and by tab; nothing else.
        const bool takesFocus = field || qobject_cast<QAbstractButton*>(w);
        QVERIFY2(
            w->focusPolicy() == (takesFocus ? Qt::StrongFocus : Qt::NoFocus), qPrintable(name));
        if (auto* panel = qobject_cast<QLabel*>(w); panel && !panel->text().isEmpty())
            QVERIFY2(panel->alignment() == Qt::AlignCenter, qPrintable(name));
    }
}

void TestLayout::captionsFit()
{
    // Every caption fits its control in the fonts as installed. The fraction
    // bar is no text to read but a line of underscores, wider by a pixel or
    // two in this face: its panel cuts it to the panel's width.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QString caption = Caption(w);
        caption.remove(u'&');
        if (caption.isEmpty() || w == form->Panel_Bruchstrich)
            continue;
        const QFontMetrics metrics(w->font());
        int room = w->contentsRect().width();
        if (qobject_cast<QGroupBox*>(w))
            room -= 12;  // the title starts after the frame's corner
        else if (qobject_cast<QAbstractButton*>(w))
            room -= 8;  // the button's bevel
        QVERIFY2(metrics.horizontalAdvance(caption) <= room,
            qPrintable(QString("%1: %2 px for %3 px")
                           .arg(w->objectName())
                           .arg(metrics.horizontalAdvance(caption))
                           .arg(room)));
        QVERIFY2(metrics.tightBoundingRect(caption).height() <= w->contentsRect().height(),
            qPrintable(w->objectName()));
    }
    // The sketch, drawn 289 x 204, shows whole.
    const QSize sketch = form->Image1->pixmap().deviceIndependentSize().toSize();
    QCOMPARE(sketch, QSize(289, 204));
    QVERIFY(form->Image1->contentsRect().size().expandedTo(sketch)
        == form->Image1->contentsRect().size());
}

void TestLayout::tabChain()
{
    const QStringList chain = { "BitBtn_Ende", "FloatEdit_ax", "FloatEdit_ay", "FloatEdit_az",
        "Edit_ax", "Edit_ay", "Edit_az", "Edit_ux", "Edit_uy", "Edit_uz", "FloatEdit_bx",
        "FloatEdit_by", "FloatEdit_bz", "FloatEdit_cx", "FloatEdit_cy", "FloatEdit_cz", "Edit_dmin",
        "Edit_Flaeche", "Button_OK", "Edit_rmin", "Edit_rquadrat", "Edit_r", "Edit_konst",
        "Edit_Zaehler", "Edit_Nenner", "BitBtn_Ende" };
    form->BitBtn_Ende->setFocus();
    QStringList walked = { QApplication::focusWidget()->objectName() };
    for (int i = 1; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        walked << focused->objectName();
        if (auto* edit = qobject_cast<QLineEdit*>(focused))
            QVERIFY2(edit->selectedText() == edit->text(), qPrintable(edit->objectName()));
    }
    QCOMPARE(walked, chain);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "Edit_Nenner");
}

void TestLayout::closeButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("click");
    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers() << false;
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers() << false;
    QTest::newRow("Alt+S") << Qt::Key_S << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("click") << Qt::Key_unknown << Qt::KeyboardModifiers() << true;
}

void TestLayout::closeButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, click);

    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.BitBtn_Ende);
    QVERIFY(!window.BitBtn_Ende->icon().isNull());
    QCOMPARE(window.BitBtn_Ende->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    if (click)
        QTest::mouseClick(window.BitBtn_Ende, Qt::LeftButton);
    else if (modifiers & Qt::AltModifier)
        QTest::keyClick(window.FloatEdit_ax, key, modifiers);  // from anywhere in the window
    else
        QTest::keyClick(window.BitBtn_Ende, key, modifiers);
    QTRY_VERIFY(!window.isVisible());
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
