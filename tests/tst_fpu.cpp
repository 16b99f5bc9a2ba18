// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <limits>
#include <string>

#include "core_test.h"
#include "fpu/fpu.h"

using fpu::Extended;

namespace {

// The operations that fault like a trapping unit.
enum class TOperation { Divide, Sqrt, Store };

// Runs one operation and names the fault it raised, or "none".
std::string FaultOf(TOperation operation, Extended x, Extended y)
{
    // The results are dropped, because only an exception thrown by the call matters here. Sqrt and
    // Store take x alone, so their rows pass 0 for y. An exception of another type is not caught
    // and fails the test case.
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

TEST_CASE("faults")
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    // The rows expect this value to overflow on Store while the largest double passes, so Extended
    // must reach beyond the range of double.
    const Extended largest = std::numeric_limits<Extended>::max();
    using O = TOperation;
    // A zero divisor alone does not decide the fault: 0/0 and NaN/0 are invalid, while 1/0 and
    // 1/-0 are zero divides. Likewise the root of -1 faults, but the root of -0 does not.
    const struct {
        const char* name;
        TOperation operation;
        Extended x, y;
        const char* fault;
    } rows[] = {
        { "zero by zero", O::Divide, 0, 0, "invalid" },
        { "NaN by zero", O::Divide, nan, 0, "invalid" },
        { "one by zero", O::Divide, 1, 0, "zero divide" },
        { "one by minus zero", O::Divide, 1, -Extended(0), "zero divide" },
        { "one by three", O::Divide, 1, 3, "none" },
        { "root of minus one", O::Sqrt, -1, 0, "invalid" },
        { "root of NaN", O::Sqrt, nan, 0, "invalid" },
        { "root of minus zero", O::Sqrt, -Extended(0), 0, "none" },
        { "store NaN", O::Store, nan, 0, "invalid" },
        { "store infinity", O::Store, -inf, 0, "overflow" },
        { "store largest extended", O::Store, largest, 0, "overflow" },
        { "store largest double", O::Store, std::numeric_limits<double>::max(), 0, "none" },
    };
    // doctest runs the test case again for each subcase and tells those in a loop apart by name,
    // so the names in a table must differ.
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            CHECK(FaultOf(row.operation, row.x, row.y) == row.fault);
        }
}

// The error box ends a sentence with a period, unless the message already
// ends in a mark that sorts at or before it.
TEST_CASE("reportText")
{
    // The last character decides: '!' (33) sorts before '.' (46) and stays as it is, while a
    // leading quotation mark changes nothing. An empty message stays empty instead of becoming a
    // lone period.
    const struct {
        const char* name;
        const char* message;
        const char* shown;
    } rows[] = {
        { "word", "Überlauf bei Fließkommaoperation", "Überlauf bei Fließkommaoperation." },
        { "quotation mark", "'x' ist kein gültiger Fließkommawert",
            "'x' ist kein gültiger Fließkommawert." },
        { "period", "Fertig.", "Fertig." },
        { "exclamation mark", "Punkt A muss ungleich Punkt B sein !",
            "Punkt A muss ungleich Punkt B sein !" },
        { "umlaut at the end", "schön", "schön." },
        { "empty", "", "" },
    };
    for (const auto& row : rows)
        SUBCASE(row.name)
        {
            CHECK(fpu::ReportText(fpu::Exception(row.message)) == row.shown);
        }
}
