// The layered configuration: defines, environment and YAML, and its loading from a command line.
#include "cli/runner/tool_config.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/args/arg_results.h"
#include "engine/platform/home_path.h"
#include "engine/results/tool_error.h"
#include "engine/yaml/yaml_scalar.h"

namespace qz {
namespace {

constexpr std::string_view kDefinePattern = "([a-z_.]+)=(.+)";

bool isDefineNameChar(char c) { return (c >= 'a' && c <= 'z') || c == '_' || c == '.'; }

// The whole-text match of kDefinePattern: (name, value), or none.
std::optional<std::pair<std::string, std::string>> matchDefine(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isDefineNameChar(text[i])) ++i;
    if (i == 0 || i >= text.size() || text[i] != '=') return std::nullopt;
    const std::string_view value = text.substr(i + 1);
    // "." matches any character but a line break, and the value needs at least one.
    if (value.empty() || value.find_first_of("\n\r") != std::string_view::npos) return std::nullopt;
    return std::pair{std::string(text.substr(0, i)), std::string(value)};
}

std::string environmentKey(std::string_view name) {
    std::string key;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '_' && i + 1 < name.size() && name[i + 1] == '_') {
            key += '.';
            ++i;
        } else {
            key += static_cast<char>(name[i] >= 'A' && name[i] <= 'Z' ? name[i] - 'A' + 'a' : name[i]);
        }
    }
    return key;
}

std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        items.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return items;
        start = comma + 1;
    }
}

std::string scalarText(const YAML::Node& node, std::string_view key) {
    if (!node.IsScalar()) throw ToolError("err: config " + std::string(key) + " is not a text");
    return node.Scalar();
}

std::string readConfigFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw ToolError("err: config file " + path + " is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError("err: config file " + path + " cannot be read: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ToolError("err: config file " + path + " cannot be read");
    return text.str();
}

}  // namespace

void setEntry(OrderedTextMap& map, std::string key, std::string value) {
    for (auto& [k, v] : map) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    map.emplace_back(std::move(key), std::move(value));
}

ToolConfig::ToolConfig(const std::vector<std::string>& defines, const EnvironmentMap& environment,
                       std::string_view yaml, std::string_view yamlOrigin) {
    for (const std::string& define : defines) {
        auto match = matchDefine(define);
        if (!match) {
            throw ToolError("Define '" + define + "' does not match expected pattern '" + std::string(kDefinePattern) + "'.");
        }
        m_defines[match->first].push_back(std::move(match->second));
    }
    for (const auto& [name, value] : environment) m_environment.emplace(environmentKey(name), value);

    const std::string origin(yamlOrigin);
    try {
        m_yaml = YAML::Load(std::string(yaml));
    } catch (const YAML::Exception& e) {
        throw ToolError("err: " + origin + " is not valid YAML: " + e.msg + " (line " + std::to_string(e.mark.line + 1) +
                        ", column " + std::to_string(e.mark.column + 1) + ")");
    }
    if (!m_yaml.IsNull() && !m_yaml.IsMap()) throw ToolError("err: " + origin + " is not a YAML mapping");
}

YAML::Node ToolConfig::yamlNode(std::string_view key) const {
    YAML::Node current;
    current.reset(m_yaml);  // reset() rebinds; assignment would write into the document
    std::size_t start = 0;
    while (true) {
        if (!current.IsMap()) return YAML::Node(YAML::NodeType::Undefined);
        const std::size_t dot = key.find('.', start);
        const std::string part(key.substr(start, dot == std::string_view::npos ? dot : dot - start));
        const YAML::Node& parent = current;
        const YAML::Node child = parent[part];
        // A missing key gives an invalid node that throws on most calls: hand back a valid undefined one.
        if (!child.IsDefined()) return YAML::Node(YAML::NodeType::Undefined);
        current.reset(child);
        if (dot == std::string_view::npos) return current;
        start = dot + 1;
    }
}

std::optional<std::string> ToolConfig::text(std::string_view key) const {
    if (std::optional<std::string> value = textSourceValue(key)) return value;
    const YAML::Node node = yamlNode(key);
    if (!node.IsDefined() || node.IsNull()) return std::nullopt;
    return scalarText(node, key);
}

std::optional<std::vector<std::string>> ToolConfig::list(std::string_view key) const {
    std::optional<std::vector<std::string>> items;
    auto add = [&](std::vector<std::string> more) {
        if (!items) items.emplace();
        items->insert(items->end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    if (const auto it = m_defines.find(key); it != m_defines.end()) add(it->second);
    if (const auto it = m_environment.find(key); it != m_environment.end()) add(splitAtCommas(it->second));
    const YAML::Node node = yamlNode(key);
    if (node.IsSequence()) {
        std::vector<std::string> texts;
        for (const YAML::Node& item : node) texts.push_back(item.IsNull() ? std::string() : scalarText(item, key));
        add(std::move(texts));
    } else if (node.IsDefined() && !node.IsNull()) {
        add({scalarText(node, key)});
    }
    return items;
}

std::optional<std::string> ToolConfig::textSourceValue(std::string_view key) const {
    if (const auto it = m_defines.find(key); it != m_defines.end()) return it->second.back();
    if (const auto it = m_environment.find(key); it != m_environment.end()) return it->second;
    return std::nullopt;
}

std::optional<bool> ToolConfig::boolean(std::string_view key) const {
    std::optional<std::string> value = textSourceValue(key);
    if (!value) {
        const YAML::Node node = yamlNode(key);
        if (!node.IsDefined() || node.IsNull()) return std::nullopt;
        value = scalarText(node, key);
        if (scalarType(node) != YamlScalarType::boolean) value = "'" + *value + "'";  // a quoted or other scalar
    }
    if (const auto parsed = parseYamlBool(*value)) return parsed;
    throw ToolError("err: config " + std::string(key) + " is not a boolean: " + *value);
}

std::optional<std::int64_t> ToolConfig::integer(std::string_view key) const {
    std::optional<std::string> value = textSourceValue(key);
    if (!value) {
        const YAML::Node node = yamlNode(key);
        if (!node.IsDefined() || node.IsNull()) return std::nullopt;
        value = scalarText(node, key);
        if (scalarType(node) != YamlScalarType::integer) value = "'" + *value + "'";
    }
    if (const auto parsed = parseYamlInt(*value)) return parsed;
    throw ToolError("err: config " + std::string(key) + " is not a whole number: " + *value);
}

std::optional<OrderedTextMap> ToolConfig::map(std::string_view key) const {
    const YAML::Node node = yamlNode(key);
    if (!node.IsMap()) return std::nullopt;
    OrderedTextMap entries;
    for (const auto& entry : node) {
        const std::string name = scalarText(entry.first, key);
        setEntry(entries, name, entry.second.IsNull() ? std::string() : scalarText(entry.second, std::string(key) + "." + name));
    }
    return entries;
}

ToolConfig loadToolConfig(const ArgResults& global, const EnvironmentMap& environment) {
    std::string yaml = global.value("config_txt").value_or("");
    std::string origin = "config_txt";
    if (const std::optional<std::string> file = global.value("config")) {
        const std::string path = expandHomePrefix(*file, homeDirectory(environment));
        yaml = readConfigFile(path);
        origin = "config file " + path;
    }
    return ToolConfig(global.values("define"), environment, yaml, origin);
}

}  // namespace qz
