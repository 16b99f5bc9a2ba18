// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shim/test.h"

#include <chrono>
#include <cstdarg>
#include <stdexcept>

namespace QTest {

namespace {

// Runs the chosen test functions of one class and prints their results in Qt Test's manner. qExec
// selects the slots; for each, RunFunction lets the data function fill the one global table, then
// runs the slot once, or row by row with table.current set. fetchData reads from that row, while
// Call and fail print failures through Report and set the shared flag. A table is built in a fixed
// order: columns, then a row, then its values.
struct Column {
    std::string name;
    std::type_index type;
};

// values[i] belongs to columns[i]; a row may hold fewer values than there are columns, but Append
// refuses more.
struct Row {
    std::string tag;
    std::vector<std::any> values;
};

// The table of the test function under way and the row it runs on.
struct Table {
    std::vector<Column> columns;
    std::vector<Row> rows;
    // Points into rows. Null while a data function runs and for a test without columns; Report
    // then prints empty parentheses.
    const Row* current = nullptr;
};

Table table;
std::string className;
std::string functionName;
bool failed = false;

// A fault in a test's own table, which ends its test function, as Qt's
// assertion would end the program.
class TableFault : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Location(const char* file, int line)
{
    return "   Loc: [" + std::string(file) + "(" + std::to_string(line) + ")]";
}

void Report(const std::string& message)
{
    std::string name = className + "::" + functionName + "(";
    if (table.current)
        name += table.current->tag;
    name += ")";
    std::printf("FAIL!  : %s %s\n", name.c_str(), message.c_str());
}

// Runs one call of a slot, so that every exception leaving it is a failure.
void Call(const std::function<void(QObject*)>& slot, QObject* object)
{
    // TableFault derives from std::runtime_error, so its handler has to come before the one for
    // std::exception, which would otherwise take it and add the prefix about an unhandled
    // exception.
    try {
        slot(object);
    } catch (const TableFault& fault) {
        Report(fault.what());
        failed = true;
    } catch (const std::exception& e) {
        Report(std::string("Caught unhandled exception: ") + e.what());
        failed = true;
    } catch (...) {
        Report("Caught unhandled exception");
        failed = true;
    }
}

// The first match wins; null if there is none. The pointer goes into the table's own vector and
// holds only as long as that is neither changed nor destroyed.
const SlotTable::Slot* Find(const SlotTable& registered, const std::string& name)
{
    for (const SlotTable::Slot& slot : registered.entries())
        if (slot.name == name)
            return &slot;
    return nullptr;
}

bool IsSpecial(const std::string& name)
{
    return name == "initTestCase" || name == "cleanupTestCase" || name == "init"
        || name == "cleanup" || name.ends_with("_data");
}

// Runs a test function on every row of its table, or on the one tagged
// `only`; init and cleanup around each. Returns whether it passed.
bool RunFunction(QObject* object, const SlotTable& registered, const SlotTable::Slot& slot,
    const std::string& only)
{
    functionName = slot.name;
    failed = false;
    table = {};
    // A fault in the data function sets failed, and then neither branch below runs the test.
    if (slot.data)
        Call(slot.data, object);
    const SlotTable::Slot* init = Find(registered, "init");
    const SlotTable::Slot* cleanup = Find(registered, "cleanup");
    const auto runOnce = [&] {
        if (init)
            Call(init->run, object);
        if (!failed)
            Call(slot.run, object);
        // Does not depend on failed: cleanup runs after a failed init or test too.
        if (cleanup)
            Call(cleanup->run, object);
    };
    bool ran = false;
    // No columns means no table: the test runs once, and a tag given for it is not looked at.
    if (!failed && table.columns.empty()) {
        runOnce();
        ran = true;
    } else if (!failed) {
        for (const Row& row : table.rows) {
            if (!only.empty() && row.tag != only)
                continue;
            table.current = &row;
            runOnce();
            ran = true;
        }
        table.current = nullptr;
    }
    if (!ran && !failed) {
        std::printf("FAIL!  : %s::%s() Unknown test data tag: '%s'\n", className.c_str(),
            functionName.c_str(), only.c_str());
        failed = true;
    }
    if (!failed)
        std::printf("PASS   : %s::%s()\n", className.c_str(), functionName.c_str());
    table = {};
    return !failed;
}

// The functions named on the command line, each perhaps with ":tag", else
// all of them.
std::vector<std::pair<const SlotTable::Slot*, std::string>> Selected(
    const SlotTable& registered, int argc, char** argv)
{
    std::vector<std::pair<const SlotTable::Slot*, std::string>> selected;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i], tag;
        // "sum:a:b" splits at the first colon into the function sum and the tag a:b. The tag has
        // to be copied out before resize cuts the name.
        if (const std::size_t colon = name.find(':'); colon != std::string::npos) {
            tag = name.substr(colon + 1);
            name.resize(colon);
        }
        const SlotTable::Slot* slot = Find(registered, name);
        if (!slot || IsSpecial(name)) {
            std::printf("Unknown test function: '%s'.\n", name.c_str());
            std::exit(1);
        }
        selected.emplace_back(slot, tag);
    }
    if (argc <= 1)
        for (const SlotTable::Slot& slot : registered.entries())
            if (!IsSpecial(slot.name))
                selected.emplace_back(&slot, std::string());
    return selected;
}

}  // namespace

