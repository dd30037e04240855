// Reading and showing the target options.
#include "cli/commands/target_options.h"

#include "cli/runner/option_lookup.h"
#include "cli/runner/resolvers.h"
#include "engine/mirror/source_path_tail.h"
#include "engine/platform/home_path.h"
#include "engine/results/text_form.h"

namespace qz {

// Each key is prefixed with the command's name, so mirror reads "mirror.target", "mirror.tail" and
// "mirror.relative".
TargetOptions readTargetOptions(const std::string& command, ToolRunner& runner, const ArgResults& options,
                                const std::string& source) {
    const ToolConfig& config = runner.values().config.get();
    TargetOptions result;
    // The target is resolved against the source, the runner's variables and the home directory
    // taken from the runner's environment.
    result.target = resolveTargetPath(command + ".target", config, options, runner.values().variables.get(), source,
                                      homeDirectory(runner.environment()));
    result.tail = optionInt(command + ".tail", config, &options);
    result.relative = optionBool(command + ".relative", config, &options, true);
    return result;
}

// RootTail::belowTarget puts the source's last parts under the target. For example, the unarchive
// test turns target "out", source "in" and tail 1 into "out/in".
void applySourceTail(TargetOptions& options, const std::string& source) {
    options.target = targetWithSourceTail(options.target, source, options.tail, RootTail::belowTarget);
}

// The shown target is passed separately from the options, so the caller chooses which target text
// the verbose line prints.
std::string targetOptionsText(const TargetOptions& options, const std::string& shownTarget) {
    return "i, relative:" + std::string(boolText(options.relative)) + ", tail:" + std::to_string(options.tail) +
           ", target:" + shownTarget;
}

}  // namespace qz
