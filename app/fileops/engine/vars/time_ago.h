// Relative times such as "3 days ago" and the moment they name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/results/date_time.h"
#include "engine/results/enums.h"

namespace qz {

struct TimeAgo {
    std::int64_t amount = 0;
    TimeUnit unit = TimeUnit::unknown;

    bool operator==(const TimeAgo&) const = default;
};

// "justnow", or a whole number, blanks and a unit word (singular or plural, any case), with an
// optional trailing "ago": "5 minutes ago", "1 YEAR". Anything else gives none.
std::optional<TimeAgo> parseTimeAgo(std::string_view text);

// The moment `ago` before `from`: exact durations up to weeks, calendar months and years in
// local time (a day past the month's end runs into the next month). Throws
// std::invalid_argument for the unknown unit and std::out_of_range for a moment outside the
// supported range (about 270,000 years either side of 1970).
DateTime timeAgoToDateTime(const TimeAgo& ago, DateTime from = now());

// As timeAgoToDateTime, but none instead of throwing.
std::optional<DateTime> tryTimeAgoToDateTime(const TimeAgo& ago, DateTime from = now());

}  // namespace qz
