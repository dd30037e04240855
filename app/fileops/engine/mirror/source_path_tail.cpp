// The last parts of a source path.
#include "engine/mirror/source_path_tail.h"

#include <vector>

#include "engine/mirror/drive_safe_path.h"
#include "engine/platform/path.h"

namespace qz {

std::string sourcePathTail(std::string_view path, int n) {
    if (n < 1 || path.empty()) return {};
    path::SplitPath split = path::split(path);
    std::vector<std::string> items;
    if (!split.root.empty()) items.push_back(std::move(split.root));
    for (std::string& part : split.parts) items.push_back(std::move(part));

    const std::size_t count = static_cast<std::size_t>(n);
    const std::size_t first = items.size() > count ? items.size() - count : 0;
    std::string result;
    for (std::size_t i = first; i < items.size(); ++i) result = path::join(result, items[i]);
    return result;
}

std::string targetWithSourceTail(const std::string& target, std::string_view source, std::int64_t tail) {
    if (tail < 1) return target;
    return path::join(target, driveSafePath(sourcePathTail(source, static_cast<int>(tail))));
}

}  // namespace qz
