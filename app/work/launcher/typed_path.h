// How the work pages read a path the user typed or a record names: relative to the working
// directory when it starts with ".", else with a leading home prefix expanded.
#pragma once

#include "core/context/app_variables.h"

#include <string>
#include <string_view>

namespace qv {

// `text` resolved against the working directory when it starts with "."; otherwise a leading "~"
// or "%USERPROFILE%" replaced by the home directory of `variables`.
std::string resolveTypedPath(std::string_view text, const AppVariables& variables);

}  // namespace qv
