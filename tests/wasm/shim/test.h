// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt Test as far as the core's tests use it, so that tests/tst_fpu.cpp,
// tst_numtext.cpp, tst_calc.cpp and tst_exact.cpp run unchanged as
// WebAssembly. A test class's private slots reach the runner through the
// file tst_X.moc that tests/wasm/moc.py writes: the slots in order, each test
// with its _data function. The output and the exit code (the number of
// failed test functions) follow Qt's.

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "shim/string.h"

// Gives test classes Qt Test's macros on top of plain templates. QTEST_APPLESS_MAIN has the class
// register its slots in a SlotTable and hands that to qExec, which calls them as stored callables.
// A data function adds columns, then rows whose values are streamed in column order; QFETCH reads
// them back by column name and type. The check macros record a failure and return from the
// function they stand in, while fail alone only records.
class QObject {
public:
    virtual ~QObject() = default;
};

namespace QTest {

class SlotTable;

}  // namespace QTest

// What moc would generate is declared here and written into tst_X.moc.
#define Q_OBJECT                                                                                   \
public:                                                                                            \
    static const char* qt_className();                                                             \
    static void qt_registerSlots(QTest::SlotTable& table);                                         \
                                                                                                   \
private:
#define slots
#define Q_SLOTS
// Qt 6 needs no registration of a column's type; neither does this.
#define Q_DECLARE_METATYPE(Type)

namespace QTest {

// The slots of a test class, in their order of declaration.
class SlotTable {
public:
    struct Slot {
        std::string name;
        std::function<void(QObject*)> run;
        std::function<void(QObject*)> data;  // the _data function, or empty
    };

    // Wraps the member pointers so that one table can hold slots of different classes derived from
    // QObject. The cast is not checked: the object later handed to run must be a T. Access is
    // checked where the pointer is named, so a static member of T can register private slots.
    template <typename T> void add(const char* name, void (T::*run)(), void (T::*data)() = nullptr)
    {
        Slot slot { name, [run](QObject* o) { (static_cast<T*>(o)->*run)(); }, {} };
        // Without this test, a lambda around a null member pointer would make data look set, and
        // RunFunction would call it.
        if (data)
            slot.data = [data](QObject* o) { (static_cast<T*>(o)->*data)(); };
        FSlots.push_back(std::move(slot));
    }
    const std::vector<Slot>& entries() const { return FSlots; }

private:
    std::vector<Slot> FSlots;
};

int qExec(QObject* object, const char* className, const SlotTable& table, int argc, char** argv);

// One row of a _data function's table, filled value by value.
class TestData {
public:
    template <typename T> TestData& operator<<(const T& value)
    {
        // T is the type as streamed, with no conversion: 1 is an int and does not fit a double
        // column, 1.0 does.
        Append(std::any(value), typeid(T));
        return *this;
    }
    // A text literal fills a QString column, as in Qt.
    TestData& operator<<(const char* value)
    {
        // A literal matches both operators equally well, and the non-template one wins. It is
        // stored as a QString, since Append accepts only the column's exact type.
        Append(std::any(QString(value)), typeid(QString));
        return *this;
    }

private:
    void Append(std::any value, const std::type_info& type);
};

void addColumnOfType(const char* name, const std::type_info& type);
template <typename T> void addColumn(const char* name)
{
    addColumnOfType(name, typeid(T));
}
TestData& newRow(const char* tag);
TestData& addRow(const char* format, ...);

// The current row's value in the named column, which must be of type T.
const std::any& fetchData(const char* name, const std::type_info& type);
template <typename T> T fetch(const char* name)
{
    // Append has compared the value's type with the column's, and fetchData has compared T with
    // it, so this cast finds a T. The result is a copy, which outlives the table.
    return std::any_cast<T>(fetchData(name, typeid(T)));
}

// Records a failure of the current test function and row.
void fail(const std::string& message, const char* file, int line);

// The order of the branches matters: a bool can be streamed too and would print as 1 or 0. The
// last branch lets types without operator<< be compared all the same.
template <typename T> std::string toString(const T& value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return '"' + value.toStdString() + '"';
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        // 17 significant digits tell any two different doubles apart: 0.1 prints as
        // 0.10000000000000001. A long double is narrowed first.
        std::snprintf(buffer, sizeof buffer, "%.17g", double(value));
        return buffer;
    } else if constexpr (requires(std::ostream & out) { out << value; }) {
        std::ostringstream out;
        out.precision(21);
        out << value;
        return out.str();
    } else {
        return "<value>";
    }
}

// Qt's comparison of floating-point values: equal infinities, both NaN, or
// equal to about twelve significant digits (zero compares with zero only
// within 1e-12).
template <typename T> bool floatingEqual(T actual, T expected)
{
    switch (std::fpclassify(expected)) {
    case FP_INFINITE:
        return (expected < 0) == (actual < 0) && std::isinf(actual);
    case FP_NAN:
        return std::isnan(actual);
    case FP_NORMAL:
        // The allowed difference grows with the values: for 1000 it is about 1e-9. A NaN in actual
        // makes the comparison false.
        if (std::fabs(expected) > 1e-12)
            return std::fabs(actual - expected) * 1e12
                <= std::min(std::fabs(actual), std::fabs(expected));
        [[fallthrough]];
    default:
        // Takes expected values that are zero, subnormal or normal up to 1e-12, and looks at
        // actual alone: an expected 1e-13 accepts 0.
        return std::fabs(actual) <= 1e-12;
    }
}

