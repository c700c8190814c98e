#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>

#include "file_writes.h"
#include "wording/file_failures.h"

namespace cli {

namespace {

// Every signal waits while it lives: around the steps that give the new file a name
// and take that name away again, which no signal may come between.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_SETMASK, &all, &saved_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_;
};

// The named new file while it exists, for the signal handler. Set and cleared only
// while the signals are held.
const char* volatile temporaryName = nullptr;

extern "C" void removeTemporaryAndEnd(int signal) {
    if (temporaryName != nullptr) {
        ::unlink(temporaryName);
    }
    // SA_RESETHAND has put the default action back: raised again, the signal ends the
    // program as it would have, once this handler returns.
    ::raise(signal);
}

// Whether the signal, left to its default action, ends the program, and may be
// caught. SIGXFSZ is ignored all along (see main).
bool endsTheProgram(int signal) {
    switch (signal) {
        case SIGKILL:
        case SIGSTOP:
        case SIGCHLD:
        case SIGCONT:
        case SIGURG:
        case SIGWINCH:
        case SIGTSTP:
        case SIGTTIN:
        case SIGTTOU:
        case SIGXFSZ: return false;
        default: return true;
    }
}

// While it lives, every signal that would end the program removes the named new file
// first, the real-time ones and those that mean a fault too. Signals the program was
// started ignoring, as under nohup, stay ignored.
class TemporaryCleanup {
public:
    TemporaryCleanup() {
        struct sigaction handler {};
        handler.sa_handler = removeTemporaryAndEnd;
        sigfillset(&handler.sa_mask);
        handler.sa_flags = static_cast<int>(SA_RESETHAND);
        for (std::size_t i = 1; i < saved_.size(); ++i) {
            const int signal = static_cast<int>(i);
            // The C library keeps some signals for itself, which sigaction refuses.
            if (!endsTheProgram(signal) || ::sigaction(signal, nullptr, &saved_[i]) != 0) continue;
            caught_[i] = saved_[i].sa_handler != SIG_IGN && ::sigaction(signal, &handler, nullptr) == 0;
        }
    }
    ~TemporaryCleanup() {
        for (std::size_t i = 1; i < saved_.size(); ++i) {
            if (caught_[i]) ::sigaction(static_cast<int>(i), &saved_[i], nullptr);
        }
    }
    TemporaryCleanup(const TemporaryCleanup&) = delete;
    TemporaryCleanup& operator=(const TemporaryCleanup&) = delete;

private:
    std::array<struct sigaction, NSIG> saved_{};
    std::array<bool, NSIG> caught_{};
};

// ".NAME.XXXXXX" beside path, its last six characters for fillRandomly; NAME cut short
// where the whole would be longer than a name may be, so that every name works.
std::string temporaryNameFor(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    constexpr std::size_t kAdded = 8;  // "." and ".XXXXXX"
    return path.substr(0, nameStart) + "." + path.substr(nameStart, NAME_MAX - kAdded) + ".XXXXXX";
}

// The name's last six characters made anew at each call. A free name is found by
// trying, as mkstemp finds one; the clock and the process make names that differ
// between processes, a running state between calls.
void fillRandomly(std::string& name) {
    constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::uint64_t state = 0;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    state = state * 6364136223846793005U + static_cast<std::uint64_t>(now.tv_nsec) +
            (static_cast<std::uint64_t>(::getpid()) << 32U) + 1442695040888963407U;
    std::uint64_t bits = state >> 16U;
    for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
        name[i] = kCharacters[static_cast<std::size_t>(bits % kCharacters.size())];
        bits /= kCharacters.size();
    }
}

// Free temporary names tried at most.
constexpr int kNameAttempts = 100;

// What a new file is made with: for a new name 0666, of which the system keeps what
// the umask and the folder's default ACL allow, as for the shell's ">" (under node
// the C library's umask is a stand-in, not the user's); one that replaces a file stays
// the user's alone until it has that file's permissions.
mode_t creationMode(const struct stat* existing) { return existing == nullptr ? 0666 : 0600; }

// Gives a new file that replaces another what that one had.
bool takePermissions(int fd, const struct stat* existing) {
    if (existing == nullptr) return true;
    // Only root may give a file away; a user's own drawing is then the user's, as an
    // editor leaves it. The owner first: a change of owner clears set-id bits.
    if ((existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) &&
        ::fchown(fd, existing->st_uid, existing->st_gid) != 0 && errno != EPERM) {
        return false;
    }
    return ::fchmod(fd, existing->st_mode & 07777) == 0;
}

bool writeWholeAndSync(int fd, std::string_view content, const struct stat* existing) {
    return takePermissions(fd, existing) && writeAll(fd, content) && ::fsync(fd) == 0;
}

