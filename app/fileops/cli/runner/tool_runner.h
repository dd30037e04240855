// The qz command runner: the global options, the commands, the logger every line goes to, and
// the values the running command resolves. One runner runs one command: the resolved values can
// be set only once, so a second command run on the same runner fails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/args/arg_parser.h"
#include "cli/commands/command.h"
#include "cli/runner/set_once.h"
#include "cli/runner/tool_config.h"
#include "engine/loggers/tool_logger.h"
#include "engine/platform/environment.h"
#include "engine/results/date_time.h"
#include "engine/results/exit_status.h"
#include "engine/vars/expand_variables.h"

namespace qz {

// What the running command resolved, each set once.
struct RunValues {
    SetOnce<ToolConfig> config;
    SetOnce<bool> errexit;
    SetOnce<std::string> pattern;
    SetOnce<std::vector<std::string>> excludes;
    SetOnce<std::vector<std::string>> fields;
    SetOnce<std::vector<std::uint64_t>> sizes;
    SetOnce<std::vector<DateTime>> times;
    SetOnce<std::string> timeType;
    SetOnce<TextPairs> define;
    SetOnce<VariableMap> variables;
};

class ToolRunner {
public:
    static constexpr std::string_view kExecutableName = "qz";
    static constexpr std::string_view kDescription = "Zorvatek: cross-platform glob & streams. \n";
    static constexpr std::string_view kInvocation = "qz <command> <source> [arguments]";

    // A runner with the global options and the help command; `logger` is its own until replaced.
    ToolRunner(bool verbose, std::unique_ptr<ToolLogger> logger, ExitStatus& exitStatus = ExitStatus::process());

    // Adds a command after those added before; its parser gets its options and -h/--help.
    void addCommand(std::unique_ptr<Command> command);

    // Parses `args` and runs the named command. With no command, with -h/--help, or with the help
    // command it writes the usage text through the logger instead. Throws UsageError (its text is
    // the message, a blank line and the usage) for what the parser refuses, and ToolError for
    // failed checks.
    void run(const std::vector<std::string>& args);

    ToolLogger& logger() const { return *m_logger; }
    // Borrows the caller's logger for every later line.
    void setLogger(ToolLogger& logger) { m_logger = &logger; }
    bool verbose() const { return m_verbose; }
    ExitStatus& exitStatus() const { return m_exitStatus; }

    // The environment the configuration and the variables read: the process's unless replaced.
    const VariableMap& environment() const { return m_environment; }
    void setEnvironment(VariableMap environment) { m_environment = std::move(environment); }

    // The argument list of the current run.
    const std::vector<std::string>& arguments() const { return m_arguments; }
    RunValues& values() { return m_values; }
    const RunValues& values() const { return m_values; }

    const ArgParser& parser() const { return m_parser; }
    // The usage of the runner (no command) or of one command.
    std::string usage() const;
    std::string commandUsage(const std::string& name) const;

private:
    const Command* findCommand(std::string_view name) const;

    ArgParser m_parser;
    std::vector<std::unique_ptr<Command>> m_commands;
    std::unique_ptr<ToolLogger> m_ownLogger;
    ToolLogger* m_logger;
    bool m_verbose;
    ExitStatus& m_exitStatus;
    VariableMap m_environment;
    std::vector<std::string> m_arguments;
    RunValues m_values;
};

}  // namespace qz
