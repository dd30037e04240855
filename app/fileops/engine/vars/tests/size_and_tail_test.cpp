/*
 * Table tests for parseSizeWithUnit and splitSizeWithUnit, and for tailOf. Size cases cover units
 * in any case with an optional i and B, truncated fractions, surrounding blanks, malformed text
 * and sizes too large to hold. tailOf cases cover counts above, at and below the list length, an
 * empty list, and the message thrown for a negative count.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/vars/size_unit.h"
#include "engine/vars/tail_of.h"

namespace qz {
namespace {

TEST(ParseSizeWithUnitTest, NumbersAndUnits) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> expected;
    };
    // 1.5 mb is 1.5 × 2^20 = 1,572,864, and 8192P is 2^13 × 2^50 = 2^63, the smallest size
    // refused. "10KIB" failing while "1.5Mi" passes shows that only a lower-case i is dropped.
    const Case kCases[] = {
        {"300", 300},
        {"10K", 10'240},
        {"10 KB", 10'240},
        {"10k", 10'240},
        {"10Ki", 10'240},
        {"10KiB", 10'240},
        {"1.5 mb", 1'572'864},
        {"1.5Mi", 1'572'864},
        {"0.5", 0},
        {"2G", 2ULL << 30},
        {"1t", 1ULL << 40},
        {"1P", 1ULL << 50},
        {"7B", 7},
        {"7bb", 7},
        {" 42 ", 42},
        {"10 KB extra", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"1.", std::nullopt},
        {".5K", std::nullopt},
        {"10 X", std::nullopt},
        {"10KIB", std::nullopt},
        {"8192P", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseSizeWithUnit(c.text), c.expected);
    }
}

TEST(ParseSizeWithUnitTest, SplitsNumberAndUnit) {
    const auto split = splitSizeWithUnit("1.5 mib");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->number, "1.5");
    EXPECT_EQ(split->unit, 'M');
    // With no unit letter written, the unit is B.
    EXPECT_EQ(splitSizeWithUnit("300")->unit, 'B');
}

TEST(TailOfTest, LastItems) {
    const std::vector<std::string> parts = {"C:\\", "a", "b", "c"};
    struct Case {
        std::int64_t n;
        std::vector<std::string> expected;
    };
    const Case kCases[] = {
        {2, {"b", "c"}},
        {9, parts},
        {4, parts},
        {0, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(tailOf(c.n, parts), c.expected);
    }
    // An empty list gives an empty result for any non-negative count.
    EXPECT_TRUE(tailOf(3, {}).empty());
    // The exception is caught by hand to compare its exact message, which EXPECT_THROW cannot do.
    try {
        tailOf(-1, parts);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "tail n must be non-negative");
    }
}

}  // namespace
}  // namespace qz
