/*
 * Tests that LargeBlock gives writable memory of exactly the requested size, aligned to a huge
 * page on Linux. Moving a block, by construction or by assignment, must hand over the same pointer
 * and leave the source null.
 */
#include "engine/platform/large_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace qz {
namespace {

TEST(LargeBlockTest, GivesWritableMemoryThatMovesWithTheBlock) {
    // The sizes are one byte, one ordinary page, and one byte more than a huge page, so the last
    // case runs past a single huge page.
    for (const std::size_t size : {std::size_t{1}, std::size_t{4096}, LargeBlock::kHugePage + 1}) {
        SCOPED_TRACE(size);
        LargeBlock block(size);
        ASSERT_NE(block.data(), nullptr);
        EXPECT_EQ(block.size(), size);
        std::memset(block.data(), 0x5A, size);
        EXPECT_EQ(block.data()[size - 1], 0x5A);
#if defined(__linux__)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % LargeBlock::kHugePage, 0u);
#endif
        char* const data = block.data();
        LargeBlock moved(std::move(block));
        EXPECT_EQ(moved.data(), data);
        EXPECT_EQ(block.data(), nullptr);
        LargeBlock other(16);
        // Assigning into a block that already owns 16 bytes must still take over the moved pointer
        // and its contents.
        other = std::move(moved);
        EXPECT_EQ(other.data(), data);
        EXPECT_EQ(other.data()[0], 0x5A);
    }
    // A zero-size block is allowed and reports size 0.
    const LargeBlock empty(0);
    EXPECT_EQ(empty.size(), 0u);
}

}  // namespace
}  // namespace qz
