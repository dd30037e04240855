// Runs qz command lines in tests: a runner with the commands under test, writing into a console
// buffer, reading the given environment (none by default).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands/command.h"
#include "cli/runner/tool_runner.h"
#include "engine/loggers/sink_logger.h"
#include "engine/platform/environment.h"

namespace qz::testing {

struct CommandRun {
    std::string output;
    std::string error;  // the ToolError's message, "" when none
    int exitCode = 0;
};

class BufferedRunner {
public:
    BufferedRunner(std::vector<std::unique_ptr<Command>> commands, bool verbose = false, VariableMap environment = {});

    // Runs one command line; a ToolError ends it with its message in `error`, any other error
    // (a usage error) passes on.
    CommandRun run(const std::vector<std::string>& args);

    ToolRunner& runner() { return *m_runner; }

private:
    ExitStatus m_status;
    ConsoleBufferLogger* m_buffer = nullptr;
    std::unique_ptr<ToolRunner> m_runner;
};

// The commands `Commands...`, each made with its default constructor.
template <class... Commands>
std::vector<std::unique_ptr<Command>> commandsOf() {
    std::vector<std::unique_ptr<Command>> commands;
    (commands.push_back(std::make_unique<Commands>()), ...);
    return commands;
}

}  // namespace qz::testing
