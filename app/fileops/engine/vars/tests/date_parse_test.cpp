/*
 * Checks parseIsoDateTime against a table of ISO 8601 texts, comparing each result through
 * formatDateTime under a fixed zone. The table covers basic and extended forms, comma and dot
 * fractions, optional minutes and seconds, Z and numeric offsets, a day past the month's end, and
 * rejected forms. A second test shows a run of digits being read with a longer year when the
 * digits left over still make a month and day.
 */
#include "engine/vars/date_parse.h"

#include <gtest/gtest.h>

#include "engine/results/testing/scoped_time_zone.h"

namespace qz {
namespace {

using namespace std::chrono_literals;

TEST(ParseIsoDateTimeTest, BasicAndExtendedForms) {
    // The July cases depend on summer time, so the test is skipped where TZ cannot carry daylight
    // rules.
    if (!testing::ScopedTimeZone::kReadsDaylightRules) GTEST_SKIP() << "TZ cannot carry daylight-saving rules here";
    // Central European time with its summer rule. Offset texts come back on the local clock, so
    // 12:00Z reads 13:00 in January and 14:00 in July.
    testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        const char* text;
        const char* expected;  // formatDateTime of the result; nullptr: none
    };
    // An offset is taken off the written clock before local time is shown. For example,
    // 12:00+05:30 is 06:30 UTC, shown as 07:30, and 12:00-0800 is 20:00 UTC, shown as 21:00. A
    // seventh fraction digit is dropped, and 30 February rolls over to 1 March.
    constexpr Case kCases[] = {
        {"20240101", "2024-01-01 00:00:00.000"},
        {"20240101T120000", "2024-01-01 12:00:00.000"},
        {"2024-01-01", "2024-01-01 00:00:00.000"},
        {"2024-01-01 12:00:00", "2024-01-01 12:00:00.000"},
        {"2024-01-01T12:00:00.123", "2024-01-01 12:00:00.123"},
        {"2024-01-01T12:00:00,5", "2024-01-01 12:00:00.500"},
        {"2024-07-01T12:00:00.1234567", "2024-07-01 12:00:00.123456"},
        {"2024-01-01T12", "2024-01-01 12:00:00.000"},
        {"2024-01-01T12:30", "2024-01-01 12:30:00.000"},
        {"2024-0101", "2024-01-01 00:00:00.000"},
        {"2024-01-01T12:00:00Z", "2024-01-01 13:00:00.000"},
        {"2024-07-01T12:00:00 z", "2024-07-01 14:00:00.000"},
        {"2024-01-01T12:00:00+05:30", "2024-01-01 07:30:00.000"},
        {"2024-01-01T12:00-0800", "2024-01-01 21:00:00.000"},
        {"2024-01-01T12+01", "2024-01-01 12:00:00.000"},
        {"2024-02-30", "2024-03-01 00:00:00.000"},
        {"+002024-01-01", "2024-01-01 00:00:00.000"},
        {"2024-01-01T", nullptr},
        {"2024-01-01T12:0", nullptr},
        {"2024-01-01T12:00:00.", nullptr},
        {"2024-01-01Z", nullptr},
        {"2024-1-01", nullptr},
        {"24-01-01", nullptr},
        {"2024-01-01 12:00:00 extra", nullptr},
        {"999999-01-01", nullptr},
        {"", nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTime> parsed = parseIsoDateTime(c.text);
        if (c.expected == nullptr) {
            EXPECT_FALSE(parsed.has_value());
        } else {
            // ASSERT ends this case before an empty result would be dereferenced.
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(formatDateTime(*parsed), c.expected);
        }
    }
}

TEST(ParseIsoDateTimeTest, YearTakesFiveOrSixDigitsWhenTheRestAllows) {
    testing::ScopedTimeZone zone("UTC0");
    // Ten digits with no separators: the year takes the six leading digits and leaves 0101 for
    // month and day, giving year 100000.
    const std::optional<DateTime> sixDigits = parseIsoDateTime("1000000101");
    ASSERT_TRUE(sixDigits);
    EXPECT_EQ(formatDateTime(*sixDigits), "100000-01-01 00:00:00.000");
}

}  // namespace
}  // namespace qz
