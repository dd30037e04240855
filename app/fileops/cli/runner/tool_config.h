// The layered configuration of a qz run: command-line defines, then the process environment, then
// a YAML text. A lookup asks the sources in that order and takes the first that has the key; a
// list lookup concatenates the lists of every source that has it, in source order.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/config/config_value.h"
#include "engine/config/keyed_pairs.h"
#include "engine/platform/environment.h"

namespace qz {

class ArgResults;

class ToolConfig {
public:
    // An empty configuration: no source has any key.
    ToolConfig() = default;

    // `defines` are "name=value" texts: the name of lower-case letters, "_" and "." and a
    // non-empty value; anything else throws ToolError "Define '<text>' does not match expected
    // pattern '([a-z_.]+)=(.+)'.". Environment names answer lower-cased, "__" read as ".".
    // `yaml` must be a mapping (or empty); `yamlOrigin` names it in errors ("config_txt" or the
    // config file's path). Throws ToolError for YAML that does not parse, is not a
    // mapping or expands past its budget (aliases counted at their expanded size).
    ToolConfig(const std::vector<std::string>& defines, const VariableMap& environment, std::string_view yaml,
               std::string_view yamlOrigin);

    // The text under a key: the last define of that name, the environment value, or the YAML
    // scalar's text. A YAML list or map under the key throws ToolError.
    std::optional<std::string> text(std::string_view key) const;
    // Every define of that name, the environment value split at ",", and the YAML list's items
    // (a YAML scalar counts as a list of one).
    std::optional<std::vector<std::string>> list(std::string_view key) const;
    // "true" or "false" from defines and the environment; a YAML boolean. Other values throw.
    std::optional<bool> boolean(std::string_view key) const;
    // A whole number; other values throw ToolError.
    std::optional<std::int64_t> integer(std::string_view key) const;
    // A YAML mapping under the key, its values as texts, in document order; none for anything else.
    std::optional<TextPairs> map(std::string_view key) const;

private:
    // The value of the text sources (defines, then environment), or none.
    std::optional<std::string> textSourceValue(std::string_view key) const;
    // The YAML value under a dotted key, walking nested maps; nullptr when absent or null.
    const ConfigValue* yamlValue(std::string_view key) const;

    std::map<std::string, std::vector<std::string>, std::less<>> m_defines;
    std::map<std::string, std::string, std::less<>> m_environment;
    ConfigValue m_yaml;
};

// Builds the configuration of a run from its global results: the define texts, the environment,
// and the YAML text of config_txt or, when given, of the file named by config (a leading "~" is
// the home directory). The file must be a regular file no larger than the size under the key
// "config_max_size" of the defines or the environment (a size with unit, 16M when not set). A
// file that cannot be read throws ToolError.
ToolConfig loadToolConfig(const ArgResults& global, const VariableMap& environment);

}  // namespace qz
