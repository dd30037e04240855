// When a cron schedule fires next, in local wall-clock time.
#pragma once

#include "work/cron/cron_schedule.h"

#include <cstdint>
#include <optional>

namespace qv {

// How far ahead a firing is looked for; a schedule without one in this span never fires (such as
// the 31st of February).
inline constexpr int kCronSearchYears = 30;

// The first whole second strictly after `after` (seconds since the epoch) at which the schedule
// fires in the process's time zone; none when it does not within kCronSearchYears. Across
// daylight-saving changes, as classic cron runs jobs:
// - a schedule whose minute or hour field starts with "*" (CronSchedule::wildcardTime) fires at
//   every instant whose local reading matches: in both passes of an hour a change repeats, and at
//   none of the times a change skips;
// - any other schedule fires each local time at most once: a time in a repeated hour at its first
//   reading only (a start or a look in the second pass passes it over), and a time a change skips
//   when the clock jumps past it (02:30 fires at 03:00 on the day the clocks go from 02:00 to
//   03:00; all the schedule's times in the gap fire together, once).
std::optional<std::int64_t> nextCronFire(const CronSchedule& schedule, std::int64_t after);

}  // namespace qv
