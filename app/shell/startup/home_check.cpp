/*
 * Stops start-up with a `std::runtime_error` when the environment's home directory is empty or is
 * not an existing directory.
 */
#include "shell/startup/home_check.h"

#include "engine/loggers/visible_text.h"
#include "engine/platform/home_path.h"

#include <QFileInfo>
#include <QString>

#include <stdexcept>
#include <string>

namespace qv {

void requireHomeDirectory(const qz::VariableMap& environment)
{
    const std::string home = qz::homeDirectory(environment);
    // An empty result covers an unset variable.
    if (home.empty())
        throw std::runtime_error("no home directory: HOME is not set; the application keeps its files there");
    // A regular file and a missing path both fail this check with the same message.
    if (!QFileInfo(QString::fromStdString(home)).isDir())
        throw std::runtime_error("the home directory " + qz::visibleText(home) +
                                 " (HOME) is not a directory; the application keeps its files there");
}

}  // namespace qv
