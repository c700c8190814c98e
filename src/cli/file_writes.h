#pragma once

#include <string>
#include <string_view>

namespace cli {

// Writes all of bytes to fd, as often as write takes part of them; false with errno
// set when it fails.
bool writeAll(int fd, std::string_view bytes);

// Why a file could not be written, in German, for the errno value error.
std::string failureReason(int error);

}  // namespace cli
