// A second, deliberately plain way to find a schedule's next firing, for the tests and the fuzz
// target to check nextCronFire against: the clock is stepped forward minute by minute. A schedule
// with a wildcard minute or hour fires at the first second whose local reading matches (in both
// passes of a repeated hour, never in a skipped one); any other fires at the first second at which
// the clock reaches a matching local time that it has not read before (so a repeated hour fires
// nothing new, and a skipped hour fires at its end, at once).
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

#include "work/cron/cron_schedule.h"

namespace qv::crontest {

// The local time of an instant, as seconds counted from the epoch as if the zone were UTC.
using LocalReading = std::int64_t (*)(std::int64_t instant);

inline std::int64_t readUtc(std::int64_t instant)
{
    return instant;
}

// The process's time zone.
inline std::int64_t readLocal(std::int64_t instant)
{
    const std::time_t time = static_cast<std::time_t>(instant);
    std::tm local{};
    localtime_r(&time, &local);
    const std::chrono::sys_days date{std::chrono::year(local.tm_year + 1900) /
                                     std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
                                     std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    return std::int64_t{date.time_since_epoch().count()} * 86400 + local.tm_hour * 3600 + local.tm_min * 60 +
           local.tm_sec;
}

inline std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Whether the local day `days` (counted from the epoch) matches the schedule's day and month fields.
inline bool dayMatches(const CronSchedule& s, std::int64_t days)
{
    const std::chrono::sys_days date{std::chrono::days(days)};
    const std::chrono::year_month_day ymd(date);
    const bool byMonthDay = s.daysOfMonth[static_cast<unsigned>(ymd.day())];
    const bool byWeekday = s.daysOfWeek[std::chrono::weekday(date).c_encoding()];
    const bool day =
        s.daysOfMonthRestricted && s.daysOfWeekRestricted ? byMonthDay || byWeekday : byMonthDay && byWeekday;
    return day && s.months[static_cast<unsigned>(ymd.month())];
}

// Whether the minute that starts at local reading `minuteStart` matches the schedule's minute,
// hour, day and month fields.
inline bool minuteMatches(const CronSchedule& s, std::int64_t minuteStart)
{
    const std::int64_t days = floorDiv(minuteStart, 86400);
    const std::int64_t ofDay = minuteStart - days * 86400;
    return s.hours[static_cast<std::size_t>(ofDay / 3600)] && s.minutes[static_cast<std::size_t>(ofDay % 3600 / 60)] &&
           dayMatches(s, days);
}

inline bool secondMatches(const CronSchedule& s, std::int64_t reading)
{
    const std::int64_t minuteStart = floorDiv(reading, 60) * 60;
    return s.seconds[static_cast<std::size_t>(reading - minuteStart)] && minuteMatches(s, minuteStart);
}

// Whether a matching local time lies in (from, to].
inline bool matchWithin(const CronSchedule& s, std::int64_t from, std::int64_t to)
{
    for (std::int64_t reading = from + 1; reading <= to; ++reading) {
        if (reading % 60 == 0 && reading + 59 <= to && !minuteMatches(s, reading)) {
            reading += 59;
            continue;
        }
        if (secondMatches(s, reading))
            return true;
    }
    return false;
}

// The first instant in (after, after + horizon] whose local reading matches.
inline std::optional<std::int64_t> bruteForceNextReading(const CronSchedule& s, std::int64_t after,
                                                         std::int64_t horizon, LocalReading read)
{
    constexpr std::int64_t kLastMinute = 86400 - 60;
    for (std::int64_t minute = floorDiv(after, 60) * 60; minute <= after + horizon; minute += 60) {
        const std::int64_t start = read(minute);
        if (!minuteMatches(s, start)) {
            // A whole day that does not match and that no change interrupts is passed at once.
            if (start % 86400 == 0 && !dayMatches(s, start / 86400) &&
                read(minute + kLastMinute) == start + kLastMinute)
                minute += kLastMinute;
            continue;
        }
        for (std::int64_t second = 0; second < 60; ++second) {
            const std::int64_t instant = minute + second;
            if (instant <= after)
                continue;
            if (instant > after + horizon)
                return std::nullopt;
            if (secondMatches(s, start + second))
                return instant;
        }
    }
    return std::nullopt;
}

// The first instant in (after, after + horizon] at which the schedule fires (see the top of this
// file); the zones read offsets in whole minutes, changed at whole minutes.
inline std::optional<std::int64_t> bruteForceNextFire(const CronSchedule& s, std::int64_t after, std::int64_t horizon,
                                                      LocalReading read)
{
    if (s.wildcardTime)
        return bruteForceNextReading(s, after, horizon, read);
    // The highest reading so far: over the three hours up to `after` (longer than any hour a change
    // repeats), each minute read to its end.
    const std::int64_t firstMinute = floorDiv(after, 60) * 60;
    std::int64_t highest = read(after);
    for (std::int64_t minute = firstMinute - 3 * 3600; minute < firstMinute; minute += 60) {
        const std::int64_t end = read(minute) + 59;
        highest = end > highest ? end : highest;
    }
    for (std::int64_t minute = firstMinute; minute <= after + horizon; minute += 60) {
        const std::int64_t start = read(minute);
        const bool plain = start == highest + 1 || minute == firstMinute;
        if (plain && start + 59 <= highest)
            continue;  // a repeated minute
        if (plain && minute != firstMinute && !minuteMatches(s, start)) {
            constexpr std::int64_t kLastMinute = 86400 - 60;
            // A whole day that does not match and that no change interrupts is passed at once.
            if (start % 86400 == 0 && !dayMatches(s, start / 86400) &&
                read(minute + kLastMinute) == start + kLastMinute) {
                minute += kLastMinute;
                highest = start + kLastMinute + 59;
            } else {
                highest = start + 59;
            }
            continue;
        }
        for (std::int64_t second = 0; second < 60; ++second) {
            const std::int64_t instant = minute + second;
            const std::int64_t reading = start + second;
            if (instant <= after || reading <= highest)
                continue;
            if (instant > after + horizon)
                return std::nullopt;
            if (matchWithin(s, highest, reading))
                return instant;
            highest = reading;
        }
    }
    return std::nullopt;
}

}  // namespace qv::crontest
