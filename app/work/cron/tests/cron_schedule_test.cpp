/*
 * Checks how parseCronExpression turns cron text into a CronSchedule and how it refuses bad text.
 * A schedule holds one bitset per field (seconds, minutes, hours, days of month, months, days of
 * week), each indexed by the field's own values. It also holds two flags telling whether each day
 * field counts as restricted. The tests cover how fields are split, how items, ranges, steps and
 * lists expand, how day fields are flagged, and how blanks are trimmed. Errors come as
 * CronParseError, whose message quotes the whole expression, then the field, the item and the
 * reason.
 */
#include "work/cron/cron_schedule.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/config/config_sections.h"

namespace qv {
namespace {

TEST(ParseCronExpression, ReadsFieldsSplitAtRunsOfBlanks)
{
    // The trailing blank does not add a field, so this is a five-field expression, and its seconds
    // field defaults to second 0 alone.
    const CronSchedule preset = parseCronExpression("0 13 * * * ");
    EXPECT_EQ(preset.minutes.count(), 1u);
    EXPECT_TRUE(preset.minutes[0]);
    EXPECT_TRUE(preset.hours[13]);
    EXPECT_EQ(preset.hours.count(), 1u);
    EXPECT_EQ(preset.seconds.count(), 1u);
    EXPECT_TRUE(preset.seconds[0]);
    // Both day fields are "*", so neither counts as restricted.
    EXPECT_FALSE(preset.daysOfMonthRestricted);
    EXPECT_FALSE(preset.daysOfWeekRestricted);

    // Leading blanks, a tab and runs of spaces split the same way, so the whole schedule compares
    // equal to the preset.
    EXPECT_EQ(parseCronExpression("  0\t13  * *   * "), preset);
}

TEST(ParseCronExpression, ItemsRangesStepsAndLists)
{
    // Five fields, so seconds is {0} and to_ullong() is 1. Minute "5/20" runs from 5 to the
    // field's end: 5, 25, 45, because 65 is past 59. Hour "1-3,22" is a range plus a list item.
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

    // With six fields the first one is seconds: 0, 10, 20, 30, 40 and 50, which is six bits.
    const CronSchedule withSeconds = parseCronExpression("*/10 * * * * *");
    EXPECT_EQ(withSeconds.seconds.count(), 6u);
    EXPECT_TRUE(withSeconds.seconds[50]);
    EXPECT_EQ(withSeconds.minutes.count(), 60u);
}

TEST(ParseCronExpression, ValueWithAStepRunsToTheFieldsEnd)
{
    struct Case {
        const char* text;
        unsigned long long minutes;
    };
    // The low 60 bits set: minutes 0 through 59.
    constexpr unsigned long long kEveryMinute = (1ull << 60) - 1;
    constexpr Case kCases[] = {
        {"0/1 * * * *", kEveryMinute},
        {"*/1 * * * *", kEveryMinute},
        {"0-59/1 * * * *", kEveryMinute},
        {"58/1 * * * *", (1ull << 58) | (1ull << 59)},
        {"5/15 * * * *", (1ull << 5) | (1ull << 20) | (1ull << 35) | (1ull << 50)},
        {"59/60 * * * *", 1ull << 59},
        {"*/60 * * * *", 1ull},
        {"7 * * * *", 1ull << 7},
        {"1-3/60 * * * *", 1ull << 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCronExpression(c.text).minutes.to_ullong(), c.minutes);
    }
    // The same start-to-end rule holds in the other fields: 24 hours, 31 days and 12 months.
    EXPECT_EQ(parseCronExpression("0 0/1 * * *").hours.count(), 24u);
    EXPECT_EQ(parseCronExpression("0 0 1/1 * *").daysOfMonth.count(), 31u);
    EXPECT_EQ(parseCronExpression("0 0 * 1/1 *").months.count(), 12u);
    // Day of week 0-7: every seventh value from 0 is 0 and 7, both Sunday.
    EXPECT_EQ(parseCronExpression("0 0 * * */7").daysOfWeek.to_ullong(), 1ull);
    // "1/1" walks 1 through 7, and 7 folds onto bit 0, so all seven days are set.
    EXPECT_EQ(parseCronExpression("0 0 * * 1/1").daysOfWeek.count(), 7u);
}

TEST(ParseCronExpression, DayFieldsCountAsRestrictedUnlessTheyStartWithAStar)
{
    struct Case {
        const char* text;
        bool daysOfMonth;
        bool daysOfWeek;
    };
    constexpr Case kCases[] = {
        {"0 0 * * *", false, false},  {"0 0 */2 * *", false, false}, {"0 0 1-31 * *", true, false},
        {"0 0 * * 0-7", false, true}, {"0 0 1 * */3", true, false},  {"0 0 1/1 * 1/1", true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // "1/1" in both day fields makes both restricted. A day field starting with "*" is never
        // restricted, even with a step.
        const CronSchedule s = parseCronExpression(c.text);
        EXPECT_EQ(s.daysOfMonthRestricted, c.daysOfMonth);
        EXPECT_EQ(s.daysOfWeekRestricted, c.daysOfWeek);
    }
}

// A line end read with the expression from a file passes the job's text check; the parser trims
// the same white space.
TEST(ParseCronExpression, TrimsWhatTheTextCheckTrims)
{
    // The baseline that every padded text must parse to.
    const CronSchedule plain = parseCronExpression("0/1 * * * *");
    // Each of the six white-space characters is tried at the end, at the start, and after a
    // "\r\n". ASSERT_TRUE stops a case that the text check refuses before the parser is compared.
    for (const char space : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        for (const std::string& text : {std::string("0/1 * * * *") + space, space + std::string("0/1 * * * *"),
                                        std::string("0/1 * * * *\r\n") + space}) {
            SCOPED_TRACE(::testing::PrintToString(text));
            ASSERT_TRUE(qz::isCronExpressionText(text));
            EXPECT_EQ(parseCronExpression(text), plain);
        }
    }
}

// Each text must throw CronParseError; ADD_FAILURE flags any text that parses. The field count is
// reported even for the empty string, as 0. A step may equal the field's span but not exceed it.
// The span counts the values, so it is 8 for day-of-week 0-7. A number too big for an int is
// reported as out of range instead of wrapping. An inner line break does not split fields, so
// "*\n5" stays one day-of-week item. An empty list item is reported as "". Names such as JAN, and
// "?", are refused. A day that none of the chosen months has is refused, quoting both field texts.
TEST(ParseCronExpression, RefusesWithTheFieldAndTheReason)
{
    struct Case {
        const char* text;
        const char* message;
    };
    constexpr Case kCases[] = {
        {"1 2 3 4",
         "cron expression \"1 2 3 4\": 4 fields, expected 5 (minute hour day-of-month month day-of-week) "
         "or 6 (seconds first)"},
        {"",
         "cron expression \"\": 0 fields, expected 5 (minute hour day-of-month month day-of-week) or 6 (seconds "
         "first)"},
        {"* * * * * * *",
         "cron expression \"* * * * * * *\": 7 fields, expected 5 (minute hour day-of-month month "
         "day-of-week) or 6 (seconds first)"},
        {"61 * * * *", "cron expression \"61 * * * *\": minute item \"61\" is outside 0-59"},
        {"* 24 * * *", "cron expression \"* 24 * * *\": hour item \"24\" is outside 0-23"},
        {"* * 0 * *", "cron expression \"* * 0 * *\": day-of-month item \"0\" is outside 1-31"},
        {"* * * 13 *", "cron expression \"* * * 13 *\": month item \"13\" is outside 1-12"},
        {"* * * * 8", "cron expression \"* * * * 8\": day-of-week item \"8\" is outside 0-7"},
        {"60 * * * * *", "cron expression \"60 * * * * *\": second item \"60\" is outside 0-59"},
        {"*/0 * * * *", "cron expression \"*/0 * * * *\": minute item \"*/0\" has a step below 1"},
        {"*/ * * * *", "cron expression \"*/ * * * *\": minute item \"*/\" has a step that is not a number"},
        {"*/-1 * * * *", "cron expression \"*/-1 * * * *\": minute item \"*/-1\" has a step that is not a number"},
        // Steps too large for their field, or for an int, are plain errors and never overflow.
        {"1/2147483647 * * * *",
         "cron expression \"1/2147483647 * * * *\": minute item \"1/2147483647\" has a "
         "step larger than the minute field's span of 60"},
        {"0 0 */2147483647 * *",
         "cron expression \"0 0 */2147483647 * *\": day-of-month item \"*/2147483647\" has "
         "a step larger than the day-of-month field's span of 31"},
        {"*/99999999999 * * * *",
         "cron expression \"*/99999999999 * * * *\": minute item \"*/99999999999\" has a "
         "step larger than the minute field's span of 60"},
        {"* 0-23/25 * * *",
         "cron expression \"* 0-23/25 * * *\": hour item \"0-23/25\" has a step larger than the "
         "hour field's span of 24"},
        {"* * * * 1/9",
         "cron expression \"* * * * 1/9\": day-of-week item \"1/9\" has a step larger than the "
         "day-of-week field's span of 8"},
        {"99999999999 * * * *",
         "cron expression \"99999999999 * * * *\": minute item \"99999999999\" is outside "
         "0-59"},
        {"-1 * * * *",
         "cron expression \"-1 * * * *\": minute item \"-1\" is not *, N or N-M, optionally "
         "followed by /S"},
        {"0 0 * * *\n5",
         "cron expression \"0 0 * * *\n5\": day-of-week item \"*\n5\" is not *, N or N-M, "
         "optionally followed by /S"},
        {"5-3 * * * *", "cron expression \"5-3 * * * *\": minute item \"5-3\" has a range that runs backwards"},
        {"1,,2 * * * *",
         "cron expression \"1,,2 * * * *\": minute item \"\" is not *, N or N-M, optionally followed "
         "by /S"},
        {"1-2-3 * * * *",
         "cron expression \"1-2-3 * * * *\": minute item \"1-2-3\" is not *, N or N-M, optionally "
         "followed by /S"},
        {"* * * JAN *",
         "cron expression \"* * * JAN *\": month item \"JAN\" is not *, N or N-M, optionally followed "
         "by /S"},
        {"* * ? * *",
         "cron expression \"* * ? * *\": day-of-month item \"?\" is not *, N or N-M, optionally "
         "followed by /S"},
        // Days that no month of the expression has: it could never fire.
        {"0 0 31 2 *",
         "cron expression \"0 0 31 2 *\": day-of-month \"31\" never comes in month \"2\", so it never "
         "fires"},
        {"0 0 30 2 *",
         "cron expression \"0 0 30 2 *\": day-of-month \"30\" never comes in month \"2\", so it never "
         "fires"},
        {"0 0 31 4,6,9,11 *",
         "cron expression \"0 0 31 4,6,9,11 *\": day-of-month \"31\" never comes in month "
         "\"4,6,9,11\", so it never fires"},
        {"0 0 0 30-31 2 *",
         "cron expression \"0 0 0 30-31 2 *\": day-of-month \"30-31\" never comes in month \"2\", "
         "so it never fires"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        try {
            parseCronExpression(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const CronParseError& e) {
            // Messages are compared whole, so any change of wording in the parser has to be copied
            // here.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace qv
