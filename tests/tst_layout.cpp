// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "mainwindow/TForm1.h"

namespace {

const QColor yellow(255, 255, 0), aqua(0, 255, 255), lime(0, 255, 0), white(255, 255, 255);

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

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete form; }
    void window();
    void controls_data();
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
    QRect controls;
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls |= child->geometry();
    QVERIFY(form->rect().contains(controls));
    QCOMPARE(form->font().pixelSize(), 11);
    QCOMPARE(QFontInfo(form->font()).family(), "Liberation Sans");
    QCOMPARE(QApplication::focusWidget(), form->BitBtn_Ende);

    // It never shrinks below its controls.
    const QSize size = form->size();
    form->resize(400, 300);
    QCOMPARE(form->size(), QSize(783, 569));
    form->resize(size);
}

void TestLayout::controls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");  // invalid: the system's colour
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("raised");

    const QColor none;
    const QString form = "Form1", ein = "GroupBox_Eingaben", erg = "GroupBox_Ergebnisse";
    const auto row = [](const char* name, const char* kind, const QString& parent, QRect geometry,
                         const QString& caption, QColor colour, int pixels, bool bold, bool italic,
                         bool raised = false) {
        QTest::newRow(name) << kind << parent << geometry << caption << colour << pixels << bold
                            << italic << raised;
    };
    // Directly on the window, in stored order.
    row("Image1", "QLabel", form, { 40, 328, 290, 205 }, "", none, 11, false, false);
    row("GroupBox_Ergebnisse", "TGroupBox", form, { 360, 96, 417, 401 }, "Ergebnisse", yellow, 16,
        true, true);
    row("GroupBox_Eingaben", "TGroupBox", form, { 40, 96, 257, 209 }, "Koordinaten eingeben", aqua,
        16, true, true);
    row("BitBtn_Ende", "TBitBtn", form, { 656, 512, 105, 49 }, "&Schließen", none, 13, true, false);
    row("Panel_Ueberschrift", "QLabel", form, { 112, 16, 657, 41 },
        "Bestimmt wird der Abstand von C zur Geraden g = (AB) durch Minimierung der Entfernung",
        lime, 13, true, false, true);
    row("FloatEdit_ax", "TFloatEdit", form, { 80, 136, 57, 28 }, "", none, 16, true, false);
    row("FloatEdit_ay", "TFloatEdit", form, { 144, 136, 57, 28 }, "", none, 16, true, false);
    row("FloatEdit_az", "TFloatEdit", form, { 208, 136, 57, 28 }, "", none, 16, true, false);
    row("Panel_Klammer1", "QLabel", form, { 264, 136, 17, 25 }, ")", aqua, 16, true, false);
    row("FloatEdit_bx", "TFloatEdit", form, { 80, 176, 57, 28 }, "", none, 16, true, false);
    row("FloatEdit_by", "TFloatEdit", form, { 144, 176, 57, 28 }, "", none, 16, true, false);
    row("FloatEdit_bz", "TFloatEdit", form, { 208, 176, 57, 28 }, "", none, 16, true, false);
    row("FloatEdit_cx", "TFloatEdit", form, { 80, 216, 57, 28 }, "", none, 16, true, false);
    row("FloatEdit_cy", "TFloatEdit", form, { 144, 216, 57, 28 }, "", none, 16, true, false);
    row("FloatEdit_cz", "TFloatEdit", form, { 208, 216, 57, 28 }, "", none, 16, true, false);
    row("Panel_Klammer2", "QLabel", form, { 264, 176, 17, 25 }, ")", aqua, 16, true, false);
    row("Panel_Klammer3", "QLabel", form, { 264, 216, 17, 25 }, ")", aqua, 16, true, false);
    row("Button_OK", "QPushButton", form, { 120, 264, 81, 25 }, "OK", none, 16, true, false);
    row("Panel_g_x_gleich", "QLabel", form, { 392, 152, 81, 33 }, "g:  x =", yellow, 16, true,
        false);
    row("Panel_Pfeil", "QLabel", form, { 392, 144, 81, 17 }, "   ->", yellow, 16, true, false);
    row("Edit_az", "QLineEdit", form, { 480, 184, 49, 28 }, "", white, 16, true, false);
    row("Edit_ax", "QLineEdit", form, { 480, 120, 49, 28 }, "", white, 16, true, false);
    row("Edit_ay", "QLineEdit", form, { 480, 152, 49, 28 }, "", white, 16, true, false);
    row("Edit_uz", "QLineEdit", form, { 568, 184, 49, 28 }, "", white, 16, true, false);
    row("Edit_uy", "QLineEdit", form, { 568, 152, 49, 28 }, "", white, 16, true, false);
    row("Edit_ux", "QLineEdit", form, { 568, 120, 49, 28 }, "", white, 16, true, false);
    row("Panel_r_Gerade", "QLabel", form, { 528, 160, 41, 17 }, "+ r ", yellow, 16, true, false);
    row("Edit_dmin", "QLineEdit", form, { 496, 408, 217, 28 }, "", white, 16, true, false);
    row("Edit_Flaeche", "QLineEdit", form, { 496, 448, 217, 28 }, "", white, 16, true, false);
    // Inside the entry frame.
    row("PanelA", "QLabel", ein, { 8, 32, 33, 41 }, "A(", aqua, 16, true, false);
    row("PanelB", "QLabel", ein, { 8, 80, 33, 33 }, "B(", aqua, 16, true, false);
    row("PanelC", "QLabel", ein, { 8, 120, 33, 33 }, "C(", aqua, 16, true, false);
    // Inside the results frame; "frame" fonts are the frame's own.
    row("Panel_dmin", "QLabel", erg, { 64, 312, 65, 25 }, "dmin =", yellow, 16, true, true);
    row("Panel_A_Dreieck", "QLabel", erg, { 16, 352, 113, 33 }, "A_Dreieck =", yellow, 16, true,
        true);
    row("_f_von_r", "QLabel", erg, { 24, 160, 89, 41 }, "f(r) = d ² =", yellow, 16, true, false);
    row("Panel_rmin", "QLabel", erg, { 48, 240, 65, 41 }, "rmin =", yellow, 16, true, false);
    row("Edit_rmin", "QLineEdit", erg, { 240, 248, 153, 28 }, "", none, 16, true, true);
    row("Edit_rquadrat", "QLineEdit", erg, { 112, 168, 73, 28 }, "", none, 16, true, true);
    row("Panel_rquadrat", "QLabel", erg, { 184, 168, 41, 25 }, "r² +", yellow, 16, true, true);
    row("Edit_r", "QLineEdit", erg, { 224, 168, 73, 28 }, "", none, 16, true, true);
    row("Panel_r", "QLabel", erg, { 296, 168, 33, 25 }, "r +", yellow, 16, true, true);
    row("Edit_konst", "QLineEdit", erg, { 328, 168, 73, 28 }, "", none, 16, true, true);
    row("Panel_gleich", "QLabel", erg, { 208, 248, 25, 25 }, " =", yellow, 16, true, true);
    row("Edit_Nenner", "QLineEdit", erg, { 120, 264, 81, 28 }, "", none, 16, true, true);
    row("Panel_Bruchstrich", "QLabel", erg, { 112, 243, 97, 17 }, "___________", yellow, 16, true,
        false);
    row("Edit_Zaehler", "QLineEdit", erg, { 120, 224, 81, 28 }, "", none, 16, true, true);
}

