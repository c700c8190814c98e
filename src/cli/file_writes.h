#pragma once

#include <csignal>
#include <string>
#include <string_view>

namespace cli {

// Writes all of bytes to fd, as often as write takes part of them; false with errno
// set when it fails.
bool writeAll(int fd, std::string_view bytes);

// The folder the path names a file in: "." for a bare name, "/" for one at the root.
std::string folderOf(const std::string& path);

// Why a file could not be written, in German, for the errno value error.
std::string failureReason(int error);

// While it lives, SIGXFSZ is ignored, so that a write beyond the file size limit
// (ulimit -f) fails with EFBIG, which can be reported, instead of ending the program
// midway.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored();
    ~FileSizeSignalIgnored();
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction saved_ {};
};

}  // namespace cli
