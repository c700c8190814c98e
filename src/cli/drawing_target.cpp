#include "drawing_target.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ostream>

#include "file_writes.h"
#include "whole_file.h"
#include "wording/file_failures.h"

namespace cli {

namespace {

// As many links in a row as the kernel itself follows.
constexpr int kMaxLinks = 40;

// PROC_SUPER_MAGIC of <linux/magic.h>, which not every libc's headers bring.
constexpr long kProcFileSystem = 0x9fa0;

// Where the link at path leads, relative to the link's folder when not absolute.
std::optional<std::string> linkTarget(const std::string& path) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return target.starts_with('/') || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
}

// A link of /proc, such as /proc/self/fd/1, stands for an open file, which need have
// no name its text could give.
bool isLinkToAnOpenFile(const std::string& path) {
    struct statfs folder {};
    return ::statfs(folderOf(path).c_str(), &folder) == 0 && folder.f_type == kProcFileSystem;
}

std::optional<std::string> failedWith(int error) { return wording::fileFailure(error); }

std::optional<std::string> writeToStream(const std::string& path, std::string_view content, int flags) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags);
    if (fd < 0) return failedWith(errno);
    int error = writeAll(fd, content) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? std::nullopt : failedWith(error);
}

// A socket's name may be longer than its address holds: it is then reached through
// /proc, as a file opened by path only.
std::optional<std::string> writeToSocket(const std::string& path, std::string_view content) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int pathOnly = path.size() < sizeof address.sun_path ? -1 : ::open(path.c_str(), O_PATH | O_CLOEXEC);
    const std::string reachable = pathOnly < 0 ? path : "/proc/self/fd/" + std::to_string(pathOnly);
    std::strncpy(address.sun_path, reachable.c_str(), sizeof address.sun_path - 1);
    int error = 0;
    for (const int type : {SOCK_STREAM, SOCK_SEQPACKET, SOCK_DGRAM}) {
        const int fd = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            error = errno;
            break;
        }
        error = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && writeAll(fd, content)
                    ? 0
                    : errno;
        ::close(fd);
        if (error != EPROTOTYPE) break;
    }
    if (pathOnly >= 0) ::close(pathOnly);
    return error == 0 ? std::nullopt : failedWith(error);
}

// The file a link of /proc stands for: standard output itself, or another open file
// written after what it holds.
std::optional<std::string> writeToOpenFile(const std::string& path, std::string_view content, std::ostream& out) {
    struct stat file {}, standardOutput {};
    if (::stat(path.c_str(), &file) != 0) return failedWith(errno);
    if (::fstat(STDOUT_FILENO, &standardOutput) == 0 && file.st_dev == standardOutput.st_dev &&
        file.st_ino == standardOutput.st_ino) {
        out << content;  // its failure is the output's, reported with it
        return std::nullopt;
    }
    if (S_ISDIR(file.st_mode)) return failedWith(EISDIR);
    return S_ISSOCK(file.st_mode) ? writeToSocket(path, content) : writeToStream(path, content, O_APPEND);
}

}  // namespace

std::optional<std::string> writeToTarget(const std::string& path, std::string_view content, std::ostream& out) {
    std::string current = path;
    struct stat file {};
    for (int links = 0;; ++links) {
        if (::lstat(current.c_str(), &file) != 0) {
            return errno == ENOENT ? writeRegularFile(current, content) : failedWith(errno);
        }
        if (!S_ISLNK(file.st_mode)) break;
        if (isLinkToAnOpenFile(current)) return writeToOpenFile(current, content, out);
        if (links == kMaxLinks) return failedWith(ELOOP);
        const std::optional<std::string> target = linkTarget(current);
        if (!target) return failedWith(errno);
        current = *target;
    }
    if (S_ISREG(file.st_mode)) return writeRegularFile(current, content);
    if (S_ISDIR(file.st_mode)) return failedWith(EISDIR);
    return S_ISSOCK(file.st_mode) ? writeToSocket(current, content) : writeToStream(current, content, 0);
}

}  // namespace cli
