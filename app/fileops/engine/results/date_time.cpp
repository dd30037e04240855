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

}  // namespace

DateTime now() { return floor<microseconds>(std::chrono::system_clock::now()); }

LocalDateTime toLocal(DateTime time) {
    const auto wholeSeconds = floor<seconds>(time);
    const std::time_t epochSeconds = static_cast<std::time_t>(wholeSeconds.time_since_epoch().count());
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &epochSeconds);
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
    local.microsecond = static_cast<int>(duration_cast<microseconds>(time - wholeSeconds).count());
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
    const std::time_t epochSeconds = std::mktime(&parts);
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
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d%03d", local.year, local.month,
                      local.day, local.hour, local.minute, local.second, milli, micro);
    }
    return text;
}

}  // namespace qz
