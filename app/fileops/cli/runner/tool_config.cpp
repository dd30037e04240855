// The layered configuration: defines, environment and YAML, and its loading from a command line.
#include "cli/runner/tool_config.h"

#include <yaml-cpp/yaml.h>

#include "cli/args/arg_results.h"
#include "engine/config/bounded_yaml.h"
#include "engine/config/config_error.h"
#include "engine/config/config_file.h"
#include "engine/config/keyed_pairs.h"
#include "engine/config/yaml_converter.h"
#include "engine/platform/home_path.h"
#include "engine/results/tool_error.h"
#include "engine/text/text_scan.h"
#include "engine/vars/size_unit.h"
#include "engine/yaml/yaml_scalar.h"

namespace qz {
namespace {

// Used only in the error message; matchDefine applies the same rule by hand.
constexpr std::string_view kDefinePattern = "([a-z_.]+)=(.+)";

bool isDefineNameChar(char c) { return (c >= 'a' && c <= 'z') || c == '_' || c == '.'; }

// The whole-text match of kDefinePattern: (name, value), or none.
std::optional<std::pair<std::string, std::string>> matchDefine(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isDefineNameChar(text[i])) ++i;
    // The name is the longest leading run of name characters and must be non-empty and followed by
    // "=": "=x" stops at 0, "novalue" runs to the end, and "my-var=1" stops at "-".
    if (i == 0 || i >= text.size() || text[i] != '=') return std::nullopt;
    // Everything after the first "=" is the value, so "a=b=c" yields ("a", "b=c").
    const std::string_view value = text.substr(i + 1);
    // "." matches any character but a line break, and the value needs at least one.
    if (value.empty() || value.find_first_of("\n\r") != std::string_view::npos) return std::nullopt;
    return std::pair{std::string(text.substr(0, i)), std::string(value)};
}

// Example: "MIRROR__TARGET" gives "mirror.target". "A___B" gives "a._b", because the first pair of
// underscores becomes "." and the third stays "_".
std::string environmentKey(std::string_view name) {
    std::string key;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '_' && i + 1 < name.size() && name[i + 1] == '_') {
            key += '.';
            ++i;
        } else {
            key += toLowerAscii(name[i]);
        }
    }
    return key;
}

// The text of a YAML scalar as it was written; a list or a map throws.
std::string scalarText(const ConfigValue& value, std::string_view key) {
    // The checks run in order: text first, null as "", then a non-empty literal before the typed
    // boolean or number forms. Only lists and maps reach the throw.
    if (const std::string* text = value.text()) return *text;
    if (value.isNull()) return {};
    if (!value.literal.empty()) return value.literal;
    if (const bool* flag = value.boolean()) return *flag ? "true" : "false";
    if (value.isNumber()) return numberText(value);
    throw ToolError("err: config " + std::string(key) + " is not a text");
}

ConfigValue convertYaml(std::string_view yaml, const std::string& origin) {
    YAML::Node document;
    try {
        document = loadBoundedYaml(yaml);
    } catch (const YAML::Exception& e) {
        throw ToolError("err: " + origin + " is not valid YAML: " + e.msg + " (line " +
                        std::to_string(e.mark.line + 1) + ", column " + std::to_string(e.mark.column + 1) + ")");
    } catch (const ConfigError& e) {
        throw ToolError("err: " + origin + ": " + e.what());
    }
    // A null document (empty or only comments) is allowed; any other top level must be a mapping.
    if (!document.IsNull() && !document.IsMap()) throw ToolError("err: " + origin + " is not a YAML mapping");
    try {
        return YamlConverter(yaml, YamlConverter::Keys::scalars).value(document, "", 0);
    } catch (const ConfigError& e) {
        throw ToolError("err: " + origin + ": " + e.what());
    }
}

// The cap on the config file: the size under "config_max_size" of the text sources, else the default.
std::uint64_t configFileCap(const ToolConfig& layers) {
    // loadToolConfig calls this on layers built without YAML, so only defines and environment can
    // set the cap. A zero or unreadable size throws.
    const std::optional<std::string> text = layers.text("config_max_size");
    if (!text) return kDefaultConfigFileCap;
    const std::optional<std::uint64_t> size = parseSizeWithUnit(*text);
    if (!size || *size == 0) throw ToolError("err: config_max_size " + *text + " is not a size");
    return *size;
}

}  // namespace

ToolConfig::ToolConfig(const std::vector<std::string>& defines, const VariableMap& environment, std::string_view yaml,
                       std::string_view yamlOrigin) {
    for (const std::string& define : defines) {
        auto match = matchDefine(define);
        if (!match) {
            throw ToolError("Define '" + define + "' does not match expected pattern '" + std::string(kDefinePattern) +
                            "'.");
        }
        // Defines accumulate per name in order: text takes the last one, while list returns them
        // all.
        m_defines[match->first].push_back(std::move(match->second));
    }
    for (const auto& [name, value] : environment) m_environment.emplace(environmentKey(name), value);

    // Empty YAML text skips parsing, leaving m_yaml as constructed.
    if (!yaml.empty()) m_yaml = convertYaml(yaml, std::string(yamlOrigin));
}

