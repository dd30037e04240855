// Test helper: actions run into a text buffer.
#include "engine/archive/testing/action_output.h"

#include <algorithm>
#include <filesystem>

#include "engine/loggers/sink_logger.h"

namespace qz::testing {

// Builds a fresh walker, status and logger for each call, so no log text or exit code carries over
// between runs; only the source, errexit and fields come from the caller.
ActionOutput runAction(const TreeBuilder& tree, const std::string& source, bool errexit,
                       const std::function<void(FileWalker&)>& action, std::vector<std::string> fields) {
    WalkerOptions options;
    options.source = source;
    options.errexit = errexit;
    ExitStatus status;
    FileWalker walker(options, status);
    ConsoleBufferLogger logger;
    walker.setLogger(logger);
    walker.setFields(std::move(fields));
    action(walker);
    std::string text = logger.contents();
    const std::string root = tree.root().string();
    // Each search resumes where "<root>" was just put, so every copy of the root path is replaced;
    // with root /tmp/t1, "/tmp/t1/src/a.txt" becomes "<root>/src/a.txt".
    for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root, at)) {
        text.replace(at, root.size(), "<root>");
    }
    return {text, status.code()};
}

std::vector<std::string> treeListing(const std::filesystem::path& root) {
    std::vector<std::string> names;
    // Recurses through every level, giving paths relative to root ("sub/b.txt") with "@" added for
    // a symbolic link.
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
        names.push_back(std::filesystem::relative(it->path(), root).string() + (it->is_symlink() ? "@" : ""));
    }
    // Sorting removes any dependence on the order in which the directory iterator yields entries.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qz::testing
