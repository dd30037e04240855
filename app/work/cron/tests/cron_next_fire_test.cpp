#include "work/cron/cron_next_fire.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/results/tests/scoped_time_zone.h"

namespace qv {
namespace {

// "2026-03-29 03:00:00 +0200": a local time with its offset from UTC, as seconds since the epoch.
std::int64_t instant(const char* text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offset = 0;
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d %d", &year, &month, &day, &hour, &minute, &second, &offset) != 7)
        ADD_FAILURE() << "bad instant " << text;
    using namespace std::chrono;
    const sys_days date = year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day)));
    const int offsetSeconds = (offset / 100) * 3600 + (offset % 100) * 60;
    return date.time_since_epoch().count() * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
}

struct Case {
    const char* expression;
    const char* after;
    const char* next;  // nullptr: never
};

void expectNextFires(const char* zone, std::initializer_list<Case> cases)
{
    qz::testing::ScopedTimeZone scopedZone(zone);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expression) + " after " + c.after);
        const std::optional<std::int64_t> next = nextCronFire(parseCronExpression(c.expression), instant(c.after));
        if (c.next == nullptr) {
            EXPECT_FALSE(next.has_value());
        } else {
            ASSERT_TRUE(next.has_value());
            EXPECT_EQ(*next - instant(c.next), 0) << "expected " << c.next;
        }
    }
}

TEST(NextCronFire, EarliestMatchStrictlyAfter)
{
    expectNextFires("Europe/Berlin", {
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
        {"0 0 31 2 *", "2026-01-05 10:00:00 +0100", nullptr},
        {"0 0 30 2 *", "2026-01-05 10:00:00 +0100", nullptr},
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
    expectNextFires("Europe/Berlin", {
        // A daily job goes on at midnight; the day has 23 hours.
        {"0 0 * * *", "2026-03-28 12:00:00 +0100", "2026-03-29 00:00:00 +0100"},
        {"0 0 * * *", "2026-03-29 00:00:00 +0100", "2026-03-30 00:00:00 +0200"},
        // 02:30 does not exist on the spring day: that day is skipped.
        {"30 2 * * *", "2026-03-28 03:00:00 +0100", "2026-03-30 02:30:00 +0200"},
        {"*/15 * * * *", "2026-03-29 01:50:00 +0100", "2026-03-29 03:00:00 +0200"},
        // The repeated hour fires once.
        {"30 2 * * *", "2026-10-25 01:00:00 +0200", "2026-10-25 02:30:00 +0200"},
        {"30 2 * * *", "2026-10-25 02:30:00 +0200", "2026-10-26 02:30:00 +0100"},
        {"0 * * * *", "2026-10-25 02:00:00 +0200", "2026-10-25 03:00:00 +0100"},
        {"*/20 * * * *", "2026-10-25 02:40:00 +0200", "2026-10-25 03:00:00 +0100"},
        // Seen from inside the repeated hour's second pass, its later minutes are still ahead.
        {"*/20 * * * *", "2026-10-25 02:10:00 +0100", "2026-10-25 02:20:00 +0100"},
    });
}

TEST(NextCronFire, FollowsTheProcessTimeZone)
{
    expectNextFires("UTC", {{"0 0 * * *", "2026-03-29 00:30:00 +0000", "2026-03-30 00:00:00 +0000"}});
    expectNextFires("Asia/Kolkata", {{"0 9 * * *", "2026-03-29 10:00:00 +0530", "2026-03-30 09:00:00 +0530"}});
}

}  // namespace
}  // namespace qv
