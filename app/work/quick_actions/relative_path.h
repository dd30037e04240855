// How the work screens read a typed or chosen path that starts with ".".
#pragma once

#include <string>
#include <string_view>

namespace qv {

// A path that starts with "." joined to `cwd` (the working directory by default) and normalised;
// any other path unchanged.
std::string resolveRelativeToCwd(std::string_view path);
std::string resolveRelativeToCwd(std::string_view path, std::string_view cwd);

}  // namespace qv
