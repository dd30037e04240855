// Runs one file action over a source with its own exit status and a text buffer for its lines.
#pragma once

#include <functional>
#include <string>

#include "engine/walker/file_walker.h"

namespace qz::testing {

struct ActionOutput {
    std::string text;  // every line the action wrote
    int exitCode = 0;  // the run's exit status afterwards
};

// Walks `source` with `pattern` and runs `action` on the walker.
ActionOutput runAction(const std::string& source, const std::function<void(FileWalker&)>& action,
                       const std::string& pattern = "**");
// Walks with `options` and runs `action` on the walker.
ActionOutput runAction(WalkerOptions options, const std::function<void(FileWalker&)>& action);

}  // namespace qz::testing
