// The shell command: loads and checks every block first, then runs each block in the source
// directory.
#include "cli/commands/shell_command.h"

#include "cli/args/arg_parser.h"
#include "cli/blocks/block_loading.h"
#include "cli/blocks/block_run.h"
#include "cli/blocks/script_block.h"
#include "cli/runner/option_lookup.h"
#include "cli/runner/tool_runner.h"
#include "engine/results/tool_error.h"

namespace qz {

namespace {

// The plan holds everything resolved before any block runs: the working directory, the loaded
// blocks, the pause between blocks (1 second unless set) and the per-line script options.
struct ShellPlan {
    std::string source;
    BlockList blocks;
    std::int64_t delay = 1;
    ScriptBlockOptions options;
};

// Every option is read from the configuration first and then from the command. via_shell and
// expand_path default to on, and exit_on_nonzore defaults to off.
ShellPlan resolve(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    ShellPlan plan;
    plan.source = resolveBlockRun(runner, global, command, true);
    const ToolConfig& config = runner.values().config.get();
    plan.options.viaShell = optionBool("shell.via_shell", config, &command, true);
    plan.options.expandPath = optionBool("shell.expand_path", config, &command, true);
    plan.options.exitOnNonZero = optionBool("shell.exit_on_nonzore", config, &command, false);
    // The block names use the plain "blocks" key, without a "shell." prefix. A name with no list
    // in the configuration fails loading, as the test's "--blocks=mine" case shows with "err:
    // required mine list".
    std::vector<std::string> names = optionList("blocks", config, {}, &command);
    plan.blocks = loadScriptBlocks(config, runner.values().variables.get(), names);
    // The delay is read as text (default "1") and converted here. A value such as "-2" fails at
    // this point, before anything runs.
    plan.delay = blockDelaySeconds(optionString("delay", config, {}, &command, "1"));
    // The resolved source becomes each script's working directory.
    plan.options.workingDirectory = plan.source;
    return plan;
}

}  // namespace

std::string ShellCommand::description() const {
    return "execute script blocks defined in `--config`, using `--source` as the working directory.  \n\ne.g. "
           "generate a custom config on current directory. \n  qz --config-gen \n  qz --config=qz.yaml "
           "--config-gen \n\ne.g. run scripts (default block) in current directory.  \n  qz shell . "
           "--config=qz.yaml \n\ne.g. run scripts (use blocks in order) in current directory.  \n  qz shell . "
           "--config=qz.yaml --blocks=scripts,my_scripts";
}

void ShellCommand::declareOptions(ArgParser& parser) const {
    declareBlockOptions(parser, "scripts", "script");
    parser.add(OptionSpec::flag("via_shell").negatable().defaultOn().help("run script through the system shell"));
    parser.add(OptionSpec::flag("expand_path")
                   .negatable()
                   .defaultOn()
                   .help("expand tilde (~) and resolve relative paths (., ..) in args."));
    parser.add(OptionSpec::flag("exit_on_nonzore").negatable().help("exit on non-zero exit code"));
}

void ShellCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    // Loading, checking and every option read happen inside resolve. Any failure is therefore
    // raised here, and no block line has run or printed yet.
    const ShellPlan plan = resolvedOrToolError([&] { return resolve(runner, global, command); });
    if (runner.verbose()) runner.logger().detailLine("i, source:" + plan.source);
    // The defines and the set/export variables are the user's script and expand as written.
    const auto ownNames = namesOf(runner.values().define.get());
    // The context shares the runner's logger, variables, errexit setting and exit status with
    // every block.
    const ScriptRunContext context{runner.logger(), runner.values().variables.get(), ownNames,
                                   runner.values().errexit.get(), runner.exitStatus()};
    // Blocks run in the order of the plan. The pause falls only between blocks: three blocks give
    // two pauses and one block gives none.
    for (std::size_t b = 0; b < plan.blocks.size(); ++b) {
        runScriptBlock(plan.blocks[b].first, plan.blocks[b].second, context, plan.options);
        if (b + 1 < plan.blocks.size()) pauseBetweenBlocks(plan.delay);
    }
}

}  // namespace qz
