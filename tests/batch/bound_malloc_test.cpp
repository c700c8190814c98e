#include "batch_memory.h"

#include <cstdlib>

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "sanitized.h"

namespace {

// glibc raises the size from which a block is mapped to that of the longest block
// freed, so the next long record's block, a little shorter, would stay in the heap
// when freed. Bounded, it is mapped and goes back.
TEST(BoundMalloc, BlocksOfLongRecordsAreMappedAfterALongerOneWasFreed) {
#if defined(__GLIBC__)
    if (kSanitized) GTEST_SKIP() << "a sanitizer's malloc replaces glibc's";
    batch::boundMalloc();
    void* volatile longest = std::malloc(std::size_t{8} << 20U);
    std::free(longest);
    const std::size_t mapped = mallinfo2().hblks;
    void* volatile shorter = std::malloc(std::size_t{1} << 20U);
    EXPECT_EQ(mallinfo2().hblks, mapped + 1);
    std::free(shorter);
#else
    GTEST_SKIP() << "glibc's malloc only";
#endif
}

}  // namespace
