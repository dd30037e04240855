// The assembled qz runner.
#include "cli/commands/build_tool_runner.h"

#include <algorithm>

#include "cli/commands/command_table.h"
#include "engine/loggers/terminal_logger.h"

namespace qz {

std::unique_ptr<ToolRunner> buildToolRunner(const std::vector<std::string>& args, ExitStatus& exitStatus) {
    // Checked before any parsing because the logger must exist before the runner that parses. Any
    // word equal to -v turns verbose on, even one that is an option's value.
    const bool verbose =
        std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "-v" || a == "--verbose"; });
    std::unique_ptr<ToolLogger> logger;
    if (verbose) {
        logger = std::make_unique<VerboseConsoleLogger>();
    } else {
        logger = std::make_unique<PlainConsoleLogger>();
    }
    auto runner = std::make_unique<ToolRunner>(verbose, std::move(logger), exitStatus);
    // Commands are added in table order, which is the order the runner lists them.
    for (std::unique_ptr<Command>& command : makeCommandTable()) runner->addCommand(std::move(command));
    return runner;
}

}  // namespace qz
