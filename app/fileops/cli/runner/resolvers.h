// The shared resolvers of the qz commands: source and target paths, size and time ranges, and
// the define map.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/args/arg_results.h"
#include "cli/runner/tool_config.h"
#include "engine/platform/environment.h"
#include "engine/results/date_time.h"
#include "engine/vars/expand_variables.h"

namespace qz {

// The source: config "source", else the option source, else the command's first positional
// argument; a leading "~" is the home directory (`home`), variable references are expanded, and
// the path is normalised. Throws ToolError "err: required source" or "err: undef.var. <s>".
std::string resolveSource(const ToolConfig& config, const ArgResults& global, const ArgResults& command,
                          const VariableMap& variables, std::string_view home);

// A command's target path under `key` ("mirror.target"): config, else the option, else the
// command's last positional argument. For an archive, "." or ".." names the archive after that
// directory's base name (relative, so it lands in the current directory). Throws ToolError
// "err: required <name>", "err: invalid <name>" (the target equals the source) or
// "err: undef.var. <s>".
std::string resolveTargetPath(std::string_view key, const ToolConfig& config, const ArgResults& command,
                              const VariableMap& variables, std::string_view source, std::string_view home);

// Byte bounds from size_ge and size_le: [], [ge], [0, le] or [ge, 0, le]. Throws ToolError
// "err: invalid size_le", "err: invalid size_ge", "err: invalid size_ge and size_le" (ge not
// below le).
std::vector<std::uint64_t> resolveSizes(const ToolConfig& config, const ArgResults& global);

// Time bounds from time_ge and time_le (ISO forms, or "N unit ago" relative to `clock`): [], [ge],
// [1970-01-01 00:00 local, le] or [ge, 1970-01-01, le]. Throws ToolError "err: invalid time_le
// (time ago)", "err: invalid time_le", the same for time_ge, or "err: invalid time_ge and
// time_le" (ge after le).
std::vector<DateTime> resolveTimes(const ToolConfig& config, const ArgResults& global, DateTime clock = now());

// For each text that splits at "=" into exactly two parts, map[first] = second; others are skipped.
TextPairs parseDefinePairs(const std::vector<std::string>& texts);

// The define texts as pairs, with the entries of a YAML "define" map put over them.
TextPairs resolveDefines(const ToolConfig& config, const ArgResults& global);

}  // namespace qz
