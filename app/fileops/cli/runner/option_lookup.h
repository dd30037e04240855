// Option lookup of the qz commands: a value comes from the layered configuration under its full
// key ("list.type"), else from the parsed command line under the option name (the part of the key
// after its last "."), else from a built-in default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/args/arg_results.h"
#include "cli/runner/tool_config.h"

namespace qz {

// The option name of a key: the part after its last ".".
std::string_view optionNameOf(std::string_view key);

// A text option. A configuration value is returned unchecked. Otherwise the parsed value in
// `results` (its default when not given; `defaultText` when `results` is null); then, when
// `required`, an empty value throws ToolError "err: <name> empty", and a value outside a non-empty
// `datalist` throws "err: <name> not in datalist".
std::string optionString(std::string_view key, const ToolConfig& config, const std::vector<std::string>& datalist,
                         const ArgResults* results, std::string_view defaultText = "", bool required = true);

// A multi-option: the configuration's list unchecked, else the parsed values, else empty. With a
// non-empty datalist, the first parsed value outside it throws "err: <value> not in datalist"
// (an empty text passes).
std::vector<std::string> optionList(std::string_view key, const ToolConfig& config,
                                    const std::vector<std::string>& datalist, const ArgResults* results);

// A flag: the configuration's boolean, else the parsed flag, else `defaultValue`.
bool optionBool(std::string_view key, const ToolConfig& config, const ArgResults* results, bool defaultValue = false);

// A whole number: the configuration's, else the parsed option text read as a whole number, else 0
// (also when the text does not read).
std::int64_t optionInt(std::string_view key, const ToolConfig& config, const ArgResults* results);

}  // namespace qz
