// The clean action: deletes every accepted file of a walk.
#pragma once

#include "engine/walker/file_walker.h"

namespace qz {

// Deletes each accepted file (a symbolic link is deleted as a link, its target stays) and writes
// one result line per file, then "d, clean, done.". Throws ArgumentError when the walker's input
// check fails.
void cleanEntries(FileWalker& walker);

}  // namespace qz
