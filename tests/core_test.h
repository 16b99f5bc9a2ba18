// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the core's tests share: doctest, and how it writes the values they
// compare. The core is Qt-free, and so are its tests: the same sources run
// natively (and on aarch64 under qemu) and as WebAssembly under Node.
//
// A table is an array of rows, each with its name first, and each row is a
// subcase of its own:
//
//     for (const TRow& row : rows)
//         SUBCASE(row.name) { CHECK(...); }
//
// A failure then names its row, and a row runs alone by its test case and
// name: tst_numtext -tc=formatNumber -sc="half under dot" (doctest splits
// filters at commas: a comma in a row's name is written "\,").
#include <doctest/doctest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fpu/fpu.h"
#include "numtext/numtext.h"

namespace doctest {

// A row's expected text, a const char*, as the text it points to.
template <> struct StringMaker<const char*> {
    static String convert(const char* text) { return text ? String(text) : String("nullptr"); }
};

// All 21 significant digits, enough to tell any two extended values apart.
template <> struct StringMaker<fpu::Extended> {
    static String convert(const fpu::Extended& value)
    {
        return value.str(21, std::ios_base::scientific).c_str();
    }
};

// A list of texts as ["one", "two"].
template <> struct StringMaker<std::vector<std::string>> {
    static String convert(const std::vector<std::string>& texts)
    {
        std::string shown = "[";
        for (const std::string& text : texts)
            shown += (shown.size() > 1 ? ", \"" : "\"") + text + "\"";
        return (shown + "]").c_str();
    }
};

}  // namespace doctest

namespace core_test {

using Strings = std::vector<std::string>;

// The window's decimal comma, for the texts read and written: a fixture
// (TEST_CASE_FIXTURE) that sets it anew for every test case, each of which
// may run alone.
struct TKomma {
    TKomma() { numtext::SetDecimalSeparator(","); }
};

// text, count times over.
inline std::string Repeated(const std::string& text, std::size_t count)
{
    std::string repeated;
    repeated.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

}  // namespace core_test
