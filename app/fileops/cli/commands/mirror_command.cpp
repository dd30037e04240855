// qz mirror.
#include "cli/commands/mirror_command.h"

#include "cli/args/arg_parser.h"
#include "cli/commands/common_run.h"
#include "cli/runner/option_lookup.h"
#include "cli/runner/resolvers.h"
#include "engine/mirror/mirror_entries.h"
#include "engine/mirror/source_path_tail.h"
#include "engine/platform/home_path.h"
#include "engine/results/text_form.h"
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

void MirrorCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    std::string target;
    std::int64_t tail = 0;
    bool relative = true;
    CommonRunSteps steps;
    steps.ownOptions = [&](const std::string& source) {
        const ToolConfig& config = runner.values().config.get();
        target = resolveTargetPath("mirror.target", config, command, runner.values().variables.get(), source,
                                   homeDirectory(runner.environment()));
        tail = optionInt("mirror.tail", config, &command);
        relative = optionBool("mirror.relative", config, &command, true);
        // Before the option dump, so that a run that cannot write shows nothing else.
        if (!isDirectoryWritable(target)) throw ToolError("err: not writable. " + target);
        return target;
    };
    CommonRun run = runCommonSteps(runner, global, command, steps);

    target = targetWithSourceTail(target, run.source, tail);
    if (runner.verbose()) {
        runner.logger().detailLine("i, relative:" + std::string(boolText(relative)) + ", tail:" +
                                   std::to_string(tail) + ", target:" + target);
    }
    mirrorEntries(*run.walker, target, relative);
}

}  // namespace qz
