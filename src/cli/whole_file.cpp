#include "whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>

#include "file_writes.h"

namespace cli {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The new file while it exists, for the signal handler. Set and cleared only while
// the signals are blocked.
const char* volatile temporaryName = nullptr;

extern "C" void removeTemporaryAndEnd(int signal) {
    if (temporaryName != nullptr) {
        ::unlink(temporaryName);
    }
    // SA_RESETHAND has put the default action back: raised again, the signal ends the
    // program as it would have, once this handler returns.
    ::raise(signal);
}

// While it lives, the signals that end a program remove the new file first. They wait
// while the file comes into being and while it takes its place, so that the handler
// never sees a name half made or one that is already the target's. Signals the
// program was started ignoring, as under nohup, stay ignored.
class TemporaryCleanup {
public:
    TemporaryCleanup() {
        sigemptyset(&signals_);
        for (const int signal : kEndingSignals) sigaddset(&signals_, signal);
        ::sigprocmask(SIG_BLOCK, &signals_, &unblocked_);
        struct sigaction handler {};
        handler.sa_handler = removeTemporaryAndEnd;
        handler.sa_mask = signals_;
        handler.sa_flags = static_cast<int>(SA_RESETHAND);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], nullptr, &saved_[i]);
            if (saved_[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &handler, nullptr);
        }
    }
    ~TemporaryCleanup() {
        block();
        temporaryName = nullptr;
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &saved_[i], nullptr);
        ::sigprocmask(SIG_SETMASK, &unblocked_, nullptr);
    }
    TemporaryCleanup(const TemporaryCleanup&) = delete;
    TemporaryCleanup& operator=(const TemporaryCleanup&) = delete;

    // From now on a signal removes the file of this name.
    void watch(const char* name) {
        temporaryName = name;
        ::sigprocmask(SIG_SETMASK, &unblocked_, nullptr);
    }
    void block() { ::sigprocmask(SIG_BLOCK, &signals_, nullptr); }

private:
    sigset_t signals_;
    sigset_t unblocked_;
    struct sigaction saved_[std::size(kEndingSignals)];
};

// ".NAME.XXXXXX" beside path, for mkstemp; NAME cut short where the whole would be
// longer than a name may be, so that every name works.
std::string temporaryNameFor(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    constexpr std::size_t kAdded = 8;  // "." and ".XXXXXX"
    return path.substr(0, nameStart) + "." + path.substr(nameStart, NAME_MAX - kAdded) + ".XXXXXX";
}

// Gives the new file what the one it replaces had, or what the umask gives a new one.
bool takePermissions(int fd, const struct stat* existing) {
    if (existing == nullptr) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0;
    }
    // Only root may give a file away; a user's own drawing is then the user's, as an
    // editor leaves it. The owner first: a change of owner clears set-id bits.
    if ((existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) &&
        ::fchown(fd, existing->st_uid, existing->st_gid) != 0 && errno != EPERM) {
        return false;
    }
    return ::fchmod(fd, existing->st_mode & 07777) == 0;
}

}  // namespace

std::optional<std::string> replaceWholeFile(const std::string& path, std::string_view content,
                                            const struct stat* existing) {
    std::string temporary = temporaryNameFor(path);
    TemporaryCleanup cleanup;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return failureReason(errno);
    }
    cleanup.watch(temporary.c_str());
    bool done = takePermissions(fd, existing) && writeAll(fd, content) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    cleanup.block();
    if (done && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return std::nullopt;
    }
    if (done) error = errno;
    ::unlink(temporary.c_str());
    return failureReason(error);
}

std::optional<std::string> rewriteInPlace(const std::string& path, std::string_view content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return failureReason(errno);
    }
    const auto size = static_cast<off_t>(content.size());
    int error = ::posix_fallocate(fd, 0, size);
    // A file system that cannot take room beforehand is written all the same (glibc's
    // stand-in for such a one reads the file too, which O_WRONLY does not allow).
    if (error == EOPNOTSUPP || error == EINVAL || error == EBADF) error = 0;
    if (error == 0 && !(writeAll(fd, content) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0)) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error == 0 ? std::nullopt : std::optional(failureReason(error));
}

}  // namespace cli
