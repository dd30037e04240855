// Bringing one destination file up to date with its source file: skipped when the destination
// already has the source's length, modification time and bytes; otherwise copied.
#pragma once

#include <string>

#include "engine/results/entry_stat.h"

namespace qz {

struct FileSyncResult {
    bool ok = false;
    bool copied = false;  // false for a destination that was already up to date
    EntryStat destination;  // the destination's status after the sync, when ok
    std::string error;      // what failed, with the path, when not ok
};

// Syncs `destination` with `source`, whose status the walk read as `sourceStat`. A copy creates
// missing parent directories, takes the source's permission bits (less the umask) and its
// modification time, and never leaves a partly written file: a new destination is removed again
// on failure, an existing one is replaced only by a complete copy (written beside it, then
// renamed over it). The source is only read. Below `target` no link is followed: a link that
// stands for a directory on the way fails the sync ("cannot write through the link <path>"), and
// one that stands at the destination's name is replaced by the copy.
FileSyncResult syncFile(const std::string& source, const EntryStat& sourceStat, const std::string& target,
                        const std::string& destination);

}  // namespace qz
