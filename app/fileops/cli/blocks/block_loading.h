// Loading the command blocks and script blocks a run names from its layered configuration, with
// every line checked before anything runs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli/runner/tool_config.h"
#include "engine/vars/expand_variables.h"

namespace qz {

// Block names with their lines as written, in the order the blocks are run.
using BlockList = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The command blocks `blocks` names ("commands" is added when it names none); each block name
// listed once. Throws ToolError "err: invalid os" when the configuration's "os" does not name the
// system this runs on, "err: required <name> list" for a missing or empty block, and the line
// errors of checkBlockLine (every line must be a qz file command).
BlockList loadCommandBlocks(const ToolConfig& config, const VariableMap& variables, std::vector<std::string>& blocks);

// As loadCommandBlocks with the default block "scripts" and without the qz command check.
BlockList loadScriptBlocks(const ToolConfig& config, const VariableMap& variables, std::vector<std::string>& blocks);

}  // namespace qz
