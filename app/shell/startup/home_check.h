// The home directory the application's directories lie in: start-up refuses to go on without one,
// since the standard directories would then be made at the file system's root.
#pragma once

#include "engine/platform/environment.h"

namespace qv {

// Throws std::runtime_error, naming the variable, when the environment names no home directory
// (HOME, else USERPROFILE) or names one that is not a directory.
void requireHomeDirectory(const qz::VariableMap& environment);

}  // namespace qv
