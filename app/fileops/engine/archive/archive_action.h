// The archive action: packs the accepted files of a walk into one archive file once the walk has
// ended, streaming each file's content as the writer reaches it.
#pragma once

#include <string>

#include "engine/results/enums.h"
#include "engine/walker/file_walker.h"

namespace qz {

// Writes one result line per accepted file (action "archive"), then "d, archive, done.", then
// the archive of `type` into `file` (pax tar, gzip-, bzip2- or xz-compressed tar, or zip), under
// entry names relative to the source with `relative`, else absolute. The archive file itself is
// never packed. A failed write leaves any earlier file in place and reports
// "e, archive, done, pipe tarwrite, <error>" with exit code 1. Throws ArgumentError when the
// walker's input check fails.
void archiveEntries(FileWalker& walker, const std::string& file, ArchiveType type, bool relative);

}  // namespace qz
