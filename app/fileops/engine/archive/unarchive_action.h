// The unarchive action: unpacks each accepted tar archive (plain or compressed) into a target
// directory, entry by entry.
#pragma once

#include <string>

#include "engine/walker/file_walker.h"

namespace qz {

// For each accepted file named like a tar archive (hasArchiveSuffix): its result line (action
// "unarchive"), then one result line per file or directory written (action "unArchive"),
// "e, unArchive, <destination>, isNotWithin <target>" for an entry that would leave the target,
// and "d, unArchive, TarReader.endForEach." after its last entry. With `relative`, absolute names
// go below the target (driveSafePath); without it they stand for themselves. Links and special
// files are skipped; links already in the target are never followed. A corrupt or truncated
// archive ends with "e, unArchive, <archive>, <error>" and exit code 1, and the next archive
// is unpacked all the same. Throws ArgumentError when the walker's input check fails.
void unarchiveSources(FileWalker& walker, const std::string& target, bool relative);

}  // namespace qz
