// Loading and checking blocks.
#include "cli/blocks/block_loading.h"

#include <algorithm>

#include "cli/blocks/block_lines.h"
#include "engine/config/config_record.h"
#include "engine/results/tool_error.h"

namespace qz {

namespace {

// The os check comes before any block is read. An empty `blocks` gets the default appended, which
// changes the caller's vector. A repeated name is skipped, so each block keeps the position of its
// first mention. Every line of a block is checked before the block is added, so the first bad line
// throws and nothing is returned.
BlockList loadBlocks(const ToolConfig& config, const VariableMap& variables, std::vector<std::string>& blocks,
                     const char* defaultBlock, bool commandCheck) {
    if (!isCurrentOs(config.text("os").value_or(""))) throw ToolError("err: invalid os");
    if (blocks.empty()) blocks.emplace_back(defaultBlock);
    BlockList loaded;
    for (const std::string& name : blocks) {
        const bool seen =
            std::any_of(loaded.begin(), loaded.end(), [&](const auto& block) { return block.first == name; });
        if (seen) continue;
        std::vector<std::string> lines = config.list(name).value_or(std::vector<std::string>{});
        if (lines.empty()) throw ToolError("err: required " + name + " list");
        for (const std::string& line : lines) checkBlockLine(line, variables, commandCheck);
        loaded.emplace_back(name, std::move(lines));
    }
    return loaded;
}

}  // namespace

BlockList loadCommandBlocks(const ToolConfig& config, const VariableMap& variables, std::vector<std::string>& blocks) {
    return loadBlocks(config, variables, blocks, "commands", true);
}

BlockList loadScriptBlocks(const ToolConfig& config, const VariableMap& variables, std::vector<std::string>& blocks) {
    return loadBlocks(config, variables, blocks, "scripts", false);
}

}  // namespace qz
