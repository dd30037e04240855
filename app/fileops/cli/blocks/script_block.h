// Running the lines of one script block as child processes, one after another.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/loggers/tool_logger.h"
#include "engine/results/exit_status.h"
#include "engine/vars/expand_variables.h"

namespace qz {

// What a script block takes from the run it belongs to.
struct ScriptRunContext {
    ToolLogger& logger;
    const VariableMap& variables;  // expand the lines and form each program's environment
    // The names whose values expand as written, the user's own script (the defines and the
    // variables of set and export lines); every other value stays one word of its line, quoted
    // for the shell.
    const std::set<std::string, std::less<>>& ownNames;
    bool errexit = true;  // a program that cannot be started ends the block
    ExitStatus& exitStatus;
};

struct ScriptBlockOptions {
    std::string workingDirectory{};  // where the block starts; "cd" lines move it
    bool exitOnNonZero = false;      // a non-zero exit code ends the block
    bool expandPath = true;          // a leading "~" of an argument is the home directory
    bool viaShell = true;            // through /bin/sh -c
};

// Runs each line of the block: "cd" changes the block's working directory, "set" and "export"
// lines are skipped (their variables were collected before the run), any other line starts its
// program with the expanded, blank-separated words as arguments and waits for it. Standard output
// is written as it is after a zero exit code, standard error as an error line after another.
// Throws only for failures other than the program's own.
void runScriptBlock(const std::string& name, const std::vector<std::string>& lines, const ScriptRunContext& run,
                    const ScriptBlockOptions& options);

}  // namespace qz
