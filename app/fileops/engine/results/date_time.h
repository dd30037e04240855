// Date-times of the engine: instants with microsecond precision, shown in local time.
#pragma once

#include <chrono>
#include <string>

namespace qz {

using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

DateTime now();

// "2024-01-05 13:45:12.123" in local time: three fraction digits, or six when the time has
// microseconds beyond the millisecond.
std::string formatDateTime(DateTime time);

// A date-time taken apart in local time. month is 1 to 12, day 1 to 31, hour 0 to 23.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;  // 0 to 999,999
};

// The instant in local time.
LocalDateTime toLocal(DateTime time);

// The instant a local date-time names. Fields out of range are carried the calendar way: month 0
// is December of the year before, and 31 February is 2 or 3 March.
DateTime fromLocal(const LocalDateTime& local);

}  // namespace qz
