#pragma once

// Extended arithmetic and its faults.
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

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace fpu {

// Expression templates are off: every operation rounds, as one x87
// instruction does, so that a formula is evaluated in the order it is written.
using Extended = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void,
        std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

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

// A failure's message as the error box shows it: with a period added when
// the message ends in a character that sorts after ".", as a word or a
// closing quotation mark does.
std::string ReportText(const Exception& failure);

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
