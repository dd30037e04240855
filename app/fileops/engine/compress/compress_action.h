// The compress action: collects the accepted files of a walk into an entry list (one entry per
// name) and writes it as an archive of any type once the walk has ended.
#pragma once

#include <string>

#include "engine/results/enums.h"
#include "engine/walker/file_walker.h"

namespace qz {

// Writes one result line per accepted file (action "compress"), then "d, compress, done.", then
// the archive named by archiveTargetFor(`file`, `type`): a tar (gzip-, bzip2- or xz-compressed
// for tgz, tbz and txz) or a deflated zip, each entry with mode 0644 and the file's modification
// time. A later file whose name is already listed replaces that entry in place. Only the list is
// kept in memory; each file's content is streamed when the archive is written. The first file
// that cannot be read ends the action, and no archive is written. Throws ArgumentError when the
// walker's input check fails.
void compressEntries(FileWalker& walker, const std::string& file, ArchiveType type, bool relative);

}  // namespace qz
