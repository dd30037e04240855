// The YAML form of the configuration record: reading a document into a typed map, and writing the
// record's map as block-style YAML whose texts read back as texts.
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/config/config_record.h"
#include "engine/yaml/yaml_scalar.h"

namespace qz {

namespace {

// Guards against documents that nest too deeply or whose aliases multiply (or loop back into)
// their own nodes.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxNodes = 1'000'000;

// True when the quoted scalar that starts at `pos` has its closing quote. The parser takes a quote
// left open by a truncated file as running to the end of the text; such a file is refused.
bool quoteIsClosed(std::string_view source, std::size_t pos) {
    if (pos >= source.size() || (source[pos] != '"' && source[pos] != '\'')) return true;
    const char quote = source[pos];
    for (std::size_t i = pos + 1; i < source.size(); ++i) {
        if (quote == '"' && source[i] == '\\') {
            ++i;
        } else if (source[i] == quote) {
            if (quote == '\'' && i + 1 < source.size() && source[i + 1] == '\'') {
                ++i;
                continue;
            }
            return true;
        }
    }
    return false;
}

struct Converter {
    std::string_view source;
    std::size_t nodes = 0;

    void checkQuote(const YAML::Node& node) const {
        const YAML::Mark mark = node.Mark();
        if (node.Tag() == "!" && mark.pos >= 0 && !quoteIsClosed(source, static_cast<std::size_t>(mark.pos))) {
            throw ConfigError("invalid YAML: line " + std::to_string(mark.line + 1) + ", column " +
                              std::to_string(mark.column + 1) + ": the quoted text is not closed");
        }
    }

    ConfigValue scalar(const YAML::Node& node) {
        checkQuote(node);
        const std::string& text = node.Scalar();
        switch (scalarType(node)) {
            case YamlScalarType::null: return {};
            case YamlScalarType::boolean:
                if (const auto flag = parseYamlBool(text)) return *flag;
                break;
            case YamlScalarType::integer:
                if (const auto integer = parseYamlInt(text)) return withLiteral(ConfigValue(*integer), text);
                if (const auto floating = parseYamlFloat(text)) return withLiteral(ConfigValue(*floating), text);
                break;
            case YamlScalarType::floating:
                if (const auto floating = parseYamlFloat(text)) return withLiteral(ConfigValue(*floating), text);
                break;
            case YamlScalarType::string: return text;
        }
        throw ConfigError("line " + std::to_string(node.Mark().line + 1) + ": the value " + text +
                          " does not read as its tag's type");
    }

    static ConfigValue withLiteral(ConfigValue value, const std::string& text) {
        value.literal = text;
        return value;
    }

    ConfigValue value(const YAML::Node& node, std::string_view where, int depth) {
        if (++nodes > kMaxNodes || depth > kMaxDepth) {
            throw ConfigError(std::string(where) + ": the value nests or repeats too deeply");
        }
        switch (node.Type()) {
            case YAML::NodeType::Scalar: return scalar(node);
            case YAML::NodeType::Sequence: {
                ConfigList list;
                for (const auto& item : node) list.push_back(value(item, where, depth + 1));
                return list;
            }
            case YAML::NodeType::Map: return map(node, where, depth);
            default: return {};
        }
    }

    // A mapping whose keys must all be texts.
    ConfigMap map(const YAML::Node& node, std::string_view where, int depth) {
        ConfigMap result;
        for (const auto& entry : node) {
            const YAML::Node& key = entry.first;
            if (key.IsScalar()) checkQuote(key);
            if (!key.IsScalar() || scalarType(key) != YamlScalarType::string) {
                const std::string shown = key.IsScalar() ? key.Scalar() : std::string("(") + kindOf(key) + ")";
                throw ConfigError(std::string(where) + ": the key " + shown + " is not a text");
            }
            const std::string name = key.Scalar();
            // Paths name the first levels only, so that a runaway nesting keeps its message short.
            const std::string inner = depth < 3 ? std::string(where) + "." + name : std::string(where);
            setValue(result, name, value(entry.second, inner, depth + 1));
        }
        return result;
    }

