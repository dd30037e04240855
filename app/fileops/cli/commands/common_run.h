// The steps every file command runs first: resolve the configuration and the global options,
// the source and the command's own options; dump them when verbose; build the walker and run its
// input check. The command then adds its last steps and starts its file action on the walker.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cli/args/arg_results.h"
#include "cli/runner/tool_runner.h"
#include "engine/walker/file_walker.h"

namespace qz {

struct CommonRunSteps {
    // The command's own option lookups, called with the resolved source once the global options
    // are resolved. Returns the target path the input check must also test, or "" for none.
    std::function<std::string(const std::string& source)> ownOptions;
    // List and search write "e, <command>.run, <error>" before an option failure passes on.
    bool reportOptionErrors = false;
};

struct CommonRun {
    std::string source;                  // resolved, expanded and normalised
    std::unique_ptr<FileWalker> walker;  // with the runner's logger, the fields and the exit status
};

// Runs the common steps. The resolved values are stored in runner.values(). Option failures
// throw ToolError (other failures are turned into one); failed input checks throw
// ToolError "err: chk, <problems>" after setting the exit code (1, or 127 for a missing source).
CommonRun runCommonSteps(ToolRunner& runner, const ArgResults& global, const ArgResults& command,
                         const CommonRunSteps& steps = {});

}  // namespace qz
