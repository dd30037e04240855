// The fdups action: prints the groups of accepted files that hold the same bytes.
#pragma once

#include "engine/walker/file_walker.h"

namespace qz {

// Reads the whole walk first ("d, fdups, done." ends it), then searches it for duplicates and
// writes, for each group in the order of its first file, "i, fdups, hash:<crc>" and one result
// line per file (extra "hash:<crc>"). A file that cannot be read writes
// "e, fdups, data, delete <path>" and joins no group; with close-on-error it ends the action
// before any group is written. Throws ArgumentError when the walker's input check fails.
void findDuplicates(FileWalker& walker);

}  // namespace qz
