// Runs qz command lines inside the calling process, one fresh runner per line, all writing to the
// caller's logger: the batch console and the job runs of the desktop application use this.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/runner/command_words.h"
#include "engine/loggers/tool_logger.h"
#include "engine/platform/environment.h"
#include "engine/results/exit_status.h"

namespace qz {

struct CommandLineCallbacks {
    std::function<void(const std::string& line)> onLine;    // before a line runs
    std::function<void(const std::string& error)> onError;  // a failed line: the error's whole text
    std::function<void()> onDone;                           // after a line ran, failed or not
};

// Runs each line: "i, cmd: <line>" (detail), the line's variables expanded, "i, run: <expanded>"
// (progress), the words after the first one run through a fresh runner. A failed line records
// exit code 1 in `exitStatus` when it is still 0, writes the first paragraph of the error with
// errorLine and, when `errexit`, stops the lines after it. A line without words fails as
// "err: empty command line". The values of the names in `ownNames` (the user's defines) expand
// as written; every other value, the working directory and the environment's among them, stays
// one word. Without `ownNames` every variable of the map expands as written. Each runner sees
// `environment` (its HOME is the home directory of the line's paths).
void runCommandLines(const std::vector<std::string>& lines, const VariableMap& variables, ToolLogger& logger,
                     bool errexit, const CommandLineCallbacks& callbacks, ExitStatus& exitStatus,
                     const std::set<std::string, std::less<>>* ownNames, const VariableMap& environment);

// Records `code` as the exit code; nothing resets the process's while it lives.
void setExitCode(int code, ExitStatus& exitStatus);

}  // namespace qz
