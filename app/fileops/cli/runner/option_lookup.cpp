// Layered option lookup.
#include "cli/runner/option_lookup.h"

#include <algorithm>
#include <charconv>

#include "engine/results/tool_error.h"

namespace qz {
namespace {

// Exact, case-sensitive linear search; used for the datalist checks, which are small fixed lists.
bool contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::string_view optionNameOf(std::string_view key) {
    // Takes the part after the last dot, so "list.type" gives "type", "levels" stays "levels", and
    // a key ending in "." gives an empty name.
    const std::size_t dot = key.rfind('.');
    return dot == std::string_view::npos ? key : key.substr(dot + 1);
}

std::string optionString(std::string_view key, const ToolConfig& config, const std::vector<std::string>& datalist,
                         const ArgResults* results, std::string_view defaultText, bool required) {
    // A configured value wins and returns before the required and datalist checks, so
    // configuration text is never validated here.
    if (std::optional<std::string> configured = config.text(key)) return *configured;
    const std::string name(optionNameOf(key));
    // When results is given, defaultText is never read: a value absent from the parsed results
    // becomes "". defaultText only applies when results is null.
    const std::string value = results ? results->value(name).value_or("") : std::string(defaultText);
    if (required && value.empty()) throw ToolError("err: " + name + " empty");
    // With results null, defaultText is checked too: key "list.type", default "pipe" and datalist
    // {file, directory} throw "err: type not in datalist".
    if (!datalist.empty() && !contains(datalist, value)) throw ToolError("err: " + name + " not in datalist");
    return value;
}

std::vector<std::string> optionList(std::string_view key, const ToolConfig& config,
                                    const std::vector<std::string>& datalist, const ArgResults* results) {
    if (std::optional<std::vector<std::string>> configured = config.list(key)) return *configured;
    // No configuration and no parsed results gives an empty list, not an error.
    if (!results) return {};
    std::vector<std::string> values = results->values(optionNameOf(key));
    if (!datalist.empty()) {
        for (const std::string& value : values) {
            // Empty entries are let through, so "--fields=" (one empty value) passes; the first
            // non-empty value outside the datalist stops the loop with an error.
            if (!value.empty() && !contains(datalist, value)) throw ToolError("err: " + value + " not in datalist");
        }
    }
    return values;
}

bool optionBool(std::string_view key, const ToolConfig& config, const ArgResults* results, bool defaultValue) {
    if (std::optional<bool> configured = config.boolean(key)) return *configured;
    // Once results exist, the parsed flag decides and defaultValue is ignored.
    if (results) return results->flag(optionNameOf(key));
    return defaultValue;
}

std::int64_t optionInt(std::string_view key, const ToolConfig& config, const ArgResults* results) {
    if (std::optional<std::int64_t> configured = config.integer(key)) return *configured;
    if (!results) return 0;
    const std::string text = results->value(optionNameOf(key)).value_or("");
    std::int64_t value = 0;
    // from_chars must consume the whole text: "3" gives 3, while "3x", "", " 3", "+3" or a value
    // beyond int64 (result_out_of_range) all fall through to 0 below.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace qz
