// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The faults of the arithmetic and the base of every failure the program
// reports to the user. Apart from fpu.h, so that whoever only catches or
// reports a failure, as the window and its frame do, needs no Boost.

#include <exception>
#include <string>
#include <utility>

namespace fpu {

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

}  // namespace fpu
