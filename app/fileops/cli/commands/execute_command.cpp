// The execute command: loads and checks every block first, then runs the lines in order.
#include "cli/commands/execute_command.h"

#include <memory>

#include "cli/args/arg_parser.h"
#include "cli/blocks/block_loading.h"
#include "cli/blocks/block_run.h"
#include "cli/commands/build_tool_runner.h"
#include "cli/runner/command_words.h"
#include "cli/runner/option_lookup.h"
#include "cli/runner/tool_runner.h"
#include "engine/results/tool_error.h"
#include "engine/text/text_scan.h"

namespace qz {

namespace {

struct ExecutePlan {
    std::string source;
    BlockList blocks;
    // The pause between blocks, in seconds; the delay option defaults to "1".
    std::int64_t delay = 1;
};

// resolveBlockRun runs first because the configuration and variables read below are stored by it.
// Every named block is loaded before any line runs, so a bad block fails the command before
// anything executes.
ExecutePlan resolve(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    ExecutePlan plan;
    plan.source = resolveBlockRun(runner, global, command, false);
    const ToolConfig& config = runner.values().config.get();
    std::vector<std::string> names = optionList("blocks", config, {}, &command);
    plan.blocks = loadCommandBlocks(config, runner.values().variables.get(), names);
    plan.delay = blockDelaySeconds(optionString("delay", config, {}, &command, "1"));
    return plan;
}

// The words of a line after its command word, trimmed, empty ones dropped.
std::vector<std::string> nestedWords(const std::vector<ExpandedPiece>& expanded) {
    std::vector<std::string> words;
    const std::vector<std::string> split = splitCommandLine(expanded);
    // Index 0, the line's command word, is skipped. Split words "qz", "list", " ." give "list",
    // ".".
    for (std::size_t i = 1; i < split.size(); ++i) {
        const std::string_view word = trimAscii(split[i]);
        if (!word.empty()) words.emplace_back(word);
    }
    return words;
}

// A runner for one line with every command, writing to `logger`; verbose when the words hold
// "-v" or "--verbose", reading the same environment as the outer run.
void runNested(const std::vector<std::string>& words, const VariableMap& environment, ToolLogger& logger,
               ExitStatus& exitStatus) {
    // A fresh runner per line keeps options resolved by one line from reaching the next. Sharing
    // the outer exit status lets a failing line's code reach the process.
    const std::unique_ptr<ToolRunner> nested = buildToolRunner(words, exitStatus);
    // The environment and logger are replaced after the runner is built, so nested output lands in
    // the outer log and expands the same variables.
    nested->setEnvironment(environment);
    nested->setLogger(logger);
    nested->run(words);
}

}  // namespace

std::string ExecuteCommand::description() const {
    return "execute command blocks defined in `--config`, using `--source` as the working directory.  \n\ne.g. "
           "generate a custom config on current directory. \n  qz --config_gen \n  qz --config=qz.yaml "
           "--config_gen \n\ne.g. run commands (default block) in current directory.  \n  qz execute . "
           "--config=qz.yaml \n\ne.g. run commands (use blocks in order) in current directory.  \n  qz execute . "
           "--config=qz.yaml --blocks=commands,my_commands";
}

void ExecuteCommand::declareOptions(ArgParser& parser) const { declareBlockOptions(parser, "commands", "command"); }

void ExecuteCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    const ExecutePlan plan = resolvedOrToolError([&] { return resolve(runner, global, command); });
    ToolLogger& logger = runner.logger();
    const bool errexit = runner.values().errexit.get();
    const VariableMap& variables = runner.values().variables.get();
    // The defines expand as written; every other value (the working directory, the environment's)
    // stays one word of its line.
    const auto ownNames = namesOf(runner.values().define.get());
    if (runner.verbose()) logger.detailLine("i, source:" + plan.source);

    // Once set, the remaining lines of every block are skipped.
    bool stop = false;
    for (std::size_t b = 0; b < plan.blocks.size(); ++b) {
        const auto& [name, lines] = plan.blocks[b];
        for (const std::string& line : lines) {
            if (stop) continue;
            logger.detailLine("i, block:" + name + ", cmd:" + line);
            // Each line is expanded just before it runs, with the current time from now().
            const std::vector<ExpandedPiece> pieces = expandVariablePieces(line, variables, ownNames, now());
            const std::shared_ptr<ToolProgress> progress =
                logger.progress("i, block:" + name + ", run:" + plainText(pieces));
            try {
                runNested(nestedWords(pieces), runner.environment(), logger, runner.exitStatus());
            } catch (const std::exception& error) {
                // The block stops only under errexit. The code becomes 1 only when the nested
                // runner has not already set a non-zero one.
                if (errexit) stop = true;
                if (runner.exitStatus().code() == 0) runner.exitStatus().set(1);
                const auto* toolError = dynamic_cast<const ToolError*>(&error);
                // A ToolError logs its message; any other exception logs only the first paragraph
                // of its text.
                logger.errorLine(toolError != nullptr ? toolError->message() : firstParagraph(error.what()));
            }
            // The progress line is finished on failure too, so every started line ends with
            // "completed.".
            progress->finish("i, block:" + name + ", completed.");
        }
        // No pause follows the last block.
        if (b + 1 < plan.blocks.size()) pauseBetweenBlocks(plan.delay);
    }
}

}  // namespace qz
