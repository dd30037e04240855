// The entry filter's tests and reasons.
#include "engine/walker/entry_filter.h"

#include <utility>

#include "engine/results/enums.h"
#include "engine/results/rejection_reason.h"

namespace qz {

// Each exclude text is compiled into one Glob, in the order given. That order decides which
// pattern excludedBy and reason report when several match. The size and time bounds are moved in
// as they are.
EntryFilter::EntryFilter(const std::vector<std::string>& excludes, std::vector<std::uint64_t> sizes,
                         std::vector<DateTime> times)
    : m_sizes(std::move(sizes)), m_times(std::move(times)) {
    m_excludes.reserve(excludes.size());
    for (const std::string& exclude : excludes) m_excludes.emplace_back(exclude);
}

// With one bound the time is a lower limit only, inclusive. With two or more, only the first and
// last count, both inclusive: for [t1, t2, t3], t1 <= modified <= t3 passes and t2 is ignored.
bool EntryFilter::passesTimes(DateTime modified) const {
    if (m_times.empty()) return true;
    if (m_times.size() == 1) return modified >= m_times.front();
    return m_times.front() <= modified && modified <= m_times.back();
}

// Same shape as the time bounds: [100] passes any size from 100 up, and [100, 500, 200] passes 100
// through 200.
bool EntryFilter::passesSizes(std::uint64_t size) const {
    if (m_sizes.empty()) return true;
    if (m_sizes.size() == 1) return size >= m_sizes.front();
    return m_sizes.front() <= size && size <= m_sizes.back();
}

// Patterns are tried in constructor order, and the first match wins.
const Glob* EntryFilter::excludedBy(std::string_view path) const {
    for (const Glob& exclude : m_excludes) {
        if (exclude.matches(path)) return &exclude;
    }
    return nullptr;
}

bool EntryFilter::accepts(std::string_view path, const EntryStat& stat) const {
    return passesTimes(stat.modified) && passesSizes(stat.size) && excludedBy(path) == nullptr;
}

std::string EntryFilter::reason(std::string_view path, const EntryStat& stat) const {
    // The filter always compares the modification time.
    if (!passesTimes(stat.modified)) return notInTimesReason(m_times, StatTimeType::modified, stat.modified);
    // The size is only tested once the time has passed.
    if (!passesSizes(stat.size)) return notInSizesReason(m_sizes, stat.size);
    if (const Glob* exclude = excludedBy(path)) return inExcludesReason(exclude->pattern());
    return {};
}

}  // namespace qz
