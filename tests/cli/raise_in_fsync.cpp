// Preloaded into parkcalc by its tests: raises the signal PARKCALC_TEST_SIGNAL names
// inside every fsync, as if it had come from outside just then, while a file is half
// way to its place.

#include <dlfcn.h>

#include <csignal>
#include <cstdlib>

extern "C" int fsync(int fd) {
    if (const char* signal = std::getenv("PARKCALC_TEST_SIGNAL")) {
        std::raise(std::atoi(signal));
    }
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return next(fd);
}
