// The next firing of a cron schedule: a search over local calendar fields, then the mapping of the
// local time found back to an instant.
#include "work/cron/cron_next_fire.h"

#include <chrono>
#include <ctime>

namespace qv {

namespace {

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

bool sameFields(const Civil& a, const Civil& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

// The earliest instant after `after` that reads as `civil` in local time; none when the local time
// does not exist (a daylight-saving gap) or has passed.
std::optional<std::int64_t> toInstant(const Civil& civil, std::int64_t after)
{
    std::optional<std::int64_t> best;
    for (const int dst : {0, 1}) {
        std::tm fields{};
        fields.tm_year = civil.year - 1900;
        fields.tm_mon = civil.month - 1;
        fields.tm_mday = civil.day;
        fields.tm_hour = civil.hour;
        fields.tm_min = civil.minute;
        fields.tm_sec = civil.second;
        fields.tm_isdst = dst;
        const std::time_t instant = std::mktime(&fields);
        if (!sameFields(toCivil(instant), civil) || instant <= after)
            continue;
        if (!best || instant < *best)
            best = instant;
    }
    return best;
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
    const sys_days days = year_month_day(std::chrono::year(civil.year), std::chrono::month(static_cast<unsigned>(civil.month)),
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

}  // namespace

std::optional<std::int64_t> nextCronFire(const CronSchedule& schedule, std::int64_t after)
{
    Civil candidate = toCivil(static_cast<std::time_t>(after + 1));
    const int lastYear = candidate.year + kCronSearchYears;
    while (advanceToMatch(schedule, candidate, lastYear)) {
        if (const std::optional<std::int64_t> instant = toInstant(candidate, after))
            return instant;
        // Skipped by a daylight-saving change: the next match comes later.
        nextSecond(candidate);
    }
    return std::nullopt;
}

}  // namespace qv
