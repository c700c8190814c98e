#include "threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>

namespace batch {

namespace {

// An answer needs less than 32 KiB of stack (sanitizers' frames included); the
// default of 8 MiB per thread would let 128 threads fill a 1 GB address space.
constexpr std::size_t kStackBytes = std::size_t{1} << 18U;
// The address space an answering thread takes: its stack, and its chunks' share.
constexpr rlim_t kThreadBytes = kStackBytes + (rlim_t{1} << 20U);

}  // namespace

unsigned threadsThatFit(unsigned jobs) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return jobs;
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    if (!(statm >> pages)) return jobs;
    const rlim_t used = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlim_t fit = used < limit.rlim_cur ? (limit.rlim_cur - used) / 2 / kThreadBytes : 0;
    return static_cast<unsigned>(std::clamp<rlim_t>(fit, 1, jobs));
}

bool startThread(pthread_t& thread, void* (*body)(void*), void* argument) noexcept {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    const bool started = pthread_attr_setstacksize(&attributes, kStackBytes) == 0 &&
                         pthread_create(&thread, &attributes, body, argument) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace batch
