#pragma once

#include <cstring>

namespace calc {

// std::bit_cast, which the libc++ of Debian's emscripten does not have yet.
template <class To, class From>
To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace calc
