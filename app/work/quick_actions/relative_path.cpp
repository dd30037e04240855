// Paths relative to the working directory.
#include "work/quick_actions/relative_path.h"

#include "engine/platform/path.h"
#include "engine/platform/working_directory.h"

namespace qv {

std::string resolveRelativeToCwd(std::string_view path)
{
    // The working directory is read at each call.
    return resolveRelativeToCwd(path, qz::currentDirectory());
}

std::string resolveRelativeToCwd(std::string_view path, std::string_view cwd)
{
    // Any leading ".", so "./a", "../a" and ".a" are all joined to `cwd`.
    if (!path.starts_with('.'))
        return std::string(path);
    // Normalising folds the dot segments, so "./a" under "/w" becomes "/w/a".
    return qz::path::normalize(qz::path::join(cwd, path));
}

}  // namespace qv
