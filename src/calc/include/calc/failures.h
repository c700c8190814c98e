#pragma once

#include <stdexcept>
#include <string>

namespace calc {

// Every failure the calculation can report. The message is the German text the
// user sees; kind() is the class name, for tools that report failures by type.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
    virtual const char* kind() const noexcept = 0;
    // The whole message. what() ends at the first NUL byte, which a quoted text may hold.
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that is not a number; the message quotes the text exactly as typed.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& text);
    const char* kind() const noexcept override { return "EConvertError"; }
};

// Square root of a negative number, 0/0, or an integer conversion out of range.
class EInvalidOp : public Exception {
public:
    EInvalidOp();
    const char* kind() const noexcept override { return "EInvalidOp"; }
};

// A non-zero number divided by zero.
class EZeroDivide : public Exception {
public:
    EZeroDivide();
    const char* kind() const noexcept override { return "EZeroDivide"; }
};

// A result too large for its destination format.
class EOverflow : public Exception {
public:
    EOverflow();
    const char* kind() const noexcept override { return "EOverflow"; }
};

// The message as an error box shows it: with a final "." unless it is empty or
// already ends in a character at or below "." (such as "." itself or "!").
std::string displayedMessage(const Exception& failure);

}  // namespace calc
