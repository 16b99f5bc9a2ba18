#include "fpu/fpu.h"

#include <cmath>

namespace fpu {

double Store(Extended x)
{
    if (std::isnan(x))
        throw EInvalidOp();
    const double stored = static_cast<double>(x);
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}

Extended Divide(Extended x, Extended y)
{
    if (y == 0) {
        if (x == 0 || std::isnan(x))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return x / y;
}

Extended Sqrt(Extended x)
{
    if (std::isnan(x) || x < 0)
        throw EInvalidOp();
    return std::sqrt(x);
}

}  // namespace fpu
