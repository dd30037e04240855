/*
 * Tests parseTimeAgo on accepted and rejected phrasings. It then tests timeAgoToDateTime in a zone
 * with summer time: exact units are subtracted as fixed durations, while months and years step the
 * local calendar, keep the clock and roll a day past the month's end forward. A last test covers
 * the unknown unit, results out of range and a negative amount, through both the throwing and the
 * optional form.
 */
#include "engine/vars/time_ago.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/results/testing/scoped_time_zone.h"

namespace qz {
namespace {

using namespace std::chrono_literals;

TEST(ParseTimeAgoTest, NumberUnitAndOptionalAgo) {
    struct Case {
        const char* text;
        std::optional<TimeAgo> expected;
    };
    // The number and unit must be separated by at least one blank. The amount must be a whole
    // number that fits in int64, and "ago" may follow once, after a blank.
    const Case kCases[] = {
        {"5 minutes ago", TimeAgo{5, TimeUnit::minutes}},
        {"5 MINUTES", TimeAgo{5, TimeUnit::minutes}},
        {"1 year", TimeAgo{1, TimeUnit::years}},
        {"  3\tdays   Ago ", TimeAgo{3, TimeUnit::days}},
        {"2 millisecond", TimeAgo{2, TimeUnit::milliseconds}},
        {"10 weeks", TimeAgo{10, TimeUnit::weeks}},
        {"0 hours", TimeAgo{0, TimeUnit::hours}},
        {"JustNow", TimeAgo{0, TimeUnit::justnow}},
        {"5minutes", std::nullopt},
        {"a day ago", std::nullopt},
        {"-1 days", std::nullopt},
        {"1.5 days", std::nullopt},
        {"3 fortnights", std::nullopt},
        {"3 daysago", std::nullopt},
        {"3 days ago ago", std::nullopt},
        {"5 ago", std::nullopt},
        {"99999999999999999999 days", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseTimeAgo(c.text), c.expected);
    }
}

// Builds the moment that reads as the given clock in the time zone in force when called.
DateTime local(int year, int month, int day, int hour, int minute = 0, int second = 0, int micro = 0) {
    return fromLocal(LocalDateTime{year, month, day, hour, minute, second, micro});
}

TEST(TimeAgoToDateTimeTest, DurationsAndCalendarSteps) {
    if (!testing::ScopedTimeZone::kReadsDaylightRules) GTEST_SKIP() << "TZ cannot carry daylight-saving rules here";
    testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        const char* what;
        DateTime from;
        TimeAgo ago;
        DateTime expected;
    };
    // Calendar cases subtract from local fields. 31 March less a month is 31 February, shown as 2
    // March in 2024 and 3 March in 2023. 29 February 2024 less a year becomes 1 March 2023. 15
    // April to 15 March keeps 12:00 even though the UTC offset differs.
    const Case kCases[] = {
        // 1 day across the change to summer time is 24 hours: the clock shows 11:00, not 12:00.
        {"day across DST", local(2024, 3, 31, 12), {1, TimeUnit::days}, local(2024, 3, 30, 11)},
        {"milliseconds",
         local(2024, 1, 1, 0),
         {1500, TimeUnit::milliseconds},
         local(2023, 12, 31, 23, 59, 58, 500'000)},
        {"weeks", local(2024, 1, 31, 8), {2, TimeUnit::weeks}, local(2024, 1, 17, 8)},
        {"month, leap year",
         local(2024, 3, 31, 10, 5, 6, 789),
         {1, TimeUnit::months},
         local(2024, 3, 2, 10, 5, 6, 789)},
        {"month, common year", local(2023, 3, 31, 10), {1, TimeUnit::months}, local(2023, 3, 3, 10)},
        {"months into earlier years", local(2024, 1, 15, 8), {13, TimeUnit::months}, local(2022, 12, 15, 8)},
        {"leap day minus a year", local(2024, 2, 29, 9), {1, TimeUnit::years}, local(2023, 3, 1, 9)},
        {"month keeps the clock across DST", local(2024, 4, 15, 12), {1, TimeUnit::months}, local(2024, 3, 15, 12)},
        {"justnow", local(2024, 5, 5, 5), {0, TimeUnit::justnow}, local(2024, 5, 5, 5)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(formatDateTime(timeAgoToDateTime(c.ago, c.from)), formatDateTime(c.expected));
    }
}

TEST(TimeAgoToDateTimeTest, Failures) {
    try {
        timeAgoToDateTime(TimeAgo{1, TimeUnit::unknown});
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Cannot convert unknown time unit to DateTime.");
    }
    // 200,000,000 days lies beyond the 100,000,000-day range either side of 1970.
    EXPECT_THROW(timeAgoToDateTime(TimeAgo{200'000'000, TimeUnit::days}), std::out_of_range);
    // INT64_MAX weeks overflows the product in microseconds. INT64_MAX months exceeds the calendar
    // limit before any field arithmetic.
    EXPECT_FALSE(tryTimeAgoToDateTime(TimeAgo{INT64_MAX, TimeUnit::weeks}));
    EXPECT_FALSE(tryTimeAgoToDateTime(TimeAgo{INT64_MAX, TimeUnit::months}));
    EXPECT_FALSE(tryTimeAgoToDateTime(TimeAgo{-1, TimeUnit::days}));
    // 100,000 years back still lies inside the roughly 270,000-year range.
    EXPECT_TRUE(tryTimeAgoToDateTime(TimeAgo{100'000, TimeUnit::years}));
}

}  // namespace
}  // namespace qz
