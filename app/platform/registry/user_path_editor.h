// Adds a directory to the user's own PATH: the stored value is read with its kind, the directory is
// appended when no entry names it already, and the value is written back with the same kind, so
// the user's entries and their %NAME% references stay as they were.
#pragma once

#include "platform/registry/user_environment.h"

#include <string>
#include <string_view>

namespace qv {

enum class UserPathChange { alreadyPresent, added };

// True when `a` and `b` name the same directory as Windows compares PATH entries: surrounding
// spaces, quotes and trailing separators do not count, "/" equals "\", and ASCII letters compare
// without case.
bool sameWindowsPathEntry(std::string_view a, std::string_view b);

// Appends `directory` to the user's PATH unless an entry names it; a new value is of the expanding
// kind, an existing one keeps its kind. Announces the change when one was written. Throws
// RegistryError.
UserPathChange addToUserPath(UserEnvironment& environment, const std::string& directory);

}  // namespace qv
