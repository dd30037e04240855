// The next firing of a cron schedule: a search over local calendar fields, then the mapping of the
// local time found back to an instant.
#include "work/cron/cron_next_fire.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace qv {

namespace {

constexpr std::int64_t kDay = 86400;

struct Civil {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

Civil toCivil(std::time_t instant)
{
    std::tm local{};
    localtime_r(&instant, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// The local time as seconds counted from the epoch as if it were UTC; ordered like the times.
std::int64_t localSeconds(const Civil& c)
{
    using namespace std::chrono;
    const sys_days date = year_month_day(std::chrono::year(c.year), std::chrono::month(static_cast<unsigned>(c.month)),
                                         std::chrono::day(static_cast<unsigned>(c.day)));
    return std::int64_t{date.time_since_epoch().count()} * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

std::int64_t localSecondsAt(std::int64_t instant)
{
    return localSeconds(toCivil(static_cast<std::time_t>(instant)));
}

// How far the local clock reads ahead of UTC at `instant`.
std::int64_t offsetAt(std::int64_t instant)
{
    return localSecondsAt(instant) - instant;
}

// The instants at which the local clock reads `civil`, earliest first: none in a gap a change makes,
// two in an hour a change repeats. Offsets from UTC are under a day, so the offsets in force a day
// before and a day after are the only ones the time can have.
std::vector<std::int64_t> readingsOf(const Civil& civil)
{
    const std::int64_t local = localSeconds(civil);
    std::vector<std::int64_t> instants;
    for (const std::int64_t offset : {offsetAt(local - kDay), offsetAt(local + kDay)}) {
        const std::int64_t instant = local - offset;
        if (localSecondsAt(instant) == local && std::find(instants.begin(), instants.end(), instant) == instants.end())
            instants.push_back(instant);
    }
    std::sort(instants.begin(), instants.end());
    return instants;
}

// The first instant at which the local clock reads `civil` or a later time: the time itself, its
// first reading in an hour a change repeats, or the end of the gap a change makes over it.
std::optional<std::int64_t> firstReaching(const Civil& civil)
{
    if (const std::vector<std::int64_t> instants = readingsOf(civil); !instants.empty())
        return instants.front();
    // Skipped by a change that puts the clock forward: the clock reads a time before it at `low`
    // and one after it at `high`; find where it jumps.
    const std::int64_t local = localSeconds(civil);
    std::int64_t low = local - offsetAt(local + kDay);
    std::int64_t high = local - offsetAt(local - kDay);
    if (low >= high || localSecondsAt(low) >= local || localSecondsAt(high) <= local)
        return std::nullopt;
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (localSecondsAt(middle) < local ? low : high) = middle;
    }
    return high;
}

int daysInMonth(int year, int month)
{
    using namespace std::chrono;
    return static_cast<int>(static_cast<unsigned>(
        year_month_day_last(std::chrono::year(year), month_day_last(std::chrono::month(static_cast<unsigned>(month))))
            .day()));
}

int weekday(const Civil& civil)
{
    using namespace std::chrono;
    const sys_days days =
        year_month_day(std::chrono::year(civil.year), std::chrono::month(static_cast<unsigned>(civil.month)),
                       std::chrono::day(static_cast<unsigned>(civil.day)));
    return static_cast<int>(std::chrono::weekday(days).c_encoding());
}

bool dayMatches(const CronSchedule& schedule, const Civil& civil)
{
    const bool byMonthDay = schedule.daysOfMonth[static_cast<std::size_t>(civil.day)];
    const bool byWeekday = schedule.daysOfWeek[static_cast<std::size_t>(weekday(civil))];
    if (schedule.daysOfMonthRestricted && schedule.daysOfWeekRestricted)
        return byMonthDay || byWeekday;
    return byMonthDay && byWeekday;
}

void startOfNextMonth(Civil& c)
{
    if (++c.month > 12) {
        c.month = 1;
        ++c.year;
    }
    c.day = 1;
    c.hour = c.minute = c.second = 0;
}

void startOfNextDay(Civil& c)
{
    if (++c.day > daysInMonth(c.year, c.month)) {
        startOfNextMonth(c);
        return;
    }
    c.hour = c.minute = c.second = 0;
}

void startOfNextHour(Civil& c)
{
    if (++c.hour > 23) {
        startOfNextDay(c);
        return;
    }
    c.minute = c.second = 0;
}

void startOfNextMinute(Civil& c)
{
    if (++c.minute > 59) {
        startOfNextHour(c);
        return;
    }
    c.second = 0;
}

void nextSecond(Civil& c)
{
    if (++c.second > 59)
        startOfNextMinute(c);
}

// The first value at or after `from` in the set, or -1.
template <std::size_t N>
int firstFrom(const std::bitset<N>& values, int from)
{
    for (int value = from; value < static_cast<int>(N); ++value) {
        if (values[static_cast<std::size_t>(value)])
            return value;
    }
    return -1;
}

// Moves `c` to the first local time at or after it that the fields match; false when the search
// runs past `lastYear`.
bool advanceToMatch(const CronSchedule& schedule, Civil& c, int lastYear)
{
    while (c.year <= lastYear) {
        if (!schedule.months[static_cast<std::size_t>(c.month)]) {
            startOfNextMonth(c);
            continue;
        }
        if (!dayMatches(schedule, c)) {
            startOfNextDay(c);
            continue;
        }
        const int hour = firstFrom(schedule.hours, c.hour);
        if (hour < 0) {
            startOfNextDay(c);
            continue;
        }
        if (hour > c.hour) {
            c.hour = hour;
            c.minute = c.second = 0;
        }
        const int minute = firstFrom(schedule.minutes, c.minute);
        if (minute < 0) {
            startOfNextHour(c);
            continue;
        }
        if (minute > c.minute) {
            c.minute = minute;
            c.second = 0;
        }
        const int second = firstFrom(schedule.seconds, c.second);
        if (second < 0) {
            startOfNextMinute(c);
            continue;
        }
        c.second = second;
        return true;
    }
    return false;
}

// The first instant after `after` that reads a matching local time, searched from the local time
// `from` on.
std::optional<std::int64_t> firstMatchReadAfter(const CronSchedule& schedule, Civil from, std::int64_t after,
                                                int lastYear)
{
    while (advanceToMatch(schedule, from, lastYear)) {
        for (const std::int64_t instant : readingsOf(from)) {
            if (instant > after)
                return instant;
        }
        nextSecond(from);
    }
    return std::nullopt;
}

// Every instant that reads a matching time, in both passes of a repeated hour, none in a gap.
std::optional<std::int64_t> nextWildcardFire(const CronSchedule& schedule, std::int64_t after)
{
    Civil from = toCivil(static_cast<std::time_t>(after));
    nextSecond(from);
    const int lastYear = from.year + kCronSearchYears;
    std::optional<std::int64_t> next = firstMatchReadAfter(schedule, from, after, lastYear);
    // When the clock is set back within the next day, the times it reads again come first: the
    // search goes on from the reading at the change too.
    const std::int64_t offsetNow = offsetAt(after);
    if (offsetAt(after + kDay) >= offsetNow)
        return next;
    std::int64_t low = after;
    std::int64_t high = after + kDay;
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (offsetAt(middle) == offsetNow ? low : high) = middle;
    }
    const std::optional<std::int64_t> repeated =
        firstMatchReadAfter(schedule, toCivil(static_cast<std::time_t>(high)), after, lastYear);
    if (repeated && (!next || *repeated < *next))
        next = repeated;
    return next;
}

// Each local time at most once: a time in an hour a change repeats at its first reading only, a
// time a change skips at the jump.
std::optional<std::int64_t> nextFixedTimeFire(const CronSchedule& schedule, std::int64_t after)
{
    // Local times are searched from the one after the clock's reading at `after`: a time in a gap
    // just ahead is still to come, one already read in a repeated hour is passed over below.
    Civil candidate = toCivil(static_cast<std::time_t>(after));
    nextSecond(candidate);
    const int lastYear = candidate.year + kCronSearchYears;
    while (advanceToMatch(schedule, candidate, lastYear)) {
        if (const std::optional<std::int64_t> instant = firstReaching(candidate); instant && *instant > after)
            return instant;
        nextSecond(candidate);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> nextCronFire(const CronSchedule& schedule, std::int64_t after)
{
    return schedule.wildcardTime ? nextWildcardFire(schedule, after) : nextFixedTimeFire(schedule, after);
}

}  // namespace qv
