// The wipe action: overwrites every accepted file once per requested level, then deletes it.
#pragma once

#include <string>
#include <vector>

#include "engine/walker/file_walker.h"

namespace qz {

// For each accepted file and each level name in order: writes "d, wipe, level:<name>, <path>",
// overwrites the whole file with that level's bytes and flushes it to the disk; then deletes the
// file. A failure (a file that cannot be opened for writing, an unknown level name, a failed write
// or deletion) stops that file's work. The result line's ok says whether a pass was written.
// A symbolic link is never written through: its target is outside what the walk selected.
// Throws ArgumentError when the walker's input check fails.
void wipeEntries(FileWalker& walker, const std::vector<std::string>& levels = {});

}  // namespace qz
