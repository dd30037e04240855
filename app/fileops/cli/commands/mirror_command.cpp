// qz mirror.
#include "cli/commands/mirror_command.h"

#include "cli/args/arg_parser.h"
#include "cli/commands/common_run.h"
#include "cli/commands/target_options.h"
#include "engine/mirror/mirror_action.h"
#include "engine/results/tool_error.h"
#include "engine/vars/directory_writable.h"

namespace qz {

std::string MirrorCommand::description() const {
    return "mirror source file|diretory to target directory \n\n"
           "e.g. mirror CWD to ~/mirrors/ . \n  qz mirror . ~/mirrors \n\n"
           "e.g. mirror CWD to ~/mirrors/, use absolute directory. \n  qz mirror . ~/mirrors  --no-relative \n\n"
           "e.g. mirror ~/Documents/docs/ to ~/Downloads/docs/, excluding hiddens. \n"
           "  qz mirror ~/Documents/docs ~/Downloads/docs --excludes='/**/.**' -v ";
}

void MirrorCommand::declareOptions(ArgParser& parser) const {
    parser.add(OptionSpec::option("target").valueName("directory").help("target directory"));
    parser.add(OptionSpec::flag("relative").negatable().defaultOn().help("mirror source use relative directory."));
    parser.add(OptionSpec::option("tail").defaultsTo("0").help("tail source injection to target."));
}

// The ownOptions callback fills `options` by reference and hands the resolved target back to
// runCommonSteps. The writability check inside it therefore tests the target before
// applySourceTail below adds any part of the source's path.
void MirrorCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    TargetOptions options;
    CommonRunSteps steps;
    steps.ownOptions = [&](const std::string& source) {
        options = readTargetOptions("mirror", runner, command, source);
        // Before the option dump, so that a run that cannot write shows nothing else.
        if (!isDirectoryWritable(options.target)) throw ToolError("err: not writable. " + options.target);
        return options.target;
    };
    CommonRun run = runCommonSteps(runner, global, command, steps);

    // The tail can only be applied once runCommonSteps has produced the source. This is why it
    // comes after the common steps, and why the verbose line and mirrorEntries both see the
    // lengthened target rather than the one that was checked.
    applySourceTail(options, run.source);
    if (runner.verbose()) runner.logger().detailLine(targetOptionsText(options, options.target));
    // Mirroring walks the entries the common steps selected, relative to the source unless
    // --no-relative was given.
    mirrorEntries(*run.walker, options.target, options.relative);
}

}  // namespace qz
