// The list action: one result line per entry of a type, from the accepted entries or, for a
// not-matched list, from the rejected ones with their reasons.
#pragma once

#include "engine/results/entry_stat.h"
#include "engine/walker/file_walker.h"

namespace qz {

// Lists the walker's accepted entries of `type` (`matched`), or its rejected ones with the
// rejection reason always shown; then the done line. Throws ArgumentError on failed input checks.
void listEntries(FileWalker& walker, bool matched = true, EntryType type = EntryType::file);

}  // namespace qz
