#pragma once

#include <optional>

#include "calc/failures.h"

namespace calc {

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
    // The condition raised first, which trap() would have thrown; nothing while none was.
    std::optional<Condition> first() const noexcept { return first_; }

private:
    friend void trap(Condition condition);
    unsigned flags_ = 0;
    std::optional<Condition> first_;
    MaskedTraps* outer_;
};

}  // namespace calc