template <typename A, typename B>
bool qCompare(const A& actual, const B& expected, const char* actualText, const char* expectedText,
    const char* file, int line)
{
    bool equal;
    // The tolerance applies only if both sides have the same floating-point type; a float against
    // a double, or a double against an int, is compared with ==.
    if constexpr (std::is_floating_point_v<A> && std::is_same_v<A, B>)
        equal = floatingEqual(actual, expected);
    else
        equal = actual == expected;
    if (equal)
        return true;
    const std::string a = actualText, e = expectedText;
    const std::size_t width = std::max(a.size(), e.size());
    fail("Compared values are not the same\n   Actual   (" + a + ")"
            + std::string(width - a.size(), ' ') + ": " + toString(actual) + "\n   Expected (" + e
            + ")" + std::string(width - e.size(), ' ') + ": " + toString(expected),
        file, line);
    return false;
}

// More specialised than the template above, so two lists of the same element type come here.
// Elements are compared with ==, doubles too, without the tolerance of floatingEqual. The sizes
// are compared first, so that one index serves both lists; only the first difference is reported.
template <typename T>
bool qCompare(const QList<T>& actual, const QList<T>& expected, const char* actualText,
    const char* expectedText, const char* file, int line)
{
    const std::string a = actualText, e = expectedText;
    if (actual.size() != expected.size()) {
        fail("Compared lists have different sizes.\n   Actual   (" + a
                + ") size: " + std::to_string(actual.size()) + "\n   Expected (" + e
                + ") size: " + std::to_string(expected.size()),
            file, line);
        return false;
    }
    for (qsizetype i = 0; i < actual.size(); ++i)
        if (!(actual[i] == expected[i])) {
            fail("Compared lists differ at index " + std::to_string(i) + ".\n   Actual   (" + a
                    + "): " + toString(actual[i]) + "\n   Expected (" + e
                    + "): " + toString(expected[i]),
                file, line);
            return false;
        }
    return true;
}

bool qVerify(
    bool statement, const char* statementText, const char* description, const char* file, int line);

}  // namespace QTest

// The one name serves as the variable and as the column. A type with a comma, such as
// std::pair<int, int>, would be split into two macro arguments and needs an alias.
#define QFETCH(Type, name) Type name = QTest::fetch<Type>(#name)

// The return leaves only the function the macro stands in, which must return void. Used in a
// helper, it ends the helper while the test goes on, with the failure recorded. The loop makes the
// macro one statement, so that it can stand before an else.
#define QCOMPARE(actual, expected)                                                                 \
    do {                                                                                           \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))            \
            return;                                                                                \
    } while (false)

#define QVERIFY2(statement, description)                                                           \
    do {                                                                                           \
        if (!QTest::qVerify(                                                                       \
                static_cast<bool>(statement), #statement, description, __FILE__, __LINE__))        \
            return;                                                                                \
    } while (false)

#define QVERIFY(statement) QVERIFY2(statement, "")

// The statement comes last, as variable arguments, so it may contain commas. The inner try
// swallows the expected exception and the test goes on; whatever else is thrown passes to the
// outer handlers, which record the failure and return. With two levels, std::exception can itself
// be the expected type without clashing with the outer handler.
#define QVERIFY_THROWS_EXCEPTION(exceptiontype, ...)                                               \
    do {                                                                                           \
        try {                                                                                      \
            try {                                                                                  \
                __VA_ARGS__;                                                                       \
                QTest::fail("Expected exception of type " #exceptiontype " to be thrown"           \
                            " but no exception caught",                                            \
                    __FILE__, __LINE__);                                                           \
                return;                                                                            \
            } catch (const exceptiontype&) {                                                       \
            }                                                                                      \
        } catch (const std::exception& e) {                                                        \
            QTest::fail(std::string("Expected exception of type " #exceptiontype                   \
                                    " to be thrown but std::exception caught with message: ")      \
                    + e.what(),                                                                    \
                __FILE__, __LINE__);                                                               \
            return;                                                                                \
        } catch (...) {                                                                            \
            QTest::fail("Expected exception of type " #exceptiontype " to be thrown"               \
                        " but unknown exception caught",                                           \
                __FILE__, __LINE__);                                                               \
            return;                                                                                \
        }                                                                                          \
    } while (false)

// One object serves all the test functions, so members set by one are still there for the next
// unless init resets them.
#define QTEST_APPLESS_MAIN(TestObject)                                                             \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        TestObject test;                                                                           \
        QTest::SlotTable table;                                                                    \
        TestObject::qt_registerSlots(table);                                                       \
        return QTest::qExec(&test, TestObject::qt_className(), table, argc, argv);                 \
    }
