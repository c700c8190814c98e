// Preloaded into parkcalc by its tests, to put its file writes into the worst moments
// on purpose, each chosen by a variable of the environment:
// - PARKCALC_TEST_SIGNAL=N raises signal N inside every fsync, or with
//   PARKCALC_TEST_SIGNAL_IN=rename inside every rename, as if it had come from outside
//   just then, while a file is on its way to its place;
// - PARKCALC_TEST_NO_UNNAMED_FILES=1 makes open refuse O_TMPFILE, as a file system
//   without unnamed files does;
// - PARKCALC_TEST_HOLD_IN_FTRUNCATE=GATE holds every ftruncate while the file GATE
//   exists, having made GATE.reached, so that a test can let another writer run then.

// The C library's open is defined here: its fortified inline stand-in would clash, and
// so would the header's making open64 of open with 64-bit offsets.
#undef _FORTIFY_SOURCE
#undef _FILE_OFFSET_BITS

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void raiseIn(const char* call) {
    const char* signal = std::getenv("PARKCALC_TEST_SIGNAL");
    const char* in = std::getenv("PARKCALC_TEST_SIGNAL_IN");
    if (signal != nullptr && std::strcmp(in != nullptr ? in : "fsync", call) == 0) {
        std::raise(std::atoi(signal));
    }
}

void holdWhileTheGateExists() {
    const char* gate = std::getenv("PARKCALC_TEST_HOLD_IN_FTRUNCATE");
    if (gate == nullptr) return;
    using Open = int (*)(const char*, int, ...);
    static const auto open = next<Open>("open");
    close(open((std::string(gate) + ".reached").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    const timespec pause{0, 1'000'000};
    for (int waited = 0; waited < 30'000 && access(gate, F_OK) == 0; ++waited) nanosleep(&pause, nullptr);
}

template <typename Open>
int openUnlessUnnamed(const char* symbol, const char* path, int flags, va_list arguments) {
    const mode_t mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE && std::getenv("PARKCALC_TEST_NO_UNNAMED_FILES") != nullptr) {
        errno = EOPNOTSUPP;
        return -1;
    }
    static const auto open = next<Open>(symbol);
    return open(path, flags, mode);
}

}  // namespace

extern "C" {

int fsync(int fd) {
    raiseIn("fsync");
    static const auto fsync = next<int (*)(int)>("fsync");
    return fsync(fd);
}

int rename(const char* from, const char* to) {
    raiseIn("rename");
    static const auto rename = next<int (*)(const char*, const char*)>("rename");
    return rename(from, to);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openUnlessUnnamed<int (*)(const char*, int, ...)>("open", path, flags, arguments);
    va_end(arguments);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openUnlessUnnamed<int (*)(const char*, int, ...)>("open64", path, flags, arguments);
    va_end(arguments);
    return fd;
}

int ftruncate(int fd, off_t length) {
    holdWhileTheGateExists();
    static const auto ftruncate = next<int (*)(int, off_t)>("ftruncate");
    return ftruncate(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    holdWhileTheGateExists();
    static const auto ftruncate64 = next<int (*)(int, off64_t)>("ftruncate64");
    return ftruncate64(fd, length);
}

}  // extern "C"
