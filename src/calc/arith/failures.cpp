/*
 * Turns arithmetic conditions into exceptions or recorded flags, and failures into German
 * messages. A condition reaches trap(), which throws unless a MaskedTraps is alive on the thread;
 * then it is noted there and the calculation goes on. Messages are stored without a closing
 * period, which the displayed form adds.
 */
#include "calc/failures.h"
#include "arith/traps.h"

namespace calc {

namespace {

// Starts with the quote that closes the text; notANumberMessage writes the opening one.
constexpr std::string_view kNotANumberRest = "' ist kein gültiger Fließkommawert";
constexpr std::string_view kInvalidOpMessage = "Fehler bei Fließkommaoperation";
constexpr std::string_view kZeroDivideMessage = "Fließkommadivision durch Null";
constexpr std::string_view kOverflowMessage = "Überlauf bei Fließkommaoperation";

// Built in one piece of its final size: the text may be as long as a batch record.
// ending is appended after the rest.
std::string notANumberMessage(std::string_view text, std::string_view ending = {}) {
    std::string message;
    message.reserve(1 + text.size() + kNotANumberRest.size() + ending.size());
    message += '\'';
    message += text;
    message += kNotANumberRest;
    message += ending;
    return message;
}

// Compared as bytes: in UTF-8 the last byte of any non-ASCII character is above "." too.
bool needsPeriod(std::string_view message) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
    // compare below the period. A final "t" (0x74) is above "." (0x2E) and gets one, a final "."
    // does not.
    return !message.empty() && static_cast<unsigned char>(message.back()) > '.';
}

std::string displayed(std::string_view message) {
    const bool closed = needsPeriod(message);
    std::string text;
    text.reserve(message.size() + (closed ? 1 : 0));
    text += message;
    if (closed) text += '.';
    return text;
}

}  // namespace

EConvertError::EConvertError(std::string_view text) : Exception(notANumberMessage(text)) {}
EInvalidOp::EInvalidOp() : Exception(std::string(kInvalidOpMessage)) {}
EZeroDivide::EZeroDivide() : Exception(std::string(kZeroDivideMessage)) {}
EOverflow::EOverflow() : Exception(std::string(kOverflowMessage)) {}

std::string displayedMessage(const Exception& failure) { return displayed(failure.message()); }

const char* kindName(FailureKind kind) noexcept {
    switch (kind) {
        case FailureKind::ConvertError: return "EConvertError";
        case FailureKind::InvalidOp: return "EInvalidOp";
        case FailureKind::ZeroDivide: return "EZeroDivide";
        case FailureKind::Overflow: break;
    }
    return "EOverflow";
}

std::string displayedMessage(const Failed& failure) {
    switch (failure.kind) {
        case FailureKind::ConvertError:
            // The message always ends with the rest, so testing that alone decides the period and
            // the long text is copied only once.
            return notANumberMessage(failure.text, needsPeriod(kNotANumberRest) ? "." : "");
        case FailureKind::InvalidOp: return displayed(kInvalidOpMessage);
        case FailureKind::ZeroDivide: return displayed(kZeroDivideMessage);
        case FailureKind::Overflow: break;
    }
    return displayed(kOverflowMessage);
}

namespace {
// The innermost live MaskedTraps of this thread, null when conditions throw.
thread_local MaskedTraps* activeMask = nullptr;

unsigned bit(Condition condition) { return 1u << static_cast<unsigned>(condition); }
}  // namespace

void trap(Condition condition) {
    if (activeMask) {
        // The first condition stays, while the flags collect every later one too.
        if (!activeMask->first_) activeMask->first_ = condition;
        activeMask->flags_ |= bit(condition);
        // Returns normally, so the caller must supply a masked result itself, such as infinity on
        // overflow.
        return;
    }
    switch (condition) {
        case Condition::Invalid: throw EInvalidOp();
        case Condition::ZeroDivide: throw EZeroDivide();
        case Condition::Overflow: throw EOverflow();
    }
}

// Scopes nest as a chain through outer_: conditions go to the inner one alone, and they must end
// in reverse order on the thread that began them.
MaskedTraps::MaskedTraps() noexcept : outer_(activeMask) { activeMask = this; }
MaskedTraps::~MaskedTraps() { activeMask = outer_; }

bool MaskedTraps::raised(Condition condition) const noexcept { return (flags_ & bit(condition)) != 0; }

}  // namespace calc
