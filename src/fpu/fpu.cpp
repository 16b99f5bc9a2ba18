// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fpu/fpu.h"

#include <cmath>

namespace fpu {

std::string ReportText(const Exception& failure)
{
    std::string text = failure.Message();
    // Compared as unsigned: every byte of a UTF-8 sequence sorts after ".".
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

double Store(Extended x)
{
    if (boost::multiprecision::isnan(x))
        throw EInvalidOp();
    // Rounds once, to nearest with ties to even, into the double format,
    // denormals included; beyond DBL_MAX it gives infinity.
    const double stored = x.convert_to<double>();
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}

Extended Divide(Extended x, Extended y)
{
    if (y == 0) {
        if (x == 0 || boost::multiprecision::isnan(x))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return x / y;
}

Extended Sqrt(Extended x)
{
    if (boost::multiprecision::isnan(x) || x < 0)
        throw EInvalidOp();
    return boost::multiprecision::sqrt(x);
}

}  // namespace fpu
