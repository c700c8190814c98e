#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace calc {

// Every failure the calculation can report. The message is the German text the
// user sees; kind() is the class name, for tools that report failures by type.
class Exception : public std::runtime_error {
public:
    // The message is kept here only, not in the base too: a quoted text may be as long
    // as a batch record.
    explicit Exception(std::string message) : std::runtime_error(""), message_(std::move(message)) {}
    virtual const char* kind() const noexcept = 0;
    // The whole message. what() ends at the first NUL byte, which a quoted text may hold.
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number; the message quotes the text exactly as typed.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string_view text);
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

// The failures as a batch reports them without throwing: which exception a click
// would have thrown, and for EConvertError the text it quotes (a view into the
// texts that were read, valid as long as they are).
enum class FailureKind { ConvertError, InvalidOp, ZeroDivide, Overflow };
struct Failed {
    FailureKind kind;
    std::string_view text;
};

// The class name of the exception, as kind() gives it.
const char* kindName(FailureKind kind) noexcept;

// The message of the exception as the error box shows it, as displayedMessage gives it.
std::string displayedMessage(const Failed& failure);

}  // namespace calc
