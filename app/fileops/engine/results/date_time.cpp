// Date-times: the clock, local time and the engine's date-time text.
#include "engine/results/date_time.h"

#include <cstdio>
#include <ctime>

namespace qz {

namespace {

using std::chrono::duration_cast;
using std::chrono::floor;
using std::chrono::microseconds;
using std::chrono::seconds;

#ifdef _WIN32
// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, for any year.
long long daysFromCivil(long long year, long long month, long long day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The time zone's standard offset east of UTC, in seconds.
long long standardOffsetSeconds() {
    _tzset();
    return -static_cast<long long>(_timezone);  // _timezone counts seconds west of UTC
}

// The Windows C runtime converts local times only from 1970 to 3000. Outside them the local time is
// the time at the zone's standard offset, so every date still reads as a date.
LocalDateTime civilLocal(long long epochSeconds) {
    const long long local = epochSeconds + standardOffsetSeconds();
    long long days = local / 86400;
    long long secondOfDay = local % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    LocalDateTime parts;
    parts.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    parts.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    parts.year = static_cast<int>(yearOfEra + era * 400 + (parts.month <= 2 ? 1 : 0));
    parts.hour = static_cast<int>(secondOfDay / 3600);
    parts.minute = static_cast<int>(secondOfDay / 60 % 60);
    parts.second = static_cast<int>(secondOfDay % 60);
    return parts;
}
#endif

}  // namespace

DateTime now() { return floor<microseconds>(std::chrono::system_clock::now()); }

LocalDateTime toLocal(DateTime time) {
    const auto wholeSeconds = floor<seconds>(time);
    const std::time_t epochSeconds = static_cast<std::time_t>(wholeSeconds.time_since_epoch().count());
    const int microsecond = static_cast<int>(duration_cast<microseconds>(time - wholeSeconds).count());
    std::tm parts{};
#ifdef _WIN32
    if (localtime_s(&parts, &epochSeconds) != 0) {
        LocalDateTime local = civilLocal(static_cast<long long>(epochSeconds));
        local.microsecond = microsecond;
        return local;
    }
#else
    localtime_r(&epochSeconds, &parts);
#endif
    LocalDateTime local;
    local.year = parts.tm_year + 1900;
    local.month = parts.tm_mon + 1;
    local.day = parts.tm_mday;
    local.hour = parts.tm_hour;
    local.minute = parts.tm_min;
    local.second = parts.tm_sec;
    local.microsecond = microsecond;
    return local;
}

DateTime fromLocal(const LocalDateTime& local) {
    // Carry the fraction into whole seconds first, so mktime sees only whole fields.
    long long micro = local.microsecond;
    long long carrySeconds = micro / 1'000'000;
    micro %= 1'000'000;
    if (micro < 0) {
        micro += 1'000'000;
        --carrySeconds;
    }
    std::tm parts{};
    parts.tm_year = local.year - 1900;
    parts.tm_mon = local.month - 1;
    parts.tm_mday = local.day;
    parts.tm_hour = local.hour;
    parts.tm_min = local.minute;
    parts.tm_sec = local.second;
    parts.tm_isdst = -1;
    std::time_t epochSeconds = std::mktime(&parts);
#ifdef _WIN32
    if (epochSeconds == -1) {
        // Outside the C runtime's years, the same standard offset as toLocal.
        const long long localSeconds = daysFromCivil(local.year, local.month, local.day) * 86400 + local.hour * 3600LL +
                                       local.minute * 60LL + local.second;
        epochSeconds = static_cast<std::time_t>(localSeconds - standardOffsetSeconds());
    }
#endif
    return DateTime(seconds(static_cast<long long>(epochSeconds) + carrySeconds) + microseconds(micro));
}

std::string formatDateTime(DateTime time) {
    const LocalDateTime local = toLocal(time);
    const int milli = local.microsecond / 1000;
    const int micro = local.microsecond % 1000;
    char text[64];
    if (micro == 0) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.year, local.month, local.day,
                      local.hour, local.minute, local.second, milli);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d%03d", local.year, local.month, local.day,
                      local.hour, local.minute, local.second, milli, micro);
    }
    return text;
}

}  // namespace qz
