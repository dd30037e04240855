// qz wipe.
#include "cli/commands/wipe_command.h"

#include "cli/args/arg_parser.h"
#include "cli/commands/common_run.h"
#include "cli/runner/option_lookup.h"
#include "engine/removal/wipe_action.h"

namespace qz {

std::string WipeCommand::description() const {
    return "secure wipe source file|diretory \n\n"
           "e.g. secure wipe file ~/Documents/docs/15816.pdf \n  qz erase ~/Documents/docs/15816.pdf \n\n"
           "e.g. secure wipe file, overwrite multiple times use (low, medium) \n"
           "  qz erase ~/Documents/docs/15815.pdf --levels=low,medium \n\n"
           "e.g. secure wipe directory ~/Documents/mdocs. \n  qz erase ~/Documents/mdocs \n\n";
}

void WipeCommand::declareOptions(ArgParser& parser) const {
    // The allowed names are checked by the parser, and the usage lists the help of each one;
    // without the option the list is just medium, and values keep the order they were given.
    parser.add(OptionSpec::multiOption("levels")
                   .allowed({"low", "medium", "high"}, {{"low", "file overwritten with zeros (0)"},
                                                        {"medium", "file overwritten with random bits (0|1)"},
                                                        {"high", "file overwritten with random bytes (0-255)"}})
                   .defaultsTo(std::vector<std::string>{"medium"})
                   .help("security levels for file overwrite"));
}

void WipeCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    std::vector<std::string> levels;
    CommonRunSteps steps;
    steps.ownOptions = [&](const std::string&) {
        // The parser refuses other names; the configuration's list passes unchecked, and the wipe
        // reports a name that is no level when it reaches it.
        levels = optionList("levels", runner.values().config.get(), {}, &command);
        // wipe has no target, so this step returns an empty string for it.
        return std::string();
    };
    CommonRun run = runCommonSteps(runner, global, command, steps);
    // The levels go to the wipe in the order read; each is applied in turn, as the per-level
    // detail lines in the tests show.
    wipeEntries(*run.walker, levels);
}

}  // namespace qz
