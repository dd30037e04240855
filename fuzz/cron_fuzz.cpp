// Fuzzes the cron parser and the next-fire search. Besides not crashing or hanging: a text is
// refused only with a CronParseError, and for every text that parses, the next firing after a
// moment the input picks is the one a minute-by-minute search finds: over a year in UTC, or over
// three days around a daylight-saving change of New York.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/results/testing/scoped_time_zone.h"
#include "fuzz_support.h"
#include "work/cron/cron_next_fire.h"
#include "work/cron/cron_schedule.h"
#include "work/cron/testing/brute_force_fire.h"

using qz::fuzz::fail;

namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kJanuary2024 = 1704067200;
// The first instants of the changes of 2026 in New York: 8 March 07:00 and 1 November 06:00 UTC.
constexpr std::int64_t kSpringForward = 1772953200;
constexpr std::int64_t kFallBack = 1793512800;

std::string describe(const std::optional<std::int64_t>& instant) {
    return instant ? std::to_string(*instant) : std::string("never");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qz::fuzz::FuzzInput input(data, size);
    const std::uint8_t mode = input.byte();
    const std::int64_t picked = input.byte() * 256 + input.byte();
    const std::string text(input.rest());

    qv::CronSchedule schedule;
    try {
        schedule = qv::parseCronExpression(text);
    } catch (const qv::CronParseError&) {
        return 0;
    }

    const bool newYork = (mode & 1) != 0;
    qz::testing::ScopedTimeZone zone(newYork ? "America/New_York" : "UTC");
    // New York: a second within a day and a half before a change; UTC: a second over two and a half years.
    const std::int64_t after = newYork ? ((mode & 2) != 0 ? kFallBack : kSpringForward) - 36 * 3600 + picked * 2
                                       : kJanuary2024 + picked * 1237;
    const std::int64_t horizon = newYork ? 3 * kDay : 366 * kDay;
    const std::optional<std::int64_t> expected = qv::crontest::bruteForceNextFire(
        schedule, after, horizon, newYork ? qv::crontest::readLocal : qv::crontest::readUtc);
    const std::optional<std::int64_t> next = qv::nextCronFire(schedule, after);
    if (expected ? next != expected : next && *next <= after + horizon) {
        fail("\"" + text + "\" after " + std::to_string(after) + (newYork ? " in New York" : " in UTC") +
             ": next fire " + describe(next) + ", the minute-by-minute search finds " + describe(expected));
    }
    return 0;
}
