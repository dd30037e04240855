// Lookup and naming helpers of configuration values.
#include "engine/config/config_value.h"

#include <charconv>
#include <system_error>

namespace qz {

// A linear scan where the first match wins, so a later entry with the same key is never found. The
// pointer points into `map` and stays usable only while the map is unchanged.
const ConfigValue* findValue(const ConfigMap& map, std::string_view key) {
    for (const auto& [name, value] : map) {
        if (name == key) return &value;
    }
    return nullptr;
}

// Replaces the first entry with this key in place, keeping its position; otherwise the key is
// appended last.
void setValue(ConfigMap& map, std::string key, ConfigValue value) {
    for (auto& entry : map) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    map.emplace_back(std::move(key), std::move(value));
}

// The case numbers follow the order of ConfigValue's variant alternatives. Index 6, or anything
// beyond, reads as "map".
std::string_view kindName(const ConfigValue& value) {
    switch (value.value.index()) {
    case 0:
        return "null";
    case 1:
        return "bool";
    case 2:
        return "integer";
    case 3:
        return "float";
    case 4:
        return "text";
    case 5:
        return "list";
    default:
        return "map";
    }
}

// A non-empty literal is returned as it stands. Otherwise an integer goes through std::to_string
// and a double through the shortest std::to_chars form. Any other kind, or a failed conversion,
// gives "".
std::string numberText(const ConfigValue& value) {
    if (!value.literal.empty()) return value.literal;
    if (const auto* integer = value.integer()) return std::to_string(*integer);
    if (const auto* floating = std::get_if<double>(&value.value)) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *floating);
        if (result.ec == std::errc()) return std::string(buffer, result.ptr);
    }
    return {};
}

}  // namespace qz