const ConfigValue* ToolConfig::yamlValue(std::string_view key) const {
    const ConfigValue* current = &m_yaml;
    // Each dotted segment must step into a map; reaching a non-map or a missing name before the
    // end gives nullptr.
    for (const std::string_view name : splitAt(key, '.')) {
        const ConfigMap* map = current->map();
        if (map == nullptr) return nullptr;
        current = findValue(*map, name);
        if (current == nullptr) return nullptr;
    }
    // An explicit YAML null counts as absent, so callers fall back as if the key were missing.
    return current->isNull() ? nullptr : current;
}

std::optional<std::string> ToolConfig::text(std::string_view key) const {
    // Defines and environment are asked before YAML, so either hides a YAML value of the same key.
    if (std::optional<std::string> value = textSourceValue(key)) return value;
    const ConfigValue* value = yamlValue(key);
    if (value == nullptr) return std::nullopt;
    return scalarText(*value, key);
}

std::optional<std::vector<std::string>> ToolConfig::list(std::string_view key) const {
    std::optional<std::vector<std::string>> items;
    auto add = [&](std::vector<std::string> more) {
        if (!items) items.emplace();
        items->insert(items->end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    if (const auto it = m_defines.find(key); it != m_defines.end()) add(it->second);
    if (const auto it = m_environment.find(key); it != m_environment.end()) add(splitConfigList(it->second));
    // A YAML list adds each item as text; any other non-null value adds one item. A nested list or
    // map item throws through scalarText.
    if (const ConfigValue* value = yamlValue(key); value != nullptr && value->isList()) {
        std::vector<std::string> texts;
        for (const ConfigValue& item : *value->list()) texts.push_back(scalarText(item, key));
        add(std::move(texts));
    } else if (value != nullptr) {
        add({scalarText(*value, key)});
    }
    // The result stays nullopt only when no source has the key; a present but empty source still
    // yields an empty list.
    return items;
}

std::optional<std::string> ToolConfig::textSourceValue(std::string_view key) const {
    // For a single value, the last define of a name wins, e.g. "excludes=**.log" then
    // "excludes=**.tmp" gives "**.tmp".
    if (const auto it = m_defines.find(key); it != m_defines.end()) return it->second.back();
    if (const auto it = m_environment.find(key); it != m_environment.end()) return it->second;
    return std::nullopt;
}

std::optional<bool> ToolConfig::boolean(std::string_view key) const {
    std::optional<std::string> value = textSourceValue(key);
    if (!value) {
        const ConfigValue* node = yamlValue(key);
        if (node == nullptr) return std::nullopt;
        value = scalarText(*node, key);
        // A YAML scalar not typed as boolean is wrapped in quotes, which marks it in the message
        // and keeps it from parsing, as the list.quoted test shows.
        if (node->boolean() == nullptr) value = "'" + *value + "'";  // a quoted or other scalar
    }
    if (const auto parsed = parseYamlBool(*value)) return parsed;
    throw ToolError("err: config " + std::string(key) + " is not a boolean: " + *value);
}

std::optional<std::int64_t> ToolConfig::integer(std::string_view key) const {
    std::optional<std::string> value = textSourceValue(key);
    if (!value) {
        const ConfigValue* node = yamlValue(key);
        if (node == nullptr) return std::nullopt;
        value = scalarText(*node, key);
        // Same as boolean: a YAML scalar not typed as an integer is quoted so it is refused, while
        // define and environment text is parsed as is.
        if (node->integer() == nullptr) value = "'" + *value + "'";
    }
    if (const auto parsed = parseYamlInt(*value)) return parsed;
    throw ToolError("err: config " + std::string(key) + " is not a whole number: " + *value);
}

// Only YAML can supply a map; defines and environment are not consulted.
std::optional<TextPairs> ToolConfig::map(std::string_view key) const {
    const ConfigValue* value = yamlValue(key);
    if (value == nullptr || !value->isMap()) return std::nullopt;
    TextPairs entries;
    entries.reserve(value->map()->size());
    // The converter has already merged keys written twice.
    for (const auto& [name, item] : *value->map())
        entries.emplace_back(name, scalarText(item, std::string(key) + "." + name));
    return entries;
}

ToolConfig loadToolConfig(const ArgResults& global, const VariableMap& environment) {
    // Inline config_txt is the default YAML; a --config file replaces it entirely.
    std::string yaml = global.value("config_txt").value_or("");
    std::string origin = "config_txt";
    if (const std::optional<std::string> file = global.value("config")) {
        const std::string path = expandHomePrefix(*file, homeDirectory(environment));
        // The cap must be known before the file is read, so it comes from a YAML-less
        // configuration of the same defines and environment. A bad define therefore throws here
        // first.
        const std::uint64_t cap = configFileCap(ToolConfig(global.values("define"), environment, "", ""));
        try {
            yaml = readConfigFile(path, cap);
        } catch (const ConfigError& e) {
            throw ToolError(std::string("err: ") + e.what());
        }
        // Later YAML errors name the file path instead of "config_txt".
        origin = "config file " + path;
    }
    return ToolConfig(global.values("define"), environment, yaml, origin);
}

}  // namespace qz
