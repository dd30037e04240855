#include "work/cron/cron_schedule.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(ParseCronExpression, ReadsFieldsSplitAtRunsOfBlanks)
{
    const CronSchedule preset = parseCronExpression("0 13 * * * ");
    EXPECT_EQ(preset.minutes.count(), 1u);
    EXPECT_TRUE(preset.minutes[0]);
    EXPECT_TRUE(preset.hours[13]);
    EXPECT_EQ(preset.hours.count(), 1u);
    EXPECT_EQ(preset.seconds.count(), 1u);
    EXPECT_TRUE(preset.seconds[0]);
    EXPECT_FALSE(preset.daysOfMonthRestricted);
    EXPECT_FALSE(preset.daysOfWeekRestricted);

    EXPECT_EQ(parseCronExpression("  0\t13  * *   * "), preset);
}

TEST(ParseCronExpression, ItemsRangesStepsAndLists)
{
    const CronSchedule s = parseCronExpression("5/20 1-3,22 */10 2-12/5 1,7");
    EXPECT_EQ(s.seconds.to_ullong(), 1u);
    EXPECT_EQ(s.minutes.to_ullong(), (1ull << 5) | (1ull << 25) | (1ull << 45));
    EXPECT_EQ(s.hours.to_ullong(), (1ull << 1) | (1ull << 2) | (1ull << 3) | (1ull << 22));
    EXPECT_EQ(s.daysOfMonth.to_ullong(), (1ull << 1) | (1ull << 11) | (1ull << 21) | (1ull << 31));
    EXPECT_EQ(s.months.to_ullong(), (1ull << 2) | (1ull << 7) | (1ull << 12));
    // 7 is Sunday, like 0.
    EXPECT_EQ(s.daysOfWeek.to_ullong(), (1ull << 0) | (1ull << 1));
    EXPECT_FALSE(s.daysOfMonthRestricted);
    EXPECT_TRUE(s.daysOfWeekRestricted);

    const CronSchedule withSeconds = parseCronExpression("*/10 * * * * *");
    EXPECT_EQ(withSeconds.seconds.count(), 6u);
    EXPECT_TRUE(withSeconds.seconds[50]);
    EXPECT_EQ(withSeconds.minutes.count(), 60u);
}

TEST(ParseCronExpression, RefusesWithTheFieldAndTheReason)
{
    struct Case {
        const char* text;
        const char* message;
    };
    constexpr Case kCases[] = {
        {"1 2 3 4", "cron expression \"1 2 3 4\": 4 fields, expected 5 (minute hour day-of-month month day-of-week) "
                    "or 6 (seconds first)"},
        {"", "cron expression \"\": 0 fields, expected 5 (minute hour day-of-month month day-of-week) or 6 (seconds "
             "first)"},
        {"* * * * * * *", "cron expression \"* * * * * * *\": 7 fields, expected 5 (minute hour day-of-month month "
                          "day-of-week) or 6 (seconds first)"},
        {"61 * * * *", "cron expression \"61 * * * *\": minute item \"61\" is outside 0-59"},
        {"* 24 * * *", "cron expression \"* 24 * * *\": hour item \"24\" is outside 0-23"},
        {"* * 0 * *", "cron expression \"* * 0 * *\": day-of-month item \"0\" is outside 1-31"},
        {"* * * 13 *", "cron expression \"* * * 13 *\": month item \"13\" is outside 1-12"},
        {"* * * * 8", "cron expression \"* * * * 8\": day-of-week item \"8\" is outside 0-7"},
        {"60 * * * * *", "cron expression \"60 * * * * *\": second item \"60\" is outside 0-59"},
        {"*/0 * * * *", "cron expression \"*/0 * * * *\": minute item \"*/0\" has a step below 1"},
        {"*/ * * * *", "cron expression \"*/ * * * *\": minute item \"*/\" has a step that is not a number"},
        {"5-3 * * * *", "cron expression \"5-3 * * * *\": minute item \"5-3\" has a range that runs backwards"},
        {"1,,2 * * * *", "cron expression \"1,,2 * * * *\": minute item \"\" is not *, N or N-M, optionally followed "
                         "by /S"},
        {"1-2-3 * * * *", "cron expression \"1-2-3 * * * *\": minute item \"1-2-3\" is not *, N or N-M, optionally "
                          "followed by /S"},
        {"* * * JAN *", "cron expression \"* * * JAN *\": month item \"JAN\" is not *, N or N-M, optionally followed "
                        "by /S"},
        {"* * ? * *", "cron expression \"* * ? * *\": day-of-month item \"?\" is not *, N or N-M, optionally "
                      "followed by /S"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        try {
            parseCronExpression(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const CronParseError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace qv
