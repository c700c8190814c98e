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

// The arithmetic conditions that stop a calculation.
enum class Condition { Invalid, ZeroDivide, Overflow };

// The single place where an arithmetic condition becomes a failure: throws the
// matching exception, unless a MaskedTraps on this thread is recording instead.
void trap(Condition condition);

// While alive, arithmetic conditions on this thread are recorded here instead of
// thrown, and operations deliver their masked results (infinity, NaN). Nests; the
// previous behaviour returns when it goes out of scope, even through an exception.
class MaskedTraps {
public:
    MaskedTraps() noexcept;
    ~MaskedTraps();
    MaskedTraps(const MaskedTraps&) = delete;
    MaskedTraps& operator=(const MaskedTraps&) = delete;

    bool raised(Condition condition) const noexcept;
    bool anyRaised() const noexcept { return flags_ != 0; }

private:
    friend void trap(Condition condition);
    unsigned flags_ = 0;
    MaskedTraps* outer_;
};

}  // namespace calc
