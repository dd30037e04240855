// The record the entry filter hands to actions: one listed entry, its status and, for a rejected
// entry, the reason it was rejected.
#pragma once

#include <string>

#include "engine/results/entry_stat.h"

namespace qz {

struct FilteredEntry {
    std::string path;    // the entry's path: the normalised source, or the source joined with the relative path
    EntryStat stat;      // read once, links followed; notFound when the entry vanished before it was read
    std::string reason;  // "" for accepted entries, a rejection reason otherwise
};

// Which of the filter's two outputs an action reads.
enum class Channel { accepted, rejected };

}  // namespace qz
