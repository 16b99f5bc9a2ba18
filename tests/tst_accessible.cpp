// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

#include "mainwindow/TForm1.h"
#include "numtext/numtext.h"
#include "worked_example.h"

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The accessibles below root, depth first: the tree a screen reader walks.
QList<QAccessibleInterface*> Descendants(QAccessibleInterface* root)
{
    QList<QAccessibleInterface*> found;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        found << child << Descendants(child);
    }
    return found;
}

}  // namespace

class TestAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete form; }
    void everyControlIsNamed();
    void shownTexts_data();
    void shownTexts();
    void panelsLabelTheirFields_data();
    void panelsLabelTheirFields();
    void buddiesChangeNothingVisible();

private:
    TForm1* form = nullptr;
};

void TestAccessible::initTestCase()
{
    // A screen reader switches accessibility on, and the offscreen platform
    // has none to do it. The interfaces are there either way; switched on,
    // the fields also announce their changes, as they do for a reader.
    QAccessible::setActive(true);
    numtext::SetDecimalSeparator(",");
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestAccessible::everyControlIsNamed()
{
    QAccessibleInterface* window = Accessible(form);
    QCOMPARE(window->text(QAccessible::Name), "Abstände mit Analysismethode");
    QVERIFY(!window->text(QAccessible::Description).isEmpty());

    // The fields and buttons as a screen reader finds them in the tree, each
    // under a name of its own. Qt names a field without one after a panel
    // that labels it or after its frame ("Ergebnisse"), and a button after
    // its caption: the name must be the one the form gives it.
    QHash<QString, QString> owners;  // accessible name, control
    QStringList reached;
    for (QAccessibleInterface* iface : Descendants(window)) {
        const QAccessible::Role role = iface->role();
        if (role != QAccessible::EditableText && role != QAccessible::PushButton)
            continue;
        const QWidget* widget = qobject_cast<QWidget*>(iface->object());
        QVERIFY(widget);
        const QString control = widget->objectName();
        const QString name = iface->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty() && !name.contains(u'&') && name == widget->accessibleName(),
            qPrintable(QString("%1: \"%2\"").arg(control, name)));
        QVERIFY2(!owners.contains(name),
            qPrintable(QString("%1 and %2 are both \"%3\"").arg(owners[name], control, name)));
        owners.insert(name, control);
        reached << control;
    }

    // Every one of them: the nine inputs, the line and the results, OK and
    // the close button.
    QStringList controls;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            controls << w->objectName();
    reached.sort();
    controls.sort();
    QCOMPARE(reached, controls);
}

void TestAccessible::shownTexts_data()
{
    QTest::addColumn<QString>("text");
    // The worked example at start-up, every field.
    for (const worked_example::TFeld& feld : worked_example::kFelder)
        QTest::newRow(feld.name) << QString(feld.text);
}

// A field's text read the two ways a screen reader reads it: as the text it
// holds, and as its value.
void TestAccessible::shownTexts()
{
    QFETCH(QString, text);
    auto* field = form->findChild<QLineEdit*>(QTest::currentDataTag());
    QVERIFY(field);
    QAccessibleInterface* iface = Accessible(field);
    QAccessibleTextInterface* shown = iface->textInterface();
    QVERIFY(shown);
    QCOMPARE(shown->text(0, shown->characterCount()), text);
    QCOMPARE(iface->text(QAccessible::Value), text);
}

void TestAccessible::panelsLabelTheirFields_data()
{
    QTest::addColumn<QString>("field");
    const QList<QPair<const char*, const char*>> labels = { { "PanelA", "FloatEdit_ax" },
        { "PanelB", "FloatEdit_bx" }, { "PanelC", "FloatEdit_cx" },
        { "Panel_g_x_gleich", "Edit_ax" }, { "Panel_r_Gerade", "Edit_ux" },
        { "_f_von_r", "Edit_rquadrat" }, { "Panel_rquadrat", "Edit_rquadrat" },
        { "Panel_r", "Edit_r" }, { "Panel_rmin", "Edit_Zaehler" }, { "Panel_gleich", "Edit_rmin" },
        { "Panel_dmin", "Edit_dmin" }, { "Panel_A_Dreieck", "Edit_Flaeche" } };
    for (const auto& [panel, field] : labels)
        QTest::newRow(panel) << field;
}

// A screen reader learns from a panel which field it labels.
void TestAccessible::panelsLabelTheirFields()
{
    QFETCH(QString, field);
    QAccessibleInterface* panel
        = Accessible(form->findChild<QLabel*>(QString(QTest::currentDataTag())));
    QVERIFY(panel);
    QStringList labelled;
    for (const auto& [other, relation] : panel->relations(QAccessible::Labelled))
        labelled << other->object()->objectName();
    QCOMPARE(labelled, QStringList { field });
}

void TestAccessible::buddiesChangeNothingVisible()
{
    // A buddy makes an "&" in its panel's text an access key, drawn as an
    // underline under the next letter; the panels have none and look the same
    // with their buddy as without it. A buddy is a field the panel labels.
    bool labelled = false;
    for (QLabel* panel : form->findChildren<QLabel*>()) {
        QWidget* buddy = panel->buddy();
        if (!buddy)
            continue;
        labelled = true;
        QVERIFY2(buddy->focusPolicy() & Qt::TabFocus, qPrintable(panel->objectName()));
        const QImage with = panel->grab().toImage();
        // A label keeps drawing its access key when it loses its buddy, until
        // its text changes while it has one.
        const QString text = panel->text();
        panel->setText(QString());
        panel->setBuddy(nullptr);
        panel->setText(text);
        const QImage without = panel->grab().toImage();
        panel->setBuddy(buddy);
        QVERIFY2(with == without, qPrintable(panel->objectName()));
    }
    QVERIFY(labelled);
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
