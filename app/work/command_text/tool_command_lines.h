// The qz command lines that do what a quick action does, one per source path, as the quick-actions
// page shows them and its batch runs them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/config/config_record.h"
#include "engine/platform/environment.h"
#include "engine/results/enums.h"

namespace qv {

// The note a quick action's lines come with when its archive has a password: qz takes none on its
// command line, and the archive is written without it.
inline constexpr std::string_view kArchivePasswordNote =
    "w, archive, the archive password cannot be given on the command line; the archive is written without it.";

// One line per source, in the order of the sources: the action with the record's pattern,
// excludes, source, fields and bounds, the action's own options (search expression, target, archive
// type), the defines whose names occur in the source or the target, and " -v". Paths under `home`
// are written with the home prefix; an empty `home` writes every path as it stands.
std::vector<std::string> buildToolCommandLines(qz::PathAction action, const std::vector<std::string>& sources,
                                               const qz::ConfigRecord& record, std::string_view home);

// The home directory the lines of a run with `runEnvironment` may write as the home prefix: the
// run's own home when it is `loginHome`, the home that the prefix means to the user (that of the
// environment the application was started with), else "" (absolute paths), so that a line never
// shows one folder and acts on another.
std::string commandLineHome(const qz::VariableMap& runEnvironment, std::string_view loginHome);

// True when the lines of `action` for `record` leave out its archive password (kArchivePasswordNote).
bool dropsArchivePassword(qz::PathAction action, const qz::ConfigRecord& record);

}  // namespace qv
