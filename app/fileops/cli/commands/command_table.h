// The commands of qz, in the order the runner lists them.
#pragma once

#include <memory>
#include <vector>

#include "cli/commands/command.h"

namespace qz {

// list, search, mirror, clean, wipe, rmdir, fdups, archive, unarchive, execute, shell.
std::vector<std::unique_ptr<Command>> makeCommandTable();

}  // namespace qz
