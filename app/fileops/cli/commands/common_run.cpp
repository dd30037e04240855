// The common steps of the file commands.
#include "cli/commands/common_run.h"

#include "cli/runner/dump_options.h"
#include "cli/runner/option_lookup.h"
#include "cli/runner/resolvers.h"
#include "engine/platform/home_path.h"
#include "engine/results/enums.h"
#include "engine/results/tool_error.h"

namespace qz {
namespace {

// The names --fields may hold, passed to optionList to check the values.
const std::vector<std::string> kFieldNames = {"ok", "action", "type", "mime", "perm", "time", "size", "extra"};
// The time_type values optionString accepts. enumFromName later also requires each one to name a
// StatTimeType.
const std::vector<std::string> kTimeTypes = {"changed", "modified", "accessed"};

struct Resolved {
    std::string source;
    std::string target;
};

// The configuration is stored first because every later lookup reads it. The source needs the
// merged variables and the home directory. ownOptions runs last so that it can read every value
// already stored.
Resolved resolveOptions(ToolRunner& runner, const ArgResults& global, const ArgResults& command,
                        const CommonRunSteps& steps) {
    RunValues& values = runner.values();
    values.config.set(loadToolConfig(global, runner.environment()));
    const ToolConfig& config = values.config.get();
    values.define.set(resolveDefines(config, global));
    VariableMap variables(runner.environment().begin(), runner.environment().end());
    // A define replaces an environment variable of the same name in the map the walker expands
    // with.
    for (const auto& [name, value] : values.define.get()) variables[name] = value;
    values.variables.set(std::move(variables));

    values.pattern.set(optionString("pattern", config, {}, &global));
    values.excludes.set(optionList("excludes", config, {}, &global));
    values.fields.set(optionList("fields", config, kFieldNames, &global));
    values.sizes.set(resolveSizes(config, global));
    values.times.set(resolveTimes(config, global));
    values.errexit.set(optionBool("errexit", config, &global, true));
    values.timeType.set(optionString("time_type", config, kTimeTypes, &global, "modified"));

    Resolved resolved;
    resolved.source =
        resolveSource(config, global, command, values.variables.get(), homeDirectory(runner.environment()));
    // ownOptions is optional; with none, the target stays "" and the input check tests no target.
    if (steps.ownOptions) resolved.target = steps.ownOptions(resolved.source);
    return resolved;
}

}  // namespace

CommonRun runCommonSteps(ToolRunner& runner, const ArgResults& global, const ArgResults& command,
                         const CommonRunSteps& steps) {
    ToolLogger& logger = runner.logger();
    Resolved resolved;
    try {
        resolved = resolveOptions(runner, global, command, steps);
    } catch (const ToolError& e) {
        if (steps.reportOptionErrors) logger.errorLine("e, " + command.name() + ".run, " + e.message());
        throw;
    } catch (const std::exception& e) {
        if (steps.reportOptionErrors) logger.errorLine("e, " + command.name() + ".run, " + e.what());
        throw ToolError(e.what());
    }

    // Dumped after every value is resolved and before the walker exists, so a failing input check
    // still shows the options that caused it.
    if (runner.verbose()) dumpOptions(logger, runner, resolved.source);

    const RunValues& values = runner.values();
    const std::optional<StatTimeType> timeType = enumFromName<StatTimeType>(values.timeType.get());
    // A second check on time_type: the accepted name must also map to a StatTimeType.
    if (!timeType) throw ToolError("err: invalid time_type " + values.timeType.get());

    WalkerOptions options;
    options.source = resolved.source;
    options.errexit = values.errexit.get();
    options.variables = values.variables.get();
    options.excludes = values.excludes.get();
    options.pattern = values.pattern.get();
    options.sizes = values.sizes.get();
    options.times = values.times.get();
    options.timeType = *timeType;
    options.verbose = runner.verbose();

    CommonRun run;
    run.source = resolved.source;
    // The walker writes to the runner's own exit status, so codes it sets reach the process.
    run.walker = std::make_unique<FileWalker>(std::move(options), runner.exitStatus());
    run.walker->setLogger(logger);
    run.walker->setFields(values.fields.get());
    // The header notes that a failed check has already set the exit code (1, or 127 for a missing
    // source) before the throw below.
    const std::string& problems = run.walker->checkWalkerInputs(resolved.target);
    if (!problems.empty()) throw ToolError("err: chk, " + problems);
    return run;
}

}  // namespace qz
