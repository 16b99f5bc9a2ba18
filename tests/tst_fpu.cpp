// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include <limits>

#include "fpu/fpu.h"

using fpu::Extended;

namespace {

// The operations that fault like a trapping unit.
enum class TOperation { Divide, Sqrt, Store };

// Runs one operation and names the fault it raised, or "none".
QString FaultOf(TOperation operation, Extended x, Extended y)
{
    try {
        switch (operation) {
        case TOperation::Divide:
            fpu::Divide(x, y);
            break;
        case TOperation::Sqrt:
            fpu::Sqrt(x);
            break;
        case TOperation::Store:
            fpu::Store(x);
            break;
        }
    } catch (const fpu::EInvalidOp&) {
        return "invalid";
    } catch (const fpu::EZeroDivide&) {
        return "zero divide";
    } catch (const fpu::EOverflow&) {
        return "overflow";
    }
    return "none";
}

}  // namespace

Q_DECLARE_METATYPE(TOperation)
Q_DECLARE_METATYPE(Extended)

class TestFpu : public QObject {
    Q_OBJECT

private slots:
    void faults_data();
    void faults();
    void reportText_data();
    void reportText();
};

void TestFpu::faults_data()
{
    QTest::addColumn<TOperation>("operation");
    QTest::addColumn<Extended>("x");
    QTest::addColumn<Extended>("y");
    QTest::addColumn<QString>("fault");

    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended largest = std::numeric_limits<Extended>::max();
    using O = TOperation;
    QTest::newRow("zero by zero") << O::Divide << Extended(0) << Extended(0) << "invalid";
    QTest::newRow("NaN by zero") << O::Divide << nan << Extended(0) << "invalid";
    QTest::newRow("one by zero") << O::Divide << Extended(1) << Extended(0) << "zero divide";
    QTest::newRow("one by minus zero") << O::Divide << Extended(1) << -Extended(0) << "zero divide";
    QTest::newRow("one by three") << O::Divide << Extended(1) << Extended(3) << "none";
    QTest::newRow("root of minus one") << O::Sqrt << Extended(-1) << Extended(0) << "invalid";
    QTest::newRow("root of NaN") << O::Sqrt << nan << Extended(0) << "invalid";
    QTest::newRow("root of minus zero") << O::Sqrt << -Extended(0) << Extended(0) << "none";
    QTest::newRow("store NaN") << O::Store << nan << Extended(0) << "invalid";
    QTest::newRow("store infinity") << O::Store << -inf << Extended(0) << "overflow";
    QTest::newRow("store largest extended") << O::Store << largest << Extended(0) << "overflow";
    QTest::newRow("store largest double")
        << O::Store << Extended(std::numeric_limits<double>::max()) << Extended(0) << "none";
}

void TestFpu::faults()
{
    QFETCH(TOperation, operation);
    QFETCH(Extended, x);
    QFETCH(Extended, y);
    QFETCH(QString, fault);
    QCOMPARE(FaultOf(operation, x, y), fault);
}

// The error box ends a sentence with a period, unless the message already
// ends in a mark that sorts at or before it.
void TestFpu::reportText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("word") << "Überlauf bei Fließkommaoperation"
                          << "Überlauf bei Fließkommaoperation.";
    QTest::newRow("quotation mark") << "'x' ist kein gültiger Fließkommawert"
                                    << "'x' ist kein gültiger Fließkommawert.";
    QTest::newRow("period") << "Fertig." << "Fertig.";
    QTest::newRow("exclamation mark") << "Punkt A muss ungleich Punkt B sein !"
                                      << "Punkt A muss ungleich Punkt B sein !";
    QTest::newRow("umlaut at the end") << "schön" << "schön.";
    QTest::newRow("empty") << "" << "";
}

void TestFpu::reportText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(fpu::ReportText(fpu::Exception(message.toStdString()))), shown);
}

QTEST_APPLESS_MAIN(TestFpu)
#include "tst_fpu.moc"
