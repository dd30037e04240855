/*
 * Provides the helpers the next-fire tests use. instant turns a written local time with its UTC
 * offset into seconds since the epoch using plain arithmetic, with no time zone involved.
 * expectNextFires puts a zone in force for all its cases, then compares nextCronFire for each
 * expression against the expected instant.
 */
#include "work/cron/tests/next_fire_cases.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/results/testing/scoped_time_zone.h"
#include "work/cron/cron_next_fire.h"

namespace qv::crontest {

std::int64_t instant(const char* text)
{
    // The zero starts give defined values when the scan fails. ADD_FAILURE does not stop the test,
    // so it carries on with whatever was read.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offset = 0;
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d %d", &year, &month, &day, &hour, &minute, &second, &offset) != 7)
        ADD_FAILURE() << "bad instant " << text;
    using namespace std::chrono;
    const sys_days date = year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day)));
    // The offset is read as a decimal number, so "+0530" becomes 530, which gives 5*3600 + 30*60 =
    // 19800. "-0330" becomes -330, and truncating division keeps the sign on both parts: -12600.
    const int offsetSeconds = (offset / 100) * 3600 + (offset % 100) * 60;
    // Local seconds minus the offset give UTC. For example, "2026-03-29 03:00:00 +0200" comes out
    // as 01:00 UTC.
    return std::int64_t{date.time_since_epoch().count()} * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
}

void expectNextFires(const char* zone, std::initializer_list<Case> cases)
{
    qz::testing::ScopedTimeZone scopedZone(zone);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(zone) + ": " + c.expression + " after " + c.after);
        const std::optional<std::int64_t> next = nextCronFire(parseCronExpression(c.expression), instant(c.after));
        if (c.next == nullptr) {
            EXPECT_FALSE(next.has_value());
        } else {
            // ASSERT_TRUE ends the case before the dereference when no firing was found. Comparing
            // the difference with 0 prints how many seconds it was off.
            ASSERT_TRUE(next.has_value());
            EXPECT_EQ(*next - instant(c.next), 0) << "expected " << c.next;
        }
    }
}

}  // namespace qv::crontest
