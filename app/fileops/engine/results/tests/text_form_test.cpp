/*
 * Tests the bracketed text forms of lists, maps and booleans, and the rejection-reason texts built
 * on them. The reason test sets UTC so the date-times print as written in the case.
 */
#include "engine/results/text_form.h"

#include <gtest/gtest.h>

#include "engine/results/rejection_reason.h"
#include "engine/results/testing/scoped_time_zone.h"

namespace qz {
namespace {

using namespace std::chrono_literals;

TEST(TextFormTest, ListsMapsAndBooleans) {
    EXPECT_EQ(listText(std::vector<std::string>{}), "[]");
    EXPECT_EQ(listText(std::vector<std::string>{"a"}), "[a]");
    // Items are neither quoted nor escaped, so "b c" shows its space and an empty last item leaves
    // a trailing ", ]".
    EXPECT_EQ(listText(std::vector<std::string>{"*.txt", "b c", ""}), "[*.txt, b c, ]");
    EXPECT_EQ(listText(std::vector<std::uint64_t>{0, 10240}), "[0, 10240]");
    EXPECT_EQ(listText(std::vector<std::int64_t>{-1, 2}), "[-1, 2]");
    EXPECT_EQ(mapText(std::vector<std::pair<std::string, std::string>>{{"os", "linux"}, {"path", "/a"}}),
              "{os: linux, path: /a}");
    // A std::map prints in key order, so b, though given first, follows a; the vector of pairs
    // keeps its given order.
    EXPECT_EQ(mapText(std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}}), "{a: 1, b: 2}");
    EXPECT_EQ(mapText(std::map<std::string, std::string>{}), "{}");
    EXPECT_EQ(boolText(true), "true");
    EXPECT_EQ(boolText(false), "false");
}

TEST(RejectionReasonTest, Texts) {
    testing::ScopedTimeZone zone("UTC0");
    using std::chrono::January;
    using std::chrono::February;
    const std::vector<DateTime> times = {DateTime(std::chrono::sys_days(2024y / January / 1)),
                                         DateTime(std::chrono::sys_days(2024y / February / 1))};
    const DateTime modified = DateTime(std::chrono::sys_days(2024y / January / 5)) + 13h + 45min + 12s + 123ms;
    EXPECT_EQ(notInTimesReason(times, StatTimeType::modified, modified),
              "_isNotInTimes_, [2024-01-01 00:00:00.000, 2024-02-01 00:00:00.000], modified:2024-01-05 13:45:12.123");
    EXPECT_EQ(notInSizesReason({0, 10240}, 20000), "_isNotInSizes_, [0, 10240], size:20000");
    // An empty size list still gives its brackets.
    EXPECT_EQ(notInSizesReason({}, 3), "_isNotInSizes_, [], size:3");
    EXPECT_EQ(inExcludesReason("**/*.log"), "_isInExcludes_, **/*.log");
}

}  // namespace
}  // namespace qz
