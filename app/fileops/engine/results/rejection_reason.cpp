// Rejection reasons of the entry filter.
#include "engine/results/rejection_reason.h"

#include "engine/results/text_form.h"

namespace qz {

// Joins the prefix, the bracketed times, the plain value name ("modified", not
// "StatTimeType.modified") and the given time in formatDateTime form.
std::string notInTimesReason(const std::vector<DateTime>& times, StatTimeType timeType, DateTime modified) {
    return "_isNotInTimes_, " + listText(times) + ", " + std::string(enumName(timeType)) + ":" +
           formatDateTime(modified);
}

// An empty size list still prints its brackets, giving "_isNotInSizes_, [], size:3".
std::string notInSizesReason(const std::vector<std::uint64_t>& sizes, std::uint64_t size) {
    return "_isNotInSizes_, " + listText(sizes) + ", size:" + std::to_string(size);
}

std::string inExcludesReason(std::string_view glob) { return "_isInExcludes_, " + std::string(glob); }

}  // namespace qz
