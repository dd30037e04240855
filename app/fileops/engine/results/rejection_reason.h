// The reasons the entry filter gives for an entry it rejects, put in the entry's extra text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/results/date_time.h"
#include "engine/results/enums.h"

namespace qz {

// "_isNotInTimes_, [<times>], <time type>:<mtime>", date-times in formatDateTime form.
std::string notInTimesReason(const std::vector<DateTime>& times, StatTimeType timeType, DateTime modified);

// "_isNotInSizes_, [<sizes>], size:<n>".
std::string notInSizesReason(const std::vector<std::uint64_t>& sizes, std::uint64_t size);

// "_isInExcludes_, <glob>", the glob being the exclude pattern that matched.
std::string inExcludesReason(std::string_view glob);

}  // namespace qz
