// Preloaded into parkcalc by its tests, to put its writes into the worst moments on
// purpose, each chosen by a variable of the environment:
// - PARKCALC_TEST_SIGNAL=N raises signal N inside every fsync, or with
//   PARKCALC_TEST_SIGNAL_IN=rename inside every rename, as if it had come from outside
//   just then, while a file is on its way to its place;
// - with PARKCALC_TEST_SIGNAL_IN=write instead, the first write of more than one byte
//   to standard output writes half of them (of the first piece, for writev), then
//   signal N comes to the process from outside, and the write returns what it wrote,
//   as one cut short by a signal does, once the program has taken the signal: on
//   whichever thread that is, its handler has run while the write was on its way;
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
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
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

// The signal PARKCALC_TEST_SIGNAL names when it is to come in call, else 0.
int signalIn(const char* call) {
    const char* signal = std::getenv("PARKCALC_TEST_SIGNAL");
    const char* in = std::getenv("PARKCALC_TEST_SIGNAL_IN");
    return signal != nullptr && std::strcmp(in != nullptr ? in : "fsync", call) == 0 ? std::atoi(signal) : 0;
}

// Waits, 30 s at most, while going() holds.
template <typename Going>
void waitWhile(Going going) {
    const timespec pause{0, 1'000'000};
    for (int waited = 0; waited < 30'000 && going(); ++waited) nanosleep(&pause, nullptr);
}

void raiseIn(const char* call) {
    if (const int signal = signalIn(call)) std::raise(signal);
}

// The program's handler of the write's signal, which the hooks' stands in for, and
// whether it has run.
std::atomic<void (*)(int)> programsHandler{nullptr};
std::atomic<bool> handled{false};

extern "C" void standIn(int signal) {
    programsHandler.load()(signal);
    handled = true;
}

// A thread that blocks the signal, as a batch's writers do, sends it to another, which
// takes it when it next runs: the write waits for that, as it would have, had the
// signal come from outside while the write was on its way.
void signalFromOutsideAndWait(int signal) {
    kill(getpid(), signal);
    waitWhile([] { return !handled; });
}

// Whether this write to fd is the one cut short by the signal: it comes once.
int signalCutting(int fd, std::size_t bytes) {
    static std::atomic<bool> cut{false};
    const int signal = signalIn("write");
    return fd == STDOUT_FILENO && bytes > 1 && signal != 0 && !cut.exchange(true) ? signal : 0;
}

void holdWhileTheGateExists() {
    const char* gate = std::getenv("PARKCALC_TEST_HOLD_IN_FTRUNCATE");
    if (gate == nullptr) return;
    using Open = int (*)(const char*, int, ...);
    static const auto open = next<Open>("open");
    close(open((std::string(gate) + ".reached").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    waitWhile([gate] { return access(gate, F_OK) == 0; });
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

ssize_t write(int fd, const void* bytes, std::size_t size) {
    static const auto write = next<ssize_t (*)(int, const void*, std::size_t)>("write");
    const int signal = signalCutting(fd, size);
    if (signal == 0) return write(fd, bytes, size);
    const ssize_t wrote = write(fd, bytes, size / 2);
    signalFromOutsideAndWait(signal);
    return wrote;
}

ssize_t writev(int fd, const iovec* pieces, int count) {
    static const auto writev = next<ssize_t (*)(int, const iovec*, int)>("writev");
    std::size_t size = 0;
    for (int i = 0; i < count; ++i) size += pieces[i].iov_len;
    const int signal = count > 0 ? signalCutting(fd, size) : 0;
    if (signal == 0) return writev(fd, pieces, count);
    // Half of the first piece: enough to cut a record.
    const iovec half{pieces[0].iov_base, pieces[0].iov_len / 2};
    const ssize_t wrote = writev(fd, &half, 1);
    signalFromOutsideAndWait(signal);
    return wrote;
}

// Puts the stand-in in place of the program's handler of the write's signal. The next
// sigaction is looked up at each call: ThreadSanitizer's runtime calls this one while
// it starts, before it could guard a static.
int sigaction(int signal, const struct sigaction* action, struct sigaction* before) {
    const auto sigaction = next<int (*)(int, const struct sigaction*, struct sigaction*)>("sigaction");
    struct sigaction instead {};
    if (action != nullptr && signal == signalIn("write") && (action->sa_flags & SA_SIGINFO) == 0 &&
        action->sa_handler != SIG_DFL && action->sa_handler != SIG_IGN && action->sa_handler != standIn) {
        programsHandler = action->sa_handler;
        instead = *action;
        instead.sa_handler = standIn;
        action = &instead;
    }
    const int result = sigaction(signal, action, before);
    if (result == 0 && before != nullptr && before->sa_handler == standIn) before->sa_handler = programsHandler;
    return result;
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
