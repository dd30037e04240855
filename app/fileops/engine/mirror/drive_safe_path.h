// Placing an absolute path under another directory: the relative form that mirror, unarchive and
// decompress join to their target.
#pragma once

#include <string>
#include <string_view>

namespace qz {

// The path made relative for joining under a directory. Windows: the first ":" of a drive root
// becomes "_" (C:\data\a.txt -> C_\data\a.txt); a path whose root has no ":" (\\server\share\x,
// \x) or no root is returned unchanged. POSIX: the leading "/" is dropped (/data/a.txt ->
// data/a.txt), so that the joined path stays under the directory.
std::string driveSafePath(std::string_view path);

}  // namespace qz
