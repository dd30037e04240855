// The buffered runner of the command tests.
#include "cli/commands/tests/command_run.h"

#include "engine/results/tool_error.h"

namespace qz::testing {

// The raw pointer to the buffer is taken before the logger is moved into the runner, so run() can
// still read what was written.
BufferedRunner::BufferedRunner(std::vector<std::unique_ptr<Command>> commands, bool verbose, VariableMap environment) {
    auto logger = std::make_unique<ConsoleBufferLogger>();
    m_buffer = logger.get();
    // The runner is given m_status, which run() reads back as the exit code.
    m_runner = std::make_unique<ToolRunner>(verbose, std::move(logger), m_status);
    m_runner->setEnvironment(std::move(environment));
    for (auto& command : commands) m_runner->addCommand(std::move(command));
}

CommandRun BufferedRunner::run(const std::vector<std::string>& args) {
    CommandRun result;
    // Output and exit code are still collected after a ToolError, so tests see the lines written
    // before the failure along with the error's message.
    try {
        m_runner->run(args);
    } catch (const ToolError& e) {
        result.error = e.message();
    }
    result.output = m_buffer->contents();
    result.exitCode = m_status.code();
    return result;
}

}  // namespace qz::testing
