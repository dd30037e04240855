// When a cron schedule fires next, in local wall-clock time.
#pragma once

#include "work/cron/cron_schedule.h"

#include <cstdint>
#include <optional>

namespace qv {

// How far ahead a firing is looked for; a schedule without one in this span never fires (such as
// the 31st of February).
inline constexpr int kCronSearchYears = 30;

// The first whole second strictly after `after` (seconds since the epoch) whose local date and
// time match the schedule; none when no such second comes within kCronSearchYears. The search goes
// field by field over the local calendar with the process's time zone: a local time that a
// daylight-saving change skips is skipped, and a local time that a change repeats is taken once,
// its first occurrence after `after`, so a repeated hour does not fire twice.
std::optional<std::int64_t> nextCronFire(const CronSchedule& schedule, std::int64_t after);

}  // namespace qv
