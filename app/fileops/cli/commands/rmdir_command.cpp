// qz rmdir.
#include "cli/commands/rmdir_command.h"

#include "cli/args/arg_parser.h"
#include "cli/commands/common_run.h"
#include "cli/runner/option_lookup.h"
#include "engine/removal/rmdir_action.h"
#include "engine/results/text_form.h"

namespace qz {

std::string RmdirCommand::description() const {
    return "remove empty source directory \n\n"
           "e.g. remove CWD any empty directory, verbose output. \n  qz rmdir . -v \n\n"
           "e.g. rmdir ~/Documents/mdocs, pretty output. \n  qz rmdir ~/Documents/mdocs --fields=ok,action,type -v \n\n"
           "e.g. rmdir ~/Documents/mdocs, force remove if not empty. \n"
           "  qz rmdir ~/Documents/mdocs --fields=ok,action,type --force -v \n\n"
           "e.g. rmdir ~/Documents/mdocs, keep top source directory. \n"
           "  qz rmdir ~/Documents/mdocs --fields=ok,action,type --force --keeptop -v";
}

// Both flags default to off.
void RmdirCommand::declareOptions(ArgParser& parser) const {
    parser.add(OptionSpec::flag("force").help("force remove if not empty."));
    parser.add(OptionSpec::flag("keeptop").help("keep top (source) directory."));
}

// Neither value is known until the common steps call ownOptions, so both start as false and are
// filled inside the callback.
void RmdirCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    bool force = false;
    bool keeptop = false;
    CommonRunSteps steps;
    steps.ownOptions = [&](const std::string&) {
        const ToolConfig& config = runner.values().config.get();
        // Each value comes from the "rmdir." key in the configuration or from the command's own
        // flag; it falls back to false when neither sets it.
        force = optionBool("rmdir.force", config, &command, false);
        keeptop = optionBool("rmdir.keeptop", config, &command, false);
        // rmdir has no target, so the callback returns an empty string to runCommonSteps.
        return std::string();
    };
    CommonRun run = runCommonSteps(runner, global, command, steps);
    // In verbose mode, the line prints force and then keeptop, with keeptop's value appearing
    // under the label "removesource".
    if (runner.verbose()) {
        runner.logger().detailLine("i, force:" + std::string(boolText(force)) +
                                   ", removesource:" + std::string(boolText(keeptop)));
    }
    // Removal uses the walker that the common steps built for the source, together with the two
    // flags read above.
    removeDirectories(*run.walker, force, keeptop);
}

}  // namespace qz
