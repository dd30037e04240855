/*
 * Resolves typed text: a leading "." against the working directory, otherwise with the home prefix
 * expanded from the variables' home directory.
 */
#include "work/launcher/typed_path.h"

#include "engine/platform/home_path.h"
#include "work/quick_actions/relative_path.h"

namespace qv {

std::string resolveTypedPath(std::string_view text, const AppVariables& variables)
{
    if (text.starts_with('.'))
        return resolveRelativeToCwd(text);
    return qz::expandHomePrefix(text, qz::homeDirectory(variables.values()));
}

}  // namespace qv
