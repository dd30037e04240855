// qz unarchive.
#include "cli/commands/unarchive_command.h"

#include "cli/args/arg_parser.h"
#include "cli/commands/common_run.h"
#include "cli/commands/target_options.h"
#include "engine/archive/unarchive_action.h"
#include "engine/results/tool_error.h"
#include "engine/vars/directory_writable.h"

namespace qz {

std::string UnarchiveCommand::description() const {
    return "unarchive tar|tgz source file to target directory \n"
           "\n"
           "e.g. unarchive tgz to CWD \n"
           "  qz unarchive ~/Downloads/mdocs2.tgz . \n"
           "\n"
           "e.g. unarchive tgz to /tmp/mdocs2/, verbose, pretty output.\n"
           "  qz unarchive ~/Downloads/mdocs2.tgz /tmp/mdocs2 -v --fields=ok,action,type,extra";
}

void UnarchiveCommand::declareOptions(ArgParser& parser) const {
    parser.add(OptionSpec::option("target").valueName("directory").help("target directory."));
    // relative is on unless --no-relative is given.
    parser.add(OptionSpec::flag("relative").negatable().defaultOn().help("mirror source use relative directory."));
    // tail defaults to "0".
    parser.add(OptionSpec::option("tail").valueName("int").defaultsTo("0").help("tail source injection to target."));
}

void UnarchiveCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    TargetOptions options;
    CommonRunSteps steps;
    // options is filled only when runCommonSteps calls this step with the source; the target
    // returned here is handed back to the common steps, and the lines after the call read options.
    steps.ownOptions = [&](const std::string& source) {
        options = readTargetOptions("unarchive", runner, command, source);
        return options.target;
    };
    CommonRun run = runCommonSteps(runner, global, command, steps);

    // The tail is applied to the source that the common steps resolved, which is why it comes
    // after runCommonSteps.
    applySourceTail(options, run.source);
    if (runner.verbose()) runner.logger().detailLine(targetOptionsText(options, options.target));
    // The target is checked for writability before unpacking starts, so an unwritable target fails
    // with its path and nothing is unpacked.
    if (!isDirectoryWritable(options.target)) throw ToolError("err: not writable. " + options.target);
    unarchiveSources(*run.walker, options.target, options.relative);
}

}  // namespace qz
