#include "work/cron/cron_next_fire.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/results/testing/scoped_time_zone.h"
#include "work/cron/testing/brute_force_fire.h"
#include "work/cron/tests/next_fire_cases.h"

namespace qv {
namespace {

using crontest::expectNextFires;
using crontest::instant;

TEST(NextCronFire, EarliestMatchStrictlyAfter)
{
    expectNextFires("Europe/Berlin",
                    {
                        {"*/5 * * * *", "2026-01-05 10:03:20 +0100", "2026-01-05 10:05:00 +0100"},
                        {"*/5 * * * *", "2026-01-05 23:59:59 +0100", "2026-01-06 00:00:00 +0100"},
                        // Weekly on Sunday, seen from a Saturday afternoon; and on Saturdays, from a Wednesday.
                        {"0 0 * * 0", "2026-01-10 15:00:00 +0100", "2026-01-11 00:00:00 +0100"},
                        {"0 0 * * 6", "2026-01-07 12:00:00 +0100", "2026-01-10 00:00:00 +0100"},
                        {"0 0 * * 7", "2026-01-10 15:00:00 +0100", "2026-01-11 00:00:00 +0100"},
                        // At exactly the matching second the next one is due the next day.
                        {"0 13 * * * ", "2026-01-05 13:00:00 +0100", "2026-01-06 13:00:00 +0100"},
                        {"0 13 * * * ", "2026-01-05 12:59:59 +0100", "2026-01-05 13:00:00 +0100"},
                        {"0 0 1 1 *", "2026-06-15 08:00:00 +0200", "2027-01-01 00:00:00 +0100"},
                        {"0 0 1 * *", "2026-12-31 23:00:00 +0100", "2027-01-01 00:00:00 +0100"},
                        {"*/10 * * * * *", "2026-01-05 10:00:05 +0100", "2026-01-05 10:00:10 +0100"},
                        {"*/10 * * * * *", "2026-01-05 10:59:50 +0100", "2026-01-05 11:00:00 +0100"},
                        {"0 0 29 2 *", "2026-03-01 00:00:00 +0100", "2028-02-29 00:00:00 +0100"},
                        // Both day fields restricted: the 13th or a Friday.
                        {"0 0 13 * 5", "2026-01-06 12:00:00 +0100", "2026-01-09 00:00:00 +0100"},
                        {"0 0 13 * 5", "2026-01-10 12:00:00 +0100", "2026-01-13 00:00:00 +0100"},
                        // One day field restricted: only that one counts.
                        {"0 0 13 * *", "2026-01-06 12:00:00 +0100", "2026-01-13 00:00:00 +0100"},
                        {"0 0 */2 * 5", "2026-01-06 12:00:00 +0100", "2026-01-09 00:00:00 +0100"},
                    });
}

TEST(NextCronFire, DaylightSavingChangesInBerlin)
{
    // Clocks go from 02:00 to 03:00 on 29 March 2026 and from 03:00 back to 02:00 on 25 October.
    expectNextFires("Europe/Berlin",
                    {
                        // A daily job goes on at midnight; the day has 23 hours.
                        {"0 0 * * *", "2026-03-28 12:00:00 +0100", "2026-03-29 00:00:00 +0100"},
                        {"0 0 * * *", "2026-03-29 00:00:00 +0100", "2026-03-30 00:00:00 +0200"},
                        // 02:30 does not exist on the spring day: it fires when the clock jumps past it.
                        {"30 2 * * *", "2026-03-28 03:00:00 +0100", "2026-03-29 03:00:00 +0200"},
                        {"30 2 * * *", "2026-03-29 03:00:00 +0200", "2026-03-30 02:30:00 +0200"},
                        {"*/15 * * * *", "2026-03-29 01:50:00 +0100", "2026-03-29 03:00:00 +0200"},
                        // A fixed time in the repeated hour fires once.
                        {"30 2 * * *", "2026-10-25 01:00:00 +0200", "2026-10-25 02:30:00 +0200"},
                        {"30 2 * * *", "2026-10-25 02:30:00 +0200", "2026-10-26 02:30:00 +0100"},
                        {"0/15 2 * * *", "2026-10-25 02:45:00 +0200", "2026-10-26 02:00:00 +0100"},
                        // Seen from inside the repeated hour's second pass, a fixed time was read in the first pass.
                        {"30 2 * * *", "2026-10-25 02:59:59 +0200", "2026-10-26 02:30:00 +0100"},
                        // A wildcard minute or hour fires in both passes.
                        {"0 * * * *", "2026-10-25 02:00:00 +0200", "2026-10-25 02:00:00 +0100"},
                        {"*/20 * * * *", "2026-10-25 02:40:00 +0200", "2026-10-25 02:00:00 +0100"},
                        {"*/20 * * * *", "2026-10-25 02:10:00 +0100", "2026-10-25 02:20:00 +0100"},
                        {"*/15 2 * * *", "2026-10-25 02:45:00 +0200", "2026-10-25 02:00:00 +0100"},
                        {"*/15 2 * * *", "2026-10-25 02:45:00 +0100", "2026-10-26 02:00:00 +0100"},
                    });
}

TEST(NextCronFire, DaylightSavingChangesInNewYork)
{
    // Clocks go from 02:00 to 03:00 on 8 March 2026 and from 02:00 back to 01:00 on 1 November.
    expectNextFires("America/New_York", {
                                            // A start at the last second before the hour repeats: 01:30 was read, once.
                                            {"30 1 * * *", "2026-11-01 01:59:59 -0400", "2026-11-02 01:30:00 -0500"},
                                            {"59 59 1 * * *", "2026-11-01 01:59:59 -0400", "2026-11-02 01:59:59 -0500"},
                                            {"59 59 1 * * *", "2026-11-01 01:59:58 -0400", "2026-11-01 01:59:59 -0400"},
                                            {"30 1 * * *", "2026-11-01 00:00:00 -0400", "2026-11-01 01:30:00 -0400"},
                                            {"0 2 * * *", "2026-11-01 01:30:00 -0500", "2026-11-01 02:00:00 -0500"},
                                            // Wildcard minutes or hours go on through the repeated hour's second pass.
                                            {"*/15 * * * *", "2026-11-01 01:50:00 -0400", "2026-11-01 01:00:00 -0500"},
                                            {"* * * * *", "2026-11-01 01:59:00 -0400", "2026-11-01 01:00:00 -0500"},
                                            {"0 * * * *", "2026-11-01 01:00:00 -0400", "2026-11-01 01:00:00 -0500"},
                                            {"*/20 * * * *", "2026-11-01 01:10:00 -0500", "2026-11-01 01:20:00 -0500"},
                                            {"*/20 * * * *", "2026-11-01 01:40:00 -0500", "2026-11-01 02:00:00 -0500"},
                                            // The spring gap: its times fire together when the clock jumps to 03:00.
                                            {"30 2 * * *", "2026-03-08 01:00:00 -0500", "2026-03-08 03:00:00 -0400"},
                                            {"30 2 * * *", "2026-03-08 03:00:00 -0400", "2026-03-09 02:30:00 -0400"},
                                            {"59 59 2 * * *", "2026-03-08 01:59:59 -0500", "2026-03-08 03:00:00 -0400"},
                                            {"0/15 2 * * *", "2026-03-08 01:00:00 -0500", "2026-03-08 03:00:00 -0400"},
                                            // A wildcard minute or hour simply has no times in the gap.
                                            {"*/15 * * * *", "2026-03-08 01:50:00 -0500", "2026-03-08 03:00:00 -0400"},
                                            {"*/15 * * * *", "2026-03-08 03:00:00 -0400", "2026-03-08 03:15:00 -0400"},
                                            {"*/15 2 * * *", "2026-03-08 01:00:00 -0500", "2026-03-09 02:00:00 -0400"},
                                            {"30 * * * *", "2026-03-08 01:30:00 -0500", "2026-03-08 03:30:00 -0400"},
                                            {"0 3 * * *", "2026-03-08 01:00:00 -0500", "2026-03-08 03:00:00 -0400"},
                                            {"30 2 8 3 *", "2026-03-07 12:00:00 -0500", "2026-03-08 03:00:00 -0400"},
                                            {"0 0 * * *", "2026-03-08 00:00:00 -0500", "2026-03-09 00:00:00 -0400"},
                                        });
}

TEST(NextCronFire, UtcHasNoChanges)
{
    expectNextFires("UTC", {
                               {"30 1 * * *", "2026-11-01 01:59:59 +0000", "2026-11-02 01:30:00 +0000"},
                               {"30 1 * * *", "2026-11-01 01:00:00 +0000", "2026-11-01 01:30:00 +0000"},
                               {"30 2 * * *", "2026-03-29 01:00:00 +0000", "2026-03-29 02:30:00 +0000"},
                               {"*/15 * * * *", "2026-03-08 01:50:00 +0000", "2026-03-08 02:00:00 +0000"},
                           });
}

// Every firing over the weekends of the changes, one after the other, as the plain search finds
// them.
TEST(NextCronFire, AgreesWithAMinuteByMinuteSearchAcrossTheChanges)
{
    constexpr const char* kExpressions[] = {
        "* * * * *",    "*/15 * * * *",     "30 1 * * *", "30 2 * * *",    "0 * * * *",
        "59 1 * * *",   "0 2 * * *",        "0 3 * * *",  "*/7 1-3 * * *", "59 59 1 * * *",
        "0 30 2 * * *", "*/20 * 1-3 * * *", "0 0 * * *",  "5 2 8,29 3 *",  "0 1 25 10 0",
    };
    struct Weekend {
        const char* zone;
        const char* from;
        const char* to;
    };
    constexpr Weekend kWeekends[] = {
        {"America/New_York", "2026-03-07 12:00:00 -0500", "2026-03-09 12:00:00 -0400"},
        {"America/New_York", "2026-10-31 12:00:00 -0400", "2026-11-02 12:00:00 -0500"},
        {"Europe/Berlin", "2026-03-28 12:00:00 +0100", "2026-03-30 12:00:00 +0200"},
        {"Europe/Berlin", "2026-10-24 12:00:00 +0200", "2026-10-26 12:00:00 +0100"},
        {"UTC", "2026-03-28 12:00:00 +0000", "2026-03-30 12:00:00 +0000"},
    };
    for (const Weekend& weekend : kWeekends) {
        qz::testing::ScopedTimeZone scopedZone(weekend.zone);
        for (const char* expression : kExpressions) {
            SCOPED_TRACE(std::string(weekend.zone) + " " + expression);
            const CronSchedule schedule = parseCronExpression(expression);
            const std::int64_t end = instant(weekend.to);
            std::int64_t after = instant(weekend.from);
            while (after < end) {
                const std::optional<std::int64_t> expected =
                    crontest::bruteForceNextFire(schedule, after, end - after, crontest::readLocal);
                const std::optional<std::int64_t> next = nextCronFire(schedule, after);
                if (!expected) {
                    EXPECT_TRUE(!next || *next > end) << "after " << after;
                    break;
                }
                EXPECT_EQ(next, expected) << "after " << after;
                if (next != expected)
                    break;
                after = *expected;
            }
        }
    }
}

TEST(NextCronFire, FollowsTheProcessTimeZone)
{
    expectNextFires("UTC", {{"0 0 * * *", "2026-03-29 00:30:00 +0000", "2026-03-30 00:00:00 +0000"}});
    expectNextFires("Asia/Kolkata", {{"0 9 * * *", "2026-03-29 10:00:00 +0530", "2026-03-30 09:00:00 +0530"}});
}

}  // namespace
}  // namespace qv
