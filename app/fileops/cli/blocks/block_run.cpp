// Shared steps of the execute and shell commands.
#include "cli/blocks/block_run.h"

#include <charconv>
#include <chrono>
#include <thread>

#include "cli/blocks/block_lines.h"
#include "cli/runner/option_lookup.h"
#include "cli/runner/resolvers.h"
#include "engine/config/keyed_pairs.h"
#include "engine/platform/home_path.h"
#include "engine/results/tool_error.h"
#include "engine/text/text_scan.h"

namespace qz {

std::string resolveBlockRun(ToolRunner& runner, const ArgResults& global, const ArgResults& command,
                            bool scriptVariables) {
    RunValues& values = runner.values();
    // The configuration is stored first because the defines, errexit and the source are all read
    // from it.
    values.config.set(loadToolConfig(global, runner.environment()));
    const ToolConfig& config = values.config.get();
    KeyedPairs<std::string> placed(resolveDefines(config, global));
    // Script variables are placed over the defines of the same name before the variables map is
    // built, so they win over the environment too.
    if (scriptVariables) {
        for (auto& [name, value] :
             collectScriptVariables(config.list("scripts").value_or(std::vector<std::string>{}))) {
            placed.set(name, value);
        }
    }
    TextPairs define = std::move(placed).take();
    VariableMap variables(runner.environment().begin(), runner.environment().end());
    // A define replaces an environment entry of the same name.
    for (const auto& [name, value] : define) variables[name] = value;
    values.define.set(std::move(define));
    values.variables.set(std::move(variables));
    values.errexit.set(optionBool("errexit", config, &global, true));
    return resolveSource(config, global, command, values.variables.get(), homeDirectory(runner.environment()));
}

std::int64_t blockDelaySeconds(std::string_view text) {
    const std::string_view trimmed = trimAscii(text);
    std::int64_t seconds = 0;
    // The whole trimmed text must be read as digits. "", "2s", "1.5" and a number out of range all
    // give 1; "0" gives 0, which means no pause; "-3" reads and is rejected.
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), seconds);
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) return 1;
    if (seconds < 0) throw ToolError("sleep: duration cannot be negative");
    return seconds;
}

void pauseBetweenBlocks(std::int64_t seconds) {
    // Zero and negative counts return at once.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

void declareBlockOptions(ArgParser& parser, const std::string& defaultBlock, const std::string& kind) {
    parser.add(OptionSpec::multiOption("blocks")
                   .valueName("name, ...")
                   .defaultsTo(std::vector<std::string>{defaultBlock})
                   .help("execute " + kind + " block in order provided."));
    // The default is text: blockDelaySeconds reads "1" as one second.
    parser.add(OptionSpec::option("delay").valueName("seconds").defaultsTo("1").help("delay between blocks."));
}

}  // namespace qz
