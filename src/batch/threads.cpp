#include "threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "ending_signals.h"

namespace batch {

namespace {

// An answer needs less than 32 KiB of stack (sanitizers' frames included); the
// default of 8 MiB per thread would let 128 threads fill a 1 GB address space.
constexpr std::size_t kStackBytes = std::size_t{1} << 18U;
// The address space an answering thread takes: its stack, and its share of what is on its way.
constexpr rlim_t kThreadBytes = kStackBytes + kBytesPerThread;

}  // namespace

Room roomFor(unsigned jobs) {
    const Room unlimited{jobs, jobs * kBytesPerThread};
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return unlimited;
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    if (!(statm >> pages)) return unlimited;
    const rlim_t used = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlim_t left = used < limit.rlim_cur ? limit.rlim_cur - used : 0;
    const auto threads = static_cast<unsigned>(std::clamp<rlim_t>(left / 2 / kThreadBytes, 1, jobs));
    return {threads, std::min<std::size_t>(threads * kBytesPerThread, static_cast<std::size_t>(left / 4))};
}

bool startThread(pthread_t& thread, void* (*body)(void*), void* argument) noexcept {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    // The new thread inherits the mask.
    const sigset_t ending = EndingSignals::signals();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    const bool started = pthread_attr_setstacksize(&attributes, kStackBytes) == 0 &&
                         pthread_create(&thread, &attributes, body, argument) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace batch
