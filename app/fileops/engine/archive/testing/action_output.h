// Test helper: runs an action over a walk of a source into a text buffer, with the tree's root
// shown as "<root>" so that expected lines stay short.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/walker/file_walker.h"
#include "testing/tree_builder.h"

namespace qz::testing {

struct ActionOutput {
    std::string text;
    int exitCode = 0;
};

ActionOutput runAction(const TreeBuilder& tree, const std::string& source, bool errexit,
                       const std::function<void(FileWalker&)>& action,
                       std::vector<std::string> fields = {"ok", "action"});

// The names of the directory entries below `root`, sorted, links marked with "@".
std::vector<std::string> treeListing(const std::filesystem::path& root);

}  // namespace qz::testing
