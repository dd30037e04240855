/*
 * Tests formatDateTime and the round trip between DateTime and LocalDateTime, each test fixing its
 * own zone with ScopedTimeZone. UTC shows the raw instant; a zone with daylight-saving rules shows
 * the local shift and how out-of-range calendar fields carry over.
 */
#include "engine/results/date_time.h"

#include <gtest/gtest.h>

#include "engine/results/testing/scoped_time_zone.h"

namespace qz {
namespace {

using namespace std::chrono_literals;

// An instant built from a UTC day plus the time since its midnight; the printed text depends on
// the zone in force.
DateTime utc(std::chrono::sys_days day, std::chrono::microseconds sinceMidnight) {
    return DateTime(day) + sinceMidnight;
}

TEST(FormatDateTimeTest, MillisecondsOrMicroseconds) {
    testing::ScopedTimeZone zone("UTC0");
    using std::chrono::January;
    struct Case {
        DateTime time;
        const char* expected;
    };
    // Whole milliseconds print three fractional digits and other counts print six: 123456us gives
    // .123456 and 1us gives .000001.
    const Case kCases[] = {
        {utc(2024y / January / 5, 13h + 45min + 12s + 123ms), "2024-01-05 13:45:12.123"},
        {utc(2024y / January / 1, 0us), "2024-01-01 00:00:00.000"},
        {utc(2024y / January / 5, 13h + 45min + 12s + 123456us), "2024-01-05 13:45:12.123456"},
        {utc(2024y / January / 5, 1us), "2024-01-05 00:00:00.000001"},
        {utc(1969y / std::chrono::December / 31, 23h + 59min + 59s + 500ms), "1969-12-31 23:59:59.500"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatDateTime(c.time), c.expected);
    }
}

TEST(FormatDateTimeTest, WritesLocalTime) {
    if (!testing::ScopedTimeZone::kReadsDaylightRules) GTEST_SKIP() << "TZ cannot carry daylight-saving rules here";
    testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    using std::chrono::July;
    // January has an offset of one hour, so 12:00 UTC is 13:00; July has two, so 23:30 UTC passes
    // midnight into the 6th.
    EXPECT_EQ(formatDateTime(utc(2024y / std::chrono::January / 5, 12h)), "2024-01-05 13:00:00.000");
    EXPECT_EQ(formatDateTime(utc(2024y / July / 5, 23h + 30min)), "2024-07-06 01:30:00.000");
}

TEST(LocalDateTimeTest, CarriesFieldsTheCalendarWay) {
    testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        LocalDateTime input;
        LocalDateTime expected;
    };
    // February 31, 2024 carries past the 29 leap days to March 2 (the 28 days of 2023 give March
    // 3); month 0 is the prior December, month -13 the November two years back, and 1,500,000
    // microseconds carry one second.
    const Case kCases[] = {
        {{2024, 2, 31, 10, 0, 0, 7}, {2024, 3, 2, 10, 0, 0, 7}},
        {{2023, 2, 31, 10, 0, 0, 0}, {2023, 3, 3, 10, 0, 0, 0}},
        {{2024, 0, 15, 8, 30, 0, 0}, {2023, 12, 15, 8, 30, 0, 0}},
        {{2024, -13, 1, 0, 0, 0, 0}, {2022, 11, 1, 0, 0, 0, 0}},
        {{2023, 2, 29, 23, 59, 59, 999999}, {2023, 3, 1, 23, 59, 59, 999999}},
        {{2024, 7, 1, 12, 0, 0, 1'500'000}, {2024, 7, 1, 12, 0, 1, 500'000}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(formatDateTime(fromLocal(c.input)));
        const LocalDateTime got = toLocal(fromLocal(c.input));
        EXPECT_EQ(got.year, c.expected.year);
        EXPECT_EQ(got.month, c.expected.month);
        EXPECT_EQ(got.day, c.expected.day);
        EXPECT_EQ(got.hour, c.expected.hour);
        EXPECT_EQ(got.minute, c.expected.minute);
        EXPECT_EQ(got.second, c.expected.second);
        EXPECT_EQ(got.microsecond, c.expected.microsecond);
    }
}

}  // namespace
}  // namespace qz
