// What the execute and shell commands share: resolving the run's configuration, variables and
// source, the delay between blocks, and the words of a command line.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/args/arg_parser.h"
#include "cli/args/arg_results.h"
#include "cli/runner/tool_runner.h"
#include "engine/results/tool_error.h"

namespace qz {

// Loads the layered configuration and stores it, the defines and the variables (the environment
// with the defines over it) in the runner; `scriptVariables` puts the variables of the "set" and
// "export" lines of "scripts" over the defines first. Resolves errexit (default on) and returns
// the source.
std::string resolveBlockRun(ToolRunner& runner, const ArgResults& global, const ArgResults& command,
                            bool scriptVariables);

// Declares "blocks" (the names of the `kind` blocks to run in order, `defaultBlock` by default)
// and "delay" (the seconds between blocks).
void declareBlockOptions(ArgParser& parser, const std::string& defaultBlock, const std::string& kind);

// Returns what `resolve` returns; an error other than a ToolError passes on as a ToolError with
// its text.
template <class Resolve>
auto resolvedOrToolError(Resolve&& resolve) {
    try {
        return resolve();
    } catch (const ToolError&) {
        throw;
    } catch (const std::exception& error) {
        throw ToolError(error.what());
    }
}

// The seconds to pause between blocks: the text read as a whole number, 1 when it does not read.
// Throws ToolError "sleep: duration cannot be negative" for a negative number.
std::int64_t blockDelaySeconds(std::string_view text);

// Pauses the calling thread for the delay.
void pauseBetweenBlocks(std::int64_t seconds);

}  // namespace qz
