// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Boost.Multiprecision's integers, without the standard streams' start-up.
// cpp_int.hpp includes <iostream>, though it only reads and writes through
// streams it is handed; and with libstdc++ before GCC 13 every file that
// includes <iostream> holds a static std::ios_base::Init, which builds cin,
// cout, cerr and clog and their locale's facets before main (some 0.5 MiB of
// libstdc++ touched at every start). <istream> and <ostream> declare all that
// Boost uses; <iostream> is kept out while Boost is read, and a file that
// includes it later gets it whole.

#include <istream>
#include <ostream>

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
#define ABSTAND_IOSTREAM_KEPT_OUT
#endif

#include <boost/multiprecision/cpp_int.hpp>

#ifdef ABSTAND_IOSTREAM_KEPT_OUT
#undef _GLIBCXX_IOSTREAM
#undef ABSTAND_IOSTREAM_KEPT_OUT
#endif
