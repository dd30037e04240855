// Makes the qz runner for an argument list: the console logger (verbose or plain) and the
// eleven commands in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/runner/tool_runner.h"
#include "engine/results/exit_status.h"

namespace qz {

// verbose is on when `args` holds the exact word "-v" or "--verbose" (the list is not parsed for
// this); the runner writes to a VerboseConsoleLogger then, else to a PlainConsoleLogger.
std::unique_ptr<ToolRunner> buildToolRunner(const std::vector<std::string>& args,
                                            ExitStatus& exitStatus = ExitStatus::process());

}  // namespace qz
