// The process's working directory, and paths made absolute against it.
#pragma once

#include <string>
#include <string_view>

namespace qz {

// The process's working directory ("" when it cannot be read).
std::string currentDirectory();

// `path` made absolute against `cwd` and normalised.
std::string absolutePath(std::string_view cwd, std::string_view path);

}  // namespace qz
