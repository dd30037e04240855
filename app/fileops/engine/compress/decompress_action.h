// The decompress action: unpacks each accepted tar (plain, gzip, bzip2 or xz) or zip archive
// into a target directory.
#pragma once

#include <string>

#include "engine/walker/file_walker.h"

namespace qz {

// For each accepted file named like an archive (any suffix of archiveSuffixTypes): unpacks it
// into `target` and writes its result line (action "decompress"). Entries whose path would leave
// the target, links and special files are not written, and links already in the target are never
// followed. An archive that cannot be unpacked writes
// "e, decompress, data, decompress, <archive> -> <expected destination>" and ends the action,
// whatever close-on-error says. Throws ArgumentError when the walker's input check fails.
void decompressArchives(FileWalker& walker, const std::string& target, bool relative);

}  // namespace qz