// Whether /proc can name a descriptor of the program's: not under node (the
// WebAssembly build), whose descriptors are numbered by its runtime, not the kernel.
#ifdef __EMSCRIPTEN__
constexpr bool kDescriptorsInProc = false;
#else
constexpr bool kDescriptorsInProc = true;
#endif

// A new file without a name in the folder; -1 with errno set. It is linked through
// /proc, without which it could not get a name.
int unnamedFileIn(const std::string& folder, mode_t mode) {
    if (!kDescriptorsInProc || ::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// A new file under a free name like temporary's, which then holds that name; -1 with
// errno set.
int namedFileAs(std::string& temporary, mode_t mode) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fillRandomly(temporary);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// How the kernel or the file system says it has no unnamed files.
bool hasNoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Gives the written unnamed file a free temporary name beside path, then path's
// place; while every signal waits, so that no name of it is left behind.
int placeUnnamedFile(int fd, const std::string& path) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string temporary = temporaryNameFor(path);
    const SignalsHeld held;
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        fillRandomly(temporary);
        error = ::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    }
    if (error != 0) return error;
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return 0;
    error = errno;
    ::unlink(temporary.c_str());
    return error;
}

// The named way, where there are no unnamed files: a signal that ends the program
// while the new file exists removes it first.
int replaceThroughNamedFile(const std::string& path, std::string_view content, const struct stat* existing) {
    std::string temporary = temporaryNameFor(path);
    const TemporaryCleanup cleanup;
    int fd = -1;
    {
        const SignalsHeld held;
        fd = namedFileAs(temporary, creationMode(existing));
        if (fd < 0) return errno;
        temporaryName = temporary.c_str();
    }
    int error = writeWholeAndSync(fd, content, existing) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    const SignalsHeld held;
    temporaryName = nullptr;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) == 0) return 0;
    if (error == 0) error = errno;
    ::unlink(temporary.c_str());
    return error;
}

// Replaces path whole; 0, or the errno value of the failure.
int replaceWhole(const std::string& path, std::string_view content, const struct stat* existing) {
    const int fd = unnamedFileIn(folderOf(path), creationMode(existing));
    if (fd < 0) {
        return hasNoUnnamedFiles(errno) ? replaceThroughNamedFile(path, content, existing) : errno;
    }
    const int error = writeWholeAndSync(fd, content, existing) ? placeUnnamedFile(fd, path) : errno;
    // What close could report, fsync has reported already.
    ::close(fd);
    return error;
}

// Waits for the lock every parkcalc takes before it writes a file in place, so that
// two of them never interleave. An open file description's lock: neither another
// descriptor of the process closing nor a fork loses it, and NFS passes it on. A file
// system that keeps no locks is written all the same.
int lockForWriting(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;  // with l_start and l_len 0: the whole file, however long
    while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0) {
        if (errno == EINTR) continue;
        return errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
    }
    return 0;
}

// Writes content over the file open as fd, from its start; 0, or the errno value of
// the failure.
int rewriteInPlace(int fd, std::string_view content) {
    if (const int error = lockForWriting(fd); error != 0) return error;
    const auto size = static_cast<off_t>(content.size());
    int error = ::posix_fallocate(fd, 0, size);
    // A file system that cannot take room beforehand is written all the same (glibc's
    // stand-in for such a one reads the file too, which O_WRONLY does not allow).
    if (error == EOPNOTSUPP || error == EINVAL || error == EBADF) error = 0;
    if (error == 0 && !(writeAll(fd, content) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0)) {
        error = errno;
    }
    return error;
}

// Replacing the file is what the folder forbids, not writing it.
bool folderForbidsReplacing(int error) { return error == EACCES || error == EPERM; }

}  // namespace

std::optional<std::string> writeRegularFile(const std::string& path, std::string_view content) {
    // Opening it for writing asks the kernel whether the user may write it, root, ACLs
    // and read-only mounts included; not blocking, should it have become a FIFO.
    const int existing = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (existing < 0) {
        const int error = errno == ENOENT ? replaceWhole(path, content, nullptr) : errno;
        return error == 0 ? std::nullopt : std::optional(wording::fileFailure(error));
    }
    struct stat file {};
    int error = ::fstat(existing, &file) == 0 ? 0 : errno;
    if (error == 0 && file.st_nlink > 1) {
        error = rewriteInPlace(existing, content);
    } else if (error == 0) {
        error = replaceWhole(path, content, &file);
        if (folderForbidsReplacing(error)) error = rewriteInPlace(existing, content);
    }
    if (::close(existing) != 0 && error == 0) error = errno;
    return error == 0 ? std::nullopt : std::optional(wording::fileFailure(error));
}

}  // namespace cli