    static const char* kindOf(const YAML::Node& node) {
        switch (node.Type()) {
            case YAML::NodeType::Sequence: return "a list";
            case YAML::NodeType::Map: return "a map";
            case YAML::NodeType::Scalar: return "a scalar";
            default: return "nothing";
        }
    }
};

// The top-level entries whose keys are texts, first occurrence of each key.
ConfigMap topLevel(const YAML::Node& document) {
    ConfigMap entries;
    for (const auto& entry : document) {
        const YAML::Node& key = entry.first;
        if (!key.IsScalar() || scalarType(key) != YamlScalarType::string) continue;
        if (findValue(entries, key.Scalar()) != nullptr) continue;
        entries.emplace_back(key.Scalar(), ConfigValue());
    }
    return entries;
}

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

ConfigMap readDocument(const YAML::Node& document, std::string_view source) {
    // Keys present at the top level; the value nodes are looked up by name below.
    const ConfigMap present = topLevel(document);
    auto has = [&](std::string_view key) { return findValue(present, key) != nullptr; };
    auto node = [&](std::string_view key) { return document[std::string(key)]; };

    // The alias keys: the field's own name wins when both are written.
    auto keyFor = [&](std::string_view field) -> std::string {
        for (const auto& [name, alias] : configKeyAliases) {
            if (name == field && !has(field) && has(alias)) return std::string(alias);
        }
        return std::string(field);
    };

    Converter converter{source};
    ConfigMap input;
    for (const std::string_view field :
         {"os", "ver", "name", "description", "authors", "pattern", "errexit", "sizeGe", "sizeLe", "timeGe",
          "timeLe"}) {
        const std::string key = keyFor(field);
        if (has(key)) input.emplace_back(std::string(field), converter.value(node(key), key, 1));
    }
    for (const std::string_view key : {"excludes", "fields", "commands", "scripts"}) {
        if (!has(key)) continue;
        const YAML::Node value = node(key);
        if (value.IsScalar() && scalarType(value) == YamlScalarType::string) {
            converter.checkQuote(value);
            ConfigList parts;
            for (auto& part : splitAtCommas(value.Scalar())) parts.emplace_back(std::move(part));
            input.emplace_back(std::string(key), std::move(parts));
        } else if (value.IsSequence()) {
            ConfigList items;
            std::size_t index = 0;
            for (const auto& item : value) {
                ConfigValue converted = converter.value(item, key, 2);
                if (!converted.isText()) {
                    throw ConfigError(std::string(key) + ": item " + std::to_string(index + 1) +
                                      " is not a text (" + std::string(kindName(converted)) + ")");
                }
                items.push_back(std::move(converted));
                ++index;
            }
            input.emplace_back(std::string(key), std::move(items));
        }
    }
    for (const std::string_view key : {"define", "mirror", "archive", "unarchive", "job", "search"}) {
        if (!has(key)) continue;
        const YAML::Node value = node(key);
        if (value.IsMap()) input.emplace_back(std::string(key), converter.map(value, key, 1));
    }
    return input;
}

void emitValue(YAML::Emitter& out, const ConfigValue& value);

void emitText(YAML::Emitter& out, const std::string& text) {
    if (needsQuotes(text)) out << YAML::DoubleQuoted;
    out << text;
}

void emitValue(YAML::Emitter& out, const ConfigValue& value) {
    if (const auto* text = value.text()) {
        emitText(out, *text);
    } else if (const auto* flag = value.boolean()) {
        out << *flag;
    } else if (const auto* integer = value.integer()) {
        out << *integer;
    } else if (const auto* floating = std::get_if<double>(&value.value)) {
        out << *floating;
    } else if (const auto* list = value.list()) {
        out << YAML::BeginSeq;
        for (const auto& item : *list) emitValue(out, item);
        out << YAML::EndSeq;
    } else if (const auto* map = value.map()) {
        out << YAML::BeginMap;
        for (const auto& [key, item] : *map) {
            out << YAML::Key;
            emitText(out, key);
            out << YAML::Value;
            emitValue(out, item);
        }
        out << YAML::EndMap;
    } else {
        out << YAML::Null;
    }
}

}  // namespace

ConfigRecord ConfigRecord::fromYaml(std::string_view text, std::string_view sourceAddress) {
    const std::string label = sourceAddress.empty() ? std::string() : std::string(sourceAddress) + ": ";
    try {
        YAML::Node document;
        try {
            document = YAML::Load(std::string(text));
        } catch (const YAML::Exception& error) {
            std::string where;
            if (!error.mark.is_null()) {
                where = "line " + std::to_string(error.mark.line + 1) + ", column " +
                        std::to_string(error.mark.column + 1) + ": ";
            }
            throw ConfigError("invalid YAML: " + where + error.msg);
        }
        if (!document.IsMap()) {
            throw ConfigError("the document is not a mapping (it is " + std::string(Converter::kindOf(document)) +
                              ")");
        }
        return fromMap(readDocument(document, text));
    } catch (const ConfigError& error) {
        throw ConfigError(label + error.what());
    }
}

std::string ConfigRecord::toYaml() {
    ConfigMap map = toMap();
    for (const auto& [field, alias] : configKeyAliases) {
        // A named copy: clang before 16 cannot capture a structured binding.
        const std::string_view fieldName = field;
        const auto at = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == fieldName; });
        if (at == map.end()) continue;
        ConfigValue value = std::move(at->second);
        map.erase(at);
        map.emplace_back(std::string(alias), std::move(value));
    }
    YAML::Emitter out;
    out.SetIndent(2);
    emitValue(out, ConfigValue(std::move(map)));
    std::string text = out.c_str();
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

}  // namespace qz
