// Reading the working directory.
#include "engine/platform/working_directory.h"

#include <limits.h>
#include <unistd.h>

#include "engine/platform/path.h"

namespace qz {

std::string currentDirectory() {
    char buffer[PATH_MAX];
    // getcwd returns null when the directory cannot be read or does not fit in PATH_MAX bytes, and
    // the result is then empty.
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string absolutePath(std::string_view cwd, std::string_view path) {
    // cwd is used only when path is relative.
    return path::normalize(path::isAbsolute(path) ? path : path::join(cwd, path));
}

}  // namespace qz
