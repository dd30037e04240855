// The interface of a qz command.
//
// How to add a command (say "fdups"):
//  1. Write cli/commands/fdups_command.{h,cpp} with `class FdupsCommand : public Command`:
//     name() "fdups", description() and usageTail() ("<source> [arguments]") give its help texts;
//     declareOptions() adds its own options with OptionSpec (cli/args/option_spec.h); the runner
//     adds -h/--help after them.
//  2. In run(), call runCommonSteps(runner, global, command, ...) (cli/commands/common_run.h). It
//     resolves the global options and the source, calls back for the command's own options, dumps
//     the options when verbose, builds the walker and runs its input check, and hands back the
//     resolved values and the ready walker. Then do the command's last steps and start its file
//     action on that walker.
//  3. Look up the command's own options with optionString / optionList / optionBool / optionInt
//     (cli/runner/option_lookup.h) under the key "<command>.<option>" with the command results.
//  4. Fail with ToolError (engine/results/tool_error.h); write only through runner.logger().
//  5. Add one line that makes it to cli/commands/command_table.cpp, at its place in the order
//     (and include its header there).
#pragma once

#include <string>

namespace qz {

class ArgParser;
class ArgResults;
class ToolRunner;

class Command {
public:
    virtual ~Command() = default;

    // The command's name on the command line ("list").
    virtual std::string name() const = 0;
    // The help text; its first line is the summary in the runner's command list.
    virtual std::string description() const = 0;
    // What follows "qz <name> " in the usage line ("<source> [arguments]").
    virtual std::string usageTail() const = 0;
    // Adds the command's own options to its parser.
    virtual void declareOptions(ArgParser& parser) const = 0;
    // Runs the command on the parsed command line. Failures are ToolErrors.
    virtual void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) = 0;
};

}  // namespace qz
