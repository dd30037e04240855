// qz unarchive.
#include "cli/commands/unarchive_command.h"

#include "cli/args/arg_parser.h"
#include "cli/commands/common_run.h"
#include "cli/runner/option_lookup.h"
#include "cli/runner/resolvers.h"
#include "engine/archive/unarchive_sources.h"
#include "engine/mirror/source_path_tail.h"
#include "engine/platform/home_path.h"
#include "engine/results/text_form.h"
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
    parser.add(OptionSpec::flag("relative").negatable().defaultOn().help("mirror source use relative directory."));
    parser.add(OptionSpec::option("tail").valueName("int").defaultsTo("0").help("tail source injection to target."));
}

void UnarchiveCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    std::string target;
    std::int64_t tail = 0;
    bool relative = true;
    CommonRunSteps steps;
    steps.ownOptions = [&](const std::string& source) {
        const ToolConfig& config = runner.values().config.get();
        target = resolveTargetPath("unarchive.target", config, command, runner.values().variables.get(), source,
                                   homeDirectory(runner.environment()));
        tail = optionInt("unarchive.tail", config, &command);
        relative = optionBool("unarchive.relative", config, &command, true);
        return target;
    };
    CommonRun run = runCommonSteps(runner, global, command, steps);

    target = targetWithSourceTail(target, run.source, tail);
    if (runner.verbose()) {
        runner.logger().detailLine("i, relative:" + std::string(boolText(relative)) + ", tail:" +
                                   std::to_string(tail) + ", target:" + target);
    }
    if (!isDirectoryWritable(target)) throw ToolError("err: not writable. " + target);
    unarchiveSources(*run.walker, target, relative);
}

}  // namespace qz
