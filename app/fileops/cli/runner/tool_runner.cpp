// The qz command runner: global options, dispatch to commands, usage texts.
#include "cli/runner/tool_runner.h"

#include <algorithm>

#include "cli/args/options_usage.h"
#include "cli/args/usage_error.h"
#include "cli/runner/config_generation.h"
#include "engine/loggers/visible_text.h"
#include "engine/platform/working_directory.h"
#include "engine/results/tool_error.h"
#include "engine/version/app_version.h"

namespace qz {
namespace {

// The help command has no Command object of its own, so wherever findCommand returns nullptr for
// it, its description and usage tail come from these constants.
constexpr std::string_view kHelpCommand = "help";
constexpr std::string_view kHelpDescription = "Display help information for qz.";
constexpr std::string_view kHelpUsageTail = "[command]";

// Each parser gets its own -h/--help: the global one, the help command's and every added
// command's. A fresh spec is built at each call.
OptionSpec helpFlag() { return OptionSpec::flag("help").abbreviation("h").help("Print this usage information."); }

// Of these options, this file reads only version, config_gen, config and help. The others are left
// in the parsed results for whoever receives them.
void declareGlobalOptions(ArgParser& p) {
    p.add(OptionSpec::flag("verbose").abbreviation("v").help("Show additional command output."));
    p.add(OptionSpec::flag("version").help("Print the tool version."));
    p.add(OptionSpec::option("source").valueName("path").help("Specify the source (file|directory)"));
    p.add(OptionSpec::option("config").valueName("file").help("Loads a config file for variable referencing"));
    p.add(OptionSpec::option("config_txt").valueName("yaml").help("Loads a yaml text for variable referencing"));
    p.add(OptionSpec::flag("config_gen").help("Generate a custom config on curdir."));
    // Negatable and on by default, so a run stops on error unless the flag is turned off.
    p.add(OptionSpec::flag("errexit").negatable().defaultOn().help("exit on error."));
    p.add(OptionSpec::multiOption("define").help("Define or override a variable from command line"));
    p.add(OptionSpec::option("pattern").defaultsTo("**").help("Glob pattern"));
    p.add(OptionSpec::multiOption("excludes").help("Glob pattern after exclusion (e.g. --excludes='.**')"));
    p.add(OptionSpec::multiOption("fields").help("show fields (ok, action, type, mime, perm, time, size, extra)"));
    p.add(OptionSpec::option("size_le").help("file size less than (in bytes, unit:B|K|M|G|T|P)"));
    p.add(OptionSpec::option("size_ge").help("file size greater than (in bytes, unit:B|K|M|G|T|P)"));
    p.add(OptionSpec::option("time_le").help("file time before (yyyyMMddTHHmmss | yyyyMMdd)"));
    p.add(OptionSpec::option("time_ge").help("file time after (yyyyMMddTHHmmss | yyyyMMdd)"));
    // Only the three listed values are accepted, each with its own help text; "modified" applies
    // when the option is not given.
    p.add(OptionSpec::option("time_type")
              .valueName("modified")
              .allowed({"changed", "modified", "accessed"}, {{"changed", "ctime - change time"},
                                                             {"modified", "mtime - modification time"},
                                                             {"accessed", "atime - access time"}})
              .defaultsTo("modified")
              .help("file time type (changed | modified | accessed)"));
    p.add(helpFlag());
}

// The description, then exactly one blank line.
std::string describedHead(std::string_view description) {
    // Only trailing newlines are stripped, so kDescription "Zorvatek: cross-platform glob &
    // streams. \n" becomes "...streams. \n\n" with its trailing space kept.
    std::string text(description);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text + "\n\n";
}

// With no newline, find returns npos and the whole text is kept; "Lists files. \nMore" gives
// "Lists files.".
std::string firstLine(std::string_view text) {
    std::string line(text.substr(0, text.find('\n')));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

// m_ownLogger is declared before m_logger, so get() reads the pointer already moved in. The
// environment is taken once here and replaced only through setEnvironment.
ToolRunner::ToolRunner(bool verbose, std::unique_ptr<ToolLogger> logger, ExitStatus& exitStatus)
    : m_ownLogger(std::move(logger)),
      m_logger(m_ownLogger.get()),
      m_verbose(verbose),
      m_exitStatus(exitStatus),
      m_environment(processEnvironment()) {
    declareGlobalOptions(m_parser);
    // The help command gets only -h; the topics it is asked about arrive as its rest arguments.
    m_parser.addCommand(std::string(kHelpCommand)).add(helpFlag());
}

// The command's parser is registered under its name, then given the command's own options, then -h
// last.
void ToolRunner::addCommand(std::unique_ptr<Command> command) {
    ArgParser& parser = m_parser.addCommand(command->name());
    command->declareOptions(parser);
    parser.add(helpFlag());
    m_commands.push_back(std::move(command));
}

// Linear search by name; "help" is never in m_commands, so it yields nullptr and callers fall back
// to the help constants.
const Command* ToolRunner::findCommand(std::string_view name) const {
    const auto it = std::find_if(m_commands.begin(), m_commands.end(),
                                 [&](const std::unique_ptr<Command>& c) { return c->name() == name; });
    return it == m_commands.end() ? nullptr : it->get();
}

// Every name is padded to the longest name plus 5 columns, counting the two-space indent. With
// names "help" and "list", "  help" (6 chars) is resized to 9, so each description starts in
// column 10.
std::string ToolRunner::usage() const {
    std::string text = describedHead(kDescription);
    text += "Usage: " + std::string(kInvocation) + "\n\n";
    text += "Global options:\n" + optionsUsage(m_parser.options()) + "\n\n";
    text += "Available commands:\n";
    std::size_t width = 0;
    for (const std::string& name : m_parser.commandNames()) width = std::max(width, name.size());
    for (const std::string& name : m_parser.commandNames()) {
        const Command* command = findCommand(name);
        std::string line = "  " + name;
        line.resize(width + 5, ' ');
        text += line + firstLine(command ? command->description() : kHelpDescription) + "\n";
    }
    text += "\nRun \"qz help <command>\" for more information about a command.";
    return text;
}

// `name` must be "help" or an added command's name, because the parser found for it is used as is.
std::string ToolRunner::commandUsage(const std::string& name) const {
    const Command* command = findCommand(name);
    const ArgParser* parser = m_parser.commandParser(name);
    std::string text = describedHead(command ? command->description() : kHelpDescription);
    text += "Usage: qz " + name + " " + (command ? command->usageTail() : std::string(kHelpUsageTail)) + "\n";
    text += optionsUsage(parser->options()) + "\n\n";
    text += "Run \"qz help\" to see global options.";
    return text;
}

void ToolRunner::run(const std::vector<std::string>& args) {
    // Stored before parsing, so a running command can read the whole argument list through
    // arguments().
    m_arguments = args;
    // A usage text is lines of its own.
    const auto writeText = [this](std::string_view text) {
        forEachLine(text, [this](std::string_view line) { m_logger->writeLine(line); });
    };
    ArgResults global;
    try {
        global = m_parser.parse(args);
    } catch (const UsageError& e) {
        // An error with no command gets the whole usage; otherwise it gets that command's usage.
        // The rethrow keeps the command so callers can still tell them apart.
        const std::string usageText = e.command().empty() ? usage() : commandUsage(e.command());
        throw UsageError(std::string(e.what()) + "\n\n" + usageText, e.command());
    }

    // Either flag does its work in place of any command.
    if (global.flag("version")) {
        m_logger->writeLine(std::string(kAppVersion));
        return;
    }
    if (global.flag("config_gen")) {
        // The file name is derived from --config when given, or from an empty text otherwise. The
        // file is written into the current directory and its path is reported on an "i,
        // config_gen" line.
        const std::string file =
            writeStartingConfig(currentDirectory(), generatedConfigName(global.value("config").value_or("")));
        m_logger->writeLine("i, config_gen, " + file);
        return;
    }
    const ArgResults* commandResults = global.command();
    if (!commandResults) {  // nothing to run, or -h
        writeText(usage());
        return;
    }
    const std::string& name = commandResults->name();
    // Only the first topic is looked at. "qz help -h" shows the help command's usage, "qz help"
    // the full usage, and "qz help list" that command's usage; an unknown topic throws with the
    // full usage appended.
    if (name == kHelpCommand) {
        const std::vector<std::string>& topics = commandResults->rest();
        if (commandResults->flag("help")) {
            writeText(commandUsage(name));
        } else if (topics.empty()) {
            writeText(usage());
        } else if (topics.front() == kHelpCommand || findCommand(topics.front())) {
            writeText(commandUsage(topics.front()));
        } else {
            throw UsageError("Could not find a command named \"" + topics.front() + "\".\n\n" + usage(), name);
        }
        return;
    }
    // Covers -h given after the command name as well as a global -h before it.
    if (commandResults->flag("help") || global.flag("help")) {
        writeText(commandUsage(name));
        return;
    }
    // The parser knows only "help" and the added commands, and "help" returned above, so this
    // search always finds the command it dereferences.
    const auto it = std::find_if(m_commands.begin(), m_commands.end(),
                                 [&](const std::unique_ptr<Command>& c) { return c->name() == name; });
    (*it)->run(*this, global, *commandResults);
}

}  // namespace qz
