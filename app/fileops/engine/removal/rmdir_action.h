// The rmdir action: removes the accepted directories of a walk, deepest first.
#pragma once

#include "engine/walker/file_walker.h"

namespace qz {

// Collects the accepted directories (and the source itself, extra "source", when it is a
// directory), sorts them longest path first and removes each: with force with everything inside,
// without force only when empty (a non-empty one is kept, ok true). keeptop keeps the last, the
// source. Nothing is removed through a symbolic link below the source. A failure sets the exit
// code 1 and writes "e, rmdir, delete, <error>"; with close-on-error it is the last directory
// handled. Writes no done line. Throws ArgumentError when the walker's input check fails.
void removeDirectories(FileWalker& walker, bool force = false, bool keeptop = false);

}  // namespace qz
