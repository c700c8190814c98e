#pragma once

#include <string>
#include <string_view>

namespace cli {

// Writes all of bytes to fd, as often as write takes part of them; false with errno
// set when it fails.
bool writeAll(int fd, std::string_view bytes);

// The folder the path names a file in: "." for a bare name, "/" for one at the root.
std::string folderOf(const std::string& path);

}  // namespace cli
