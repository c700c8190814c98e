#include "calc/failures.h"
#include "arith/traps.h"

namespace calc {

namespace {

// Built in one piece of its final size: the text may be as long as a batch record.
std::string notANumberMessage(std::string_view text) {
    constexpr std::string_view kRest = "' ist kein gültiger Fließkommawert";
    std::string message;
    message.reserve(1 + text.size() + kRest.size());
    message += '\'';
    message += text;
    message += kRest;
    return message;
}

}  // namespace

EConvertError::EConvertError(std::string_view text) : Exception(notANumberMessage(text)) {}
EInvalidOp::EInvalidOp() : Exception("Fehler bei Fließkommaoperation") {}
EZeroDivide::EZeroDivide() : Exception("Fließkommadivision durch Null") {}
EOverflow::EOverflow() : Exception("Überlauf bei Fließkommaoperation") {}

std::string displayedMessage(const Exception& failure) {
    const std::string& message = failure.message();
    // Compared as bytes: in UTF-8 the last byte of any non-ASCII character is above "." too.
    const bool closed = !message.empty() && static_cast<unsigned char>(message.back()) > '.';
    std::string text;
    text.reserve(message.size() + (closed ? 1 : 0));
    text += message;
    if (closed) text += '.';
    return text;
}

namespace {
thread_local MaskedTraps* activeMask = nullptr;

unsigned bit(Condition condition) { return 1u << static_cast<unsigned>(condition); }
}  // namespace

void trap(Condition condition) {
    if (activeMask) {
        activeMask->flags_ |= bit(condition);
        return;
    }
    switch (condition) {
        case Condition::Invalid: throw EInvalidOp();
        case Condition::ZeroDivide: throw EZeroDivide();
        case Condition::Overflow: throw EOverflow();
    }
}

MaskedTraps::MaskedTraps() noexcept : outer_(activeMask) { activeMask = this; }
MaskedTraps::~MaskedTraps() { activeMask = outer_; }

bool MaskedTraps::raised(Condition condition) const noexcept { return (flags_ & bit(condition)) != 0; }

}  // namespace calc
