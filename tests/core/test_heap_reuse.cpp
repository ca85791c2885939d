// Large blocks come from the heap only while a scope lives, however scopes nest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "core/heap_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velquor {
namespace {

#if defined(__GLIBC__)
// Whether a fresh block of 64 MiB gets a mapping of its own.
bool large_block_is_mapped() {
    const std::size_t mapped_before = mallinfo2().hblks;
    const std::unique_ptr<char, decltype(&std::free)> block(
        static_cast<char*>(std::malloc(std::size_t{64} << 20)), &std::free);
    EXPECT_NE(block, nullptr);
    return mallinfo2().hblks > mapped_before;
}
#endif

TEST(HeapReuseScope, LargeBlocksComeFromTheHeapOnlyWithinScopes) {
#if defined(__GLIBC__)
    EXPECT_TRUE(large_block_is_mapped());
    {
        const HeapReuseScope outer;
        EXPECT_FALSE(large_block_is_mapped());
        std::optional<HeapReuseScope> inner;
        inner.emplace();
        inner.reset();
        EXPECT_FALSE(large_block_is_mapped()) << "the outer scope still lives";
    }
    EXPECT_TRUE(large_block_is_mapped());
#else
    GTEST_SKIP() << "the scope changes nothing with this allocator";
#endif
}

}  // namespace
}  // namespace velquor
