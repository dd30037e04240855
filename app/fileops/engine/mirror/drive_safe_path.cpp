// The relative form of an absolute path for joining under a target directory.
#include "engine/mirror/drive_safe_path.h"

#include "engine/platform/path.h"

namespace qz {

std::string driveSafePath(std::string_view path) {
    const PathStyle style = path::currentStyle();
    const std::string_view root = path::rootPrefix(path, style);
    if (root.empty()) return std::string(path);
    if (style == PathStyle::posix) {
        // Joined as it is, "/data" would replace the directory instead of landing under it.
        std::size_t start = 0;
        while (start < path.size() && path::isSeparator(path[start], style)) ++start;
        return std::string(path.substr(start));
    }
    const std::size_t colon = root.find(':');
    if (colon == std::string_view::npos) return std::string(path);
    std::string result(path);
    result[colon] = '_';
    return result;
}

}  // namespace qz
