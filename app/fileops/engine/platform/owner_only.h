// Files and folders that only their owner may use. On POSIX systems a folder gets the mode 0700 and
// anything else 0600. On Windows the path gets the user's default ACL (the default DACL of the
// process's token: the user, the system and the administrators), protected from what its parent
// folder would hand down.
#pragma once

#include <filesystem>
#include <system_error>

namespace qz {

// Restricts an existing path to its owner; a link is left alone. The error is the system's.
std::error_code restrictToOwner(const std::filesystem::path& path);

// Creates an empty file at `path` that only its owner may use; an existing file is restricted
// instead. The error is the system's.
std::error_code createOwnerOnlyFile(const std::filesystem::path& path);

}  // namespace qz
