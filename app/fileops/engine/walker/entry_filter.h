// The entry filter: sorts a listed entry into accepted or rejected by its modification time, its
// size and the exclude patterns, tested in that order; the first test that fails gives the reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/glob/glob.h"
#include "engine/results/date_time.h"
#include "engine/results/entry_stat.h"

namespace qz {

class EntryFilter {
public:
    // Bounds have the shape [] (no test), [min] or [min, ..., max] (the values between do not
    // count). Excludes are compiled with the current profile's glob syntax.
    EntryFilter(const std::vector<std::string>& excludes, std::vector<std::uint64_t> sizes,
                std::vector<DateTime> times);

    // The rejection reason of an entry, "" when it is accepted. Thread-safe.
    std::string reason(std::string_view path, const EntryStat& stat) const;

    // True when the entry passes every test: reason() without composing the text.
    bool accepts(std::string_view path, const EntryStat& stat) const;

    // True when the filter has no test: every entry is accepted.
    bool acceptsAll() const { return m_excludes.empty() && m_sizes.empty() && m_times.empty(); }

    bool passesTimes(DateTime modified) const;
    bool passesSizes(std::uint64_t size) const;
    // The first exclude pattern that matches `path`, or nullptr.
    const Glob* excludedBy(std::string_view path) const;

private:
    std::vector<Glob> m_excludes;
    std::vector<std::uint64_t> m_sizes;
    std::vector<DateTime> m_times;
};

}  // namespace qz