// Needs a row, which newRow adds before it hands out a TestData. The count of values so far is the
// column index: the third value goes to column 2. Types must match exactly, so an int streamed
// into a double column throws.
void TestData::Append(std::any value, const std::type_info& type)
{
    Row& row = table.rows.back();
    const std::size_t i = row.values.size();
    if (i >= table.columns.size())
        throw TableFault("row '" + row.tag + "' has more values than the table has columns");
    if (table.columns[i].type != type)
        throw TableFault("row '" + row.tag + "': the value for column '" + table.columns[i].name
            + "' is of another type than the column");
    row.values.push_back(std::move(value));
}

void addColumnOfType(const char* name, const std::type_info& type)
{
    table.columns.push_back({ name, type });
}

TestData& newRow(const char* tag)
{
    // Holds no data itself: values go to the last row of the table, so a kept reference writes to
    // whichever row is newest.
    static TestData data;
    if (table.columns.empty())
        throw TableFault("newRow before any column");
    table.rows.push_back({ tag, {} });
    return data;
}

TestData& addRow(const char* format, ...)
{
    char tag[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(tag, sizeof tag, format, args);
    va_end(args);
    return newRow(tag);
}

// The reference goes into the table, which RunFunction clears at its end. The name gives the
// column's index, and the index gives the value; a row that is too short is a fault only when a
// missing value is fetched.
const std::any& fetchData(const char* name, const std::type_info& type)
{
    if (!table.current)
        throw TableFault(std::string("QFETCH(") + name + ") without a data row");
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        if (table.columns[i].name == name) {
            if (table.columns[i].type != type)
                throw TableFault(
                    std::string("QFETCH(") + name + ") of another type than its column");
            if (i >= table.current->values.size())
                throw TableFault(
                    std::string("row '") + table.current->tag + "' has no value for " + name);
            return table.current->values[i];
        }
    throw TableFault(std::string("QFETCH: no column ") + name);
}

void fail(const std::string& message, const char* file, int line)
{
    Report(message + "\n" + Location(file, line));
    failed = true;
}

bool qVerify(
    bool statement, const char* statementText, const char* description, const char* file, int line)
{
    if (!statement)
        fail("'" + std::string(statementText) + "' returned FALSE. (" + description + ")", file,
            line);
    return statement;
}

int qExec(
    QObject* object, const char* testClass, const SlotTable& registered, int argc, char** argv)
{
    className = testClass;
    const auto selected = Selected(registered, argc, argv);
    const auto start = std::chrono::steady_clock::now();
    std::printf("********* Start testing of %s *********\n", testClass);
    int passed = 0, failures = 0;
    const auto count = [&](bool ok) { ok ? ++passed : ++failures; };
    // initTestCase and cleanupTestCase run and count even where the class
    // has none, as in Qt.
    const SlotTable::Slot none { {}, [](QObject*) {}, {} };
    const auto special = [&](const char* name) {
        const SlotTable::Slot* slot = Find(registered, name);
        SlotTable::Slot named = slot ? *slot : none;
        named.name = name;
        return named;
    };
    // The empty SlotTable keeps init and cleanup from running around initTestCase. If it fails,
    // the selected tests are skipped, but cleanupTestCase still runs. Three passing tests thus
    // give "5 passed".
    const bool initialised = RunFunction(object, SlotTable(), special("initTestCase"), {});
    count(initialised);
    if (initialised)
        for (const auto& [slot, tag] : selected)
            count(RunFunction(object, registered, *slot, tag));
    count(RunFunction(object, SlotTable(), special("cleanupTestCase"), {}));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::printf("Totals: %d passed, %d failed, 0 skipped, 0 blacklisted, %lldms\n", passed,
        failures, static_cast<long long>(ms.count()));
    std::printf("********* Finished testing of %s *********\n", testClass);
    std::fflush(stdout);
    // An exit status often keeps only eight bits, in which 256 failures would read as 0, success.
    return std::min(failures, 127);
}

}  // namespace QTest
