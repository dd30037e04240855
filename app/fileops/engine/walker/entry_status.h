// Reading the file status of one entry with the OS's own calls, without exceptions: a missing
// entry (or a link to nothing) reads as the not-found status.
#pragma once

#include <sys/stat.h>

#include <string>

#include "engine/results/entry_stat.h"

namespace qz {

// The entry status of an OS status record.
EntryStat entryStatOf(const struct stat& st);

// The status of `name` inside the open directory `dirFd`, following a final link when
// `followLinks` is true; not found when it cannot be read.
EntryStat readEntryStat(int dirFd, const char* name, bool followLinks);

// The status of a path, links followed; not found when it cannot be read.
EntryStat readPathStat(const std::string& path);

}  // namespace qz
