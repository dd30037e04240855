#include "engine/platform/secure_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace qz {
namespace {

TEST(SecureRandomTest, FillsEveryByteWithUnpredictableValues) {
    // 64 KiB of uniform bytes hold every value 0 to 255 with overwhelming probability; a source
    // stuck on a few values, or one that leaves part of the buffer untouched, fails this.
    std::vector<unsigned char> first(64 * 1024, 0);
    std::vector<unsigned char> second(64 * 1024, 0);
    ASSERT_FALSE(fillSecureRandom(first.data(), first.size()));
    ASSERT_FALSE(fillSecureRandom(second.data(), second.size()));
    EXPECT_NE(first, second);

    std::array<bool, 256> seen{};
    for (unsigned char byte : first) seen[byte] = true;
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
    // The tail is written too, not only the head.
    const auto tail = first.end() - 4096;
    EXPECT_FALSE(std::all_of(tail, first.end(), [](unsigned char b) { return b == 0; }));
}

TEST(SecureRandomTest, FillsRequestsLargerThanOneKernelCall) {
    // One getrandom call returns at most 32 MiB - 1 bytes; the rest must be fetched by looping.
    std::vector<unsigned char> buffer(33u << 20, 0);
    ASSERT_FALSE(fillSecureRandom(buffer.data(), buffer.size()));
    const auto tail = buffer.end() - 4096;
    EXPECT_FALSE(std::all_of(tail, buffer.end(), [](unsigned char b) { return b == 0; }));
}

TEST(SecureRandomTest, AcceptsAnEmptyRequest) { EXPECT_FALSE(fillSecureRandom(nullptr, 0)); }

}  // namespace
}  // namespace qz
