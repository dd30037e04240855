// When a cron schedule fires next, in local wall-clock time.
#pragma once

#include "work/cron/cron_schedule.h"

#include <cstdint>
#include <optional>

namespace qv {

// How far ahead a firing is looked for; a schedule without one in this span never fires (such as
// the 31st of February).
inline constexpr int kCronSearchYears = 30;

// The first whole second strictly after `after` (seconds since the epoch) at which the local clock
// of the process's time zone reaches a local date and time that the schedule matches and that it
// has not read before; none when no such second comes within kCronSearchYears. So each local time
// fires at most once across daylight-saving changes: a time in an hour that a change repeats fires
// at its first reading only (a start or a look in the second pass passes it over), and a time that
// a change skips fires when the clock jumps past it (02:30 fires at 03:00 on the day the clocks go
// from 02:00 to 03:00; all the schedule's times in the gap fire together, once).
std::optional<std::int64_t> nextCronFire(const CronSchedule& schedule, std::int64_t after);

}  // namespace qv
