// A parsed cron expression: the set of values each time field matches. Five fields (minute, hour,
// day of month, month, day of week) or six with seconds first.
#pragma once

#include <bitset>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

struct CronSchedule {
    std::bitset<60> seconds;  // {0} for a five-field expression
    std::bitset<60> minutes;
    std::bitset<24> hours;
    std::bitset<32> daysOfMonth;  // 1 to 31
    std::bitset<13> months;       // 1 to 12
    std::bitset<7> daysOfWeek;    // 0 is Sunday
    // A day field written as anything but "*" (with or without a step) restricts the days; when
    // both day fields do, a day matches when either of them matches.
    bool daysOfMonthRestricted = false;
    bool daysOfWeekRestricted = false;
    // The minute or the hour field starts with "*" (as in "*/5 * * * *" or "0 * * * *"): the job
    // runs at every instant that reads a matching time, so across a daylight-saving change it runs
    // in both passes of a repeated hour and has no times in a skipped one. The other jobs run at
    // fixed times of the day: once in a repeated hour, and at the jump for a time a change skips.
    bool wildcardTime = false;

    bool operator==(const CronSchedule&) const = default;
};

// The text of an expression the parser refuses, saying which field and item and why.
class CronParseError : public std::runtime_error {
public:
    explicit CronParseError(const std::string& message) : std::runtime_error(message) {}
};

// Parses fields split at runs of blanks and tabs; leading and trailing ASCII white space (line ends
// included) is ignored. Each field is a list of items joined by ","; an item is "*", "N" or "N-M",
// each optionally followed by "/S" (every S-th value; "N/S" runs from N to the field's end, so "0/1"
// is every value). Ranges: seconds and minutes 0-59, hours 0-23, day of month 1-31, month 1-12, day
// of week 0-7 with 7 for Sunday. A step runs from 1 to the number of values of its field. An
// expression that can never fire (the 30th of February, the 31st of April) is refused. Throws
// CronParseError.
CronSchedule parseCronExpression(std::string_view text);

}  // namespace qv
