#include "calc/failures.h"
#include "arith/traps.h"

namespace calc {

EConvertError::EConvertError(const std::string& text)
    : Exception("'" + text + "' ist kein gültiger Fließkommawert") {}
EInvalidOp::EInvalidOp() : Exception("Fehler bei Fließkommaoperation") {}
EZeroDivide::EZeroDivide() : Exception("Fließkommadivision durch Null") {}
EOverflow::EOverflow() : Exception("Überlauf bei Fließkommaoperation") {}

std::string displayedMessage(const Exception& failure) {
    std::string text = failure.message();
    // Compared as bytes: in UTF-8 the last byte of any non-ASCII character is above "." too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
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
