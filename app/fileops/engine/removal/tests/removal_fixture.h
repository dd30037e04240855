// Shared set-up of the removal action tests: a walker over a temp tree whose output goes to a
// console buffer, with its own exit status.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/loggers/sink_logger.h"
#include "engine/results/exit_status.h"
#include "engine/walker/file_walker.h"
#include "testing/tree_builder.h"

namespace qz::testing {

struct ActionOutput {
    std::string lines;  // everything the action wrote, in order
    int exitCode = 0;
};

// Walks `source` (closing on error when `errexit`), runs `action` on the walker and returns its output.
ActionOutput runOnWalker(const std::string& source, bool errexit, const std::vector<std::string>& fields,
                         const std::function<void(FileWalker&)>& action, WalkerOptions options = {});

}  // namespace qz::testing
