// The mirror action: copies the accepted files of a walk into a target directory, skipping files
// whose copy there is already up to date. Nothing at the target is ever deleted.
#pragma once

#include <string>
#include <string_view>

#include "engine/walker/file_walker.h"

namespace qz {

// Where the file at absolute path `file` lands under `target`. With `relative`, a file of a
// directory source `base` keeps its path below the base, and a file source keeps only its name;
// without it, the whole absolute path is placed under the target (driveSafePath).
std::string mirrorDestination(std::string_view target, std::string_view file, std::string_view base,
                              bool directorySource, bool relative);

// Syncs each accepted file with its destination, on all cores, and writes one result line per
// file in walk order: about the destination on success, about the source with ok false and an
// "e, mirror, data, filesync, <file> -> <destination>" line on failure; then "d, mirror, done.".
// A target inside a directory source is reported once, and the files below it are not mirrored
// again. Throws ArgumentError when the walker's input check fails.
void mirrorEntries(FileWalker& walker, const std::string& target, bool relative);

}  // namespace qz
