// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Extended arithmetic. The faults it raises are declared in faults.h.
//
// Every formula of the program is evaluated with Extended operands and
// rounded to a double only when its result is stored. Extended is the x87
// extended format, computed in software so that every machine gives the same
// digits: a 64-bit significand, binary exponents from -16382 to 16383, each
// operation rounded to nearest, ties to even. Unlike the x87 unit it has no
// denormals: a result below 2^-16382 (about 3.4E-4932) becomes zero, which
// makes no difference once it is stored as a double.
//
// The x87 unit could trap invalid operations, division by zero and overflow;
// here the faults are detected explicitly at the points where a trapping unit
// would have raised them: Store, Divide and Sqrt.

#include "fpu/cpp_int.h"  // before Boost.Multiprecision's other headers
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdint>

#include "fpu/faults.h"

namespace fpu {

// Expression templates are off: every operation rounds, as one x87
// instruction does, so that a formula is evaluated in the order it is written.
using Extended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void,
        std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

// Rounds x to the nearest double. A value that rounds beyond the double range
// raises EOverflow, a NaN raises EInvalidOp; a value below the smallest
// denormal rounds silently to zero, as underflow is not a fault.
double Store(Extended x);

// x / y, with the faults of a trapping unit: 0/0 is an invalid operation,
// anything else divided by zero a division by zero.
Extended Divide(Extended x, Extended y);

// The square root; a negative radicand is an invalid operation.
Extended Sqrt(Extended x);

}  // namespace fpu
