// The desktop application's way to run one file action on a list of source paths with the
// settings of a configuration record, writing into the console's logger.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/config/config_record.h"
#include "engine/loggers/tool_logger.h"
#include "engine/platform/environment.h"
#include "engine/results/enums.h"

namespace qz {

// Called once when the run has ended, with the exit code of the run; it must not throw.
using PathActionFinished = std::function<void(int exitCode)>;

// Checks and creates the record's directories (a problem writes "e, checkdir, <problems>" and
// ends the run), then walks each source in order with the record's filters and runs the action on
// it; a source whose inputs fail the check gets "e, <problems>." and is skipped. The run has its
// own exit code, starting at 0, so an earlier run's failure never stops this one's walks. Returns
// when every action has ended, after calling `onFinished`. Throws std::filesystem::filesystem_error
// when an archive file cannot be created ("Cannot create file"; the later sources are not run) or
// a directory's existence cannot be told ("Exists failed"); `onFinished` is called first.
// The variables are `environment` with the record's defines over it; its HOME (or the record's
// define HOME) is the home directory that a leading "~" of a source or a directory stands for.
// Meant for a worker thread: the actions run on the calling thread.
void runPathAction(PathAction action, const std::vector<std::string>& sources, const ConfigRecord& config,
                   ToolLogger& console, const PathActionFinished& onFinished, const VariableMap& environment);

}  // namespace qz
