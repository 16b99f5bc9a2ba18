#pragma once

// Extended arithmetic and its faults.
//
// Every formula of the program is evaluated with long double operands, that
// is in the x87 extended format with a 64-bit significand, and rounded to a
// double only when its result is stored. The x87 unit could trap invalid
// operations, division by zero and overflow, but a signal cannot become a
// clean C++ exception, so the faults are detected explicitly at the points
// where a trapping unit would have raised them: Store, Divide and Sqrt.

#include <exception>
#include <limits>
#include <string>
#include <utility>

static_assert(std::numeric_limits<long double>::digits == 64,
    "abstand computes in the x87 extended format: long double must "
    "have a 64-bit significand (x86-64 Linux)");

namespace fpu {

using Extended = long double;

// Base of every failure the program reports to the user. The message is
// German, UTF-8, and shown as it stands (the report adds the final period).
class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : FMessage(std::move(message))
    {
    }
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }

private:
    std::string FMessage;
};

// Abandons a handler without any report.
class EAbort : public Exception {
public:
    EAbort()
        : Exception({})
    {
    }
};

class EMathError : public Exception {
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp()
        : EMathError("Fehler bei Fließkommaoperation")
    {
    }
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide()
        : EMathError("Fließkommadivision durch Null")
    {
    }
};

class EOverflow : public EMathError {
public:
    EOverflow()
        : EMathError("Überlauf bei Fließkommaoperation")
    {
    }
};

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
