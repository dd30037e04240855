// The last parts of a source path.
#include "engine/mirror/source_path_tail.h"

#include <vector>

#include "engine/mirror/drive_safe_path.h"
#include "engine/platform/path.h"
#include "engine/vars/tail_of.h"

namespace qz {

std::string sourcePathTail(std::string_view path, int n) {
    if (n < 1 || path.empty()) return {};
    path::SplitPath split = path::split(path);
    std::vector<std::string> items;
    if (!split.root.empty()) items.push_back(std::move(split.root));
    for (std::string& part : split.parts) items.push_back(std::move(part));

    std::string result;
    for (const std::string& item : tailOf(n, items)) result = path::join(result, item);
    return result;
}

std::string targetWithSourceTail(std::string_view target, std::string_view source, std::int64_t tail,
                                 RootTail rootTail) {
    if (tail < 1) return std::string(target);
    const std::string part = sourcePathTail(source, static_cast<int>(tail));
    return path::join(target, rootTail == RootTail::belowTarget ? driveSafePath(part) : part);
}

}  // namespace qz