void TestLayout::controls()
{
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, raised);

    auto* w = form->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), kind);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(Caption(w), caption);
    QCOMPARE(w->font().pixelSize(), pixels);
    QCOMPARE(w->font().bold(), bold);
    QCOMPARE(w->font().italic(), italic);
    QCOMPARE(QFontInfo(w->font()).family(), "Liberation Sans");

    const bool edit = qobject_cast<QLineEdit*>(w);
    if (colour.isValid()) {
        QCOMPARE(w->palette().color(edit ? QPalette::Base : QPalette::Window), colour);
        QVERIFY(edit || w->autoFillBackground());
    } else {
        QCOMPARE(w->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    }

    // A field draws its text in its own font: its text is as wide and its line
    // as high as in a field given that font from the start.
    if (auto* field = qobject_cast<QLineEdit*>(w)) {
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
        QCOMPARE(laidOut(field), laidOut(&same));
        field->setCursorPosition(shown);
    }

    const bool takesFocus = edit || qobject_cast<QAbstractButton*>(w);
    QCOMPARE(w->focusPolicy(), takesFocus ? Qt::StrongFocus : Qt::NoFocus);
    if (auto* panel = qobject_cast<QLabel*>(w); panel && !caption.isEmpty()) {
        QCOMPARE(panel->frameShape(), raised ? QFrame::Panel : QFrame::NoFrame);
        QCOMPARE(panel->alignment(), Qt::AlignCenter);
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
    QCOMPARE(form->Image1->pixmap().deviceIndependentSize().toSize(), QSize(289, 204));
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
