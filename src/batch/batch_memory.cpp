#include "batch_memory.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#endif

namespace batch {

void boundMalloc() noexcept {
#if defined(__GLIBC__)
    // The threshold above which a freed block goes back would otherwise rise with each
    // one freed, up to 32 MiB. glibc reserves 64 MiB for each further arena (64-bit).
    constexpr int kLongBlockBytes = 1 << 18;
    constexpr rlim_t kArenaBytes = rlim_t{1} << 26U;
    mallopt(M_MMAP_THRESHOLD, kLongBlockBytes);
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    mallopt(M_ARENA_MAX, static_cast<int>(std::clamp<rlim_t>(limit.rlim_cur / 4 / kArenaBytes, 1, 64)));
#endif
}

}  // namespace batch
