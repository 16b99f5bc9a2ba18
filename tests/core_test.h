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
// filters at commas: a comma in a row's name is written "\,"). -s lists
// every row as it runs. A filter that matches nothing passes with
// "assertions: 0".
//
// A row that fails a REQUIRE, or throws where no CHECK catches it, ends its
// table: the rows after it do not run. Rows therefore CHECK, and test what
// depends on an earlier check inside an if.
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fpu/fpu.h"

namespace core_test {

using Strings = std::vector<std::string>;

// A text in quotes, its quotes, backslashes and control characters escaped:
// spaces at its ends and an empty text show.
inline std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace core_test

namespace doctest {

// Texts as core_test::Quoted writes them; a row's expected text, a const
// char*, as the text it points to.
template <> struct StringMaker<std::string> {
    static String convert(const std::string& text) { return core_test::Quoted(text).c_str(); }
};
template <> struct StringMaker<const char*> {
    static String convert(const char* text)
    {
        return text ? core_test::Quoted(text).c_str() : String("nullptr");
    }
};

// 21 significant digits, enough to tell any two extended values apart.
template <> struct StringMaker<fpu::Extended> {
    static String convert(const fpu::Extended& value)
    {
        return value.str(20, std::ios_base::scientific).c_str();
    }
};

// A list of texts as ["one", "two"].
template <> struct StringMaker<std::vector<std::string>> {
    static String convert(const std::vector<std::string>& texts)
    {
        std::string shown = "[";
        for (const std::string& text : texts)
            shown += (shown.size() > 1 ? ", " : "") + core_test::Quoted(text);
        return (shown + "]").c_str();
    }
};

}  // namespace doctest

namespace core_test {

// The count texts of list from first on, or as many as there are.
inline Strings Slice(const Strings& list, std::size_t first, std::size_t count = std::string::npos)
{
    first = std::min(first, list.size());
    count = std::min(count, list.size() - first);
    return Strings(list.begin() + static_cast<std::ptrdiff_t>(first),
        list.begin() + static_cast<std::ptrdiff_t>(first + count));
}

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
