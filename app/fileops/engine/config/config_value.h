// The values of a configuration map: what a YAML document holds once its scalars are typed, and
// what a record turns into. Maps keep their insertion order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qz {

struct ConfigValue;
using ConfigList = std::vector<ConfigValue>;
using ConfigMap = std::vector<std::pair<std::string, ConfigValue>>;

struct ConfigValue {
    using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string, ConfigList, ConfigMap>;

    ConfigValue() = default;
    ConfigValue(bool v) : value(v) {}
    ConfigValue(int v) : value(std::int64_t{v}) {}
    ConfigValue(std::int64_t v) : value(v) {}
    ConfigValue(double v) : value(v) {}
    ConfigValue(const char* v) : value(std::string(v)) {}
    ConfigValue(std::string v) : value(std::move(v)) {}
    ConfigValue(ConfigList v) : value(std::move(v)) {}
    ConfigValue(ConfigMap v) : value(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value); }
    bool isText() const { return std::holds_alternative<std::string>(value); }
    bool isList() const { return std::holds_alternative<ConfigList>(value); }
    bool isMap() const { return std::holds_alternative<ConfigMap>(value); }
    bool isNumber() const {
        return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value);
    }

    const std::string* text() const { return std::get_if<std::string>(&value); }
    const bool* boolean() const { return std::get_if<bool>(&value); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&value); }
    const ConfigList* list() const { return std::get_if<ConfigList>(&value); }
    const ConfigMap* map() const { return std::get_if<ConfigMap>(&value); }

    // The number as it was written in the source text; empty for numbers made in code.
    std::string literal;

    Variant value;

    bool operator==(const ConfigValue& other) const { return value == other.value; }
};

// The value under `key`, or nullptr.
const ConfigValue* findValue(const ConfigMap& map, std::string_view key);

// Sets `key` to `value`, in place when the key is there, else at the end.
void setValue(ConfigMap& map, std::string key, ConfigValue value);

// "null", "bool", "integer", "float", "text", "list" or "map".
std::string_view kindName(const ConfigValue& value);

// The text of a number: its literal when it has one, else its decimal form.
std::string numberText(const ConfigValue& value);

}  // namespace qz
