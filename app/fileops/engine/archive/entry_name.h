// The names under which archive and compress store files.
#pragma once

#include <string>
#include <string_view>

namespace qz {

// The stored name of the file at absolute path `file`: the absolute path itself, or with
// `relative` the path below the absolute source directory `base` (a directory source) or the file
// source's own name. Platform separators are kept.
std::string archiveEntryName(std::string_view file, std::string_view base, bool directorySource, bool relative);

// A stored name with "/" separators, as tar and zip headers hold them.
std::string slashSeparated(std::string_view name);

// The key under which unpacked destinations land on one file: the destination itself, or under
// Windows, whose file names ignore case, the destination with its ASCII letters lower-cased.
std::string landingKey(std::string_view destination);

}  // namespace qz
