/*
 * Writes bytes out through partial writes, and cuts a path's folder off as text.
 */
#include "file_writes.h"

#include <unistd.h>

#include <cerrno>

namespace cli {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        // Zero sets no errno and could loop forever, so EIO is supplied.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // For "/a", substr(0, 0) would be empty, hence "/".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace cli
