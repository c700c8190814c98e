// Preloaded into parkcalc by its tests: the first write of more than one byte to
// standard output writes half of them, then the signal PARKCALC_TEST_SIGNAL names
// comes from outside, as if just then, and the write returns what it wrote, as one
// cut short by a signal does.

#include <dlfcn.h>
#include <signal.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<bool> raised{false};

// Whether this write is the one to cut: the signal comes once.
bool cutsThis(int fd, std::size_t bytes) {
    return fd == STDOUT_FILENO && bytes > 1 && std::getenv("PARKCALC_TEST_SIGNAL") != nullptr && !raised.exchange(true);
}

void signalFromOutside() {
    ::kill(::getpid(), std::atoi(std::getenv("PARKCALC_TEST_SIGNAL")));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, std::size_t size) {
    using Write = ssize_t (*)(int, const void*, std::size_t);
    static const auto next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    if (!cutsThis(fd, size)) return next(fd, bytes, size);
    const ssize_t wrote = next(fd, bytes, size / 2);
    signalFromOutside();
    return wrote;
}

extern "C" ssize_t writev(int fd, const iovec* pieces, int count) {
    using Writev = ssize_t (*)(int, const iovec*, int);
    static const auto next = reinterpret_cast<Writev>(dlsym(RTLD_NEXT, "writev"));
    std::size_t size = 0;
    for (int i = 0; i < count; ++i) size += pieces[i].iov_len;
    if (count == 0 || !cutsThis(fd, size)) return next(fd, pieces, count);
    // Half of the first piece: enough to cut a record.
    const iovec half{pieces[0].iov_base, pieces[0].iov_len / 2};
    const ssize_t wrote = next(fd, &half, 1);
    signalFromOutside();
    return wrote;
}
