// The YAML form of the configuration record: reading a document into a typed map, and writing the
// record's map as block-style YAML whose texts read back as texts.
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_set>

#include "engine/config/bounded_yaml.h"
#include "engine/config/config_record.h"
#include "engine/config/yaml_converter.h"
#include "engine/yaml/yaml_scalar.h"

namespace qz {

namespace {

// The top-level keys that are texts.
std::unordered_set<std::string> topLevel(const YAML::Node& document) {
    // Only keys that are text scalars go into the set, so a numeric or complex key never answers a
    // `has` lookup and its value is never read.
    std::unordered_set<std::string> keys;
    for (const auto& entry : document) {
        const YAML::Node& key = entry.first;
        if (key.IsScalar() && scalarType(key) == YamlScalarType::string) keys.insert(key.Scalar());
    }
    return keys;
}

// The result follows a fixed order rather than the document's: plain fields, then the list fields,
// then the section maps. A key named in none of these lists, such as sources or version, is not
// read at all.
ConfigMap readDocument(const YAML::Node& document, std::string_view source) {
    // Keys present at the top level; the value nodes are looked up by name below.
    const std::unordered_set<std::string> present = topLevel(document);
    // The set holds std::string keys, so each lookup builds one from the view.
    auto has = [&](std::string_view key) { return present.contains(std::string(key)); };
    auto node = [&](std::string_view key) { return document[std::string(key)]; };

    // The alias keys: the field's own name wins when both are written.
    auto keyFor = [&](std::string_view field) -> std::string {
        for (const auto& [name, alias] : configKeyAliases) {
            if (name == field && !has(field) && has(alias)) return std::string(alias);
        }
        return std::string(field);
    };

    YamlConverter converter(source);
    ConfigMap input;
    for (const std::string_view field : {"os", "ver", "name", "description", "authors", "pattern", "errexit", "sizeGe",
                                         "sizeLe", "timeGe", "timeLe"}) {
        const std::string key = keyFor(field);
        // The entry is stored under the field name even when the alias was read, so fromMap only
        // ever sees field names. Absent fields are left out, so fromMap applies their defaults.
        if (has(key)) input.emplace_back(std::string(field), converter.value(node(key), key, 1));
    }
    for (const std::string_view key : {"excludes", "fields", "commands", "scripts"}) {
        if (!has(key)) continue;
        const YAML::Node value = node(key);
        // A text is checked with checkQuote and then split by splitConfigList. As the tests show,
        // ".git,build" gives two items and ".git, build" keeps the space in " build".
        if (value.IsScalar() && scalarType(value) == YamlScalarType::string) {
            converter.checkQuote(value);
            ConfigList parts;
            for (auto& part : splitConfigList(value.Scalar())) parts.emplace_back(std::move(part));
            input.emplace_back(std::string(key), std::move(parts));
        } else if (value.IsSequence()) {
            ConfigList items;
            std::size_t index = 0;
            for (const auto& item : value) {
                ConfigValue converted = converter.value(item, key, 2);
                if (!converted.isText()) {
                    throw ConfigError(std::string(key) + ": item " + std::to_string(index + 1) + " is not a text (" +
                                      std::string(kindName(converted)) + ")");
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
        // A section written as anything other than a mapping is dropped silently.
        if (value.IsMap()) input.emplace_back(std::string(key), converter.map(value, key, 1));
    }
    return input;
}

void emitValue(YAML::Emitter& out, const ConfigValue& value);

// Texts that needsQuotes flags are double-quoted, so that "true", "null" or "~" read back as texts
// and not as a bool or null.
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

// The inner catch turns a yaml-cpp exception into a ConfigError. The outer catch prefixes every
// ConfigError, including those from readDocument and fromMap, with "address: ". An empty address
// gives no prefix.
ConfigRecord ConfigRecord::fromYaml(std::string_view text, std::string_view sourceAddress) {
    const std::string label = sourceAddress.empty() ? std::string() : std::string(sourceAddress) + ": ";
    try {
        YAML::Node document;
        try {
            document = loadBoundedYaml(text);
        } catch (const YAML::Exception& error) {
            std::string where;
            // Marks count from zero, hence the +1 on line and column.
            if (!error.mark.is_null()) {
                where = "line " + std::to_string(error.mark.line + 1) + ", column " +
                        std::to_string(error.mark.column + 1) + ": ";
            }
            throw ConfigError("invalid YAML: " + where + error.msg);
        }
        if (!document.IsMap()) {
            throw ConfigError("the document is not a mapping (it is " + std::string(YamlConverter::kindOf(document)) +
                              ")");
        }
        return fromMap(readDocument(document, text));
    } catch (const ConfigError& error) {
        throw ConfigError(label + error.what());
    }
}

// toMap fills os, ver and version, so this method cannot be const. Each aliased field present in
// the map is removed and appended under its alias, so aliases come last, in configKeyAliases
// order. A field that toMap dropped is not added back.
std::string ConfigRecord::toYaml() {
    ConfigMap map = toMap();
    for (const auto& [field, alias] : configKeyAliases) {
        // A named copy: clang before 16 cannot capture a structured binding.
        const std::string_view fieldName = field;
        const auto at =
            std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == fieldName; });
        if (at == map.end()) continue;
        ConfigValue value = std::move(at->second);
        map.erase(at);
        map.emplace_back(std::string(alias), std::move(value));
    }
    YAML::Emitter out;
    out.SetIndent(2);
    emitValue(out, ConfigValue(std::move(map)));
    std::string text = out.c_str();
    // Guarantees one final newline, whether or not the emitter wrote one.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

}  // namespace qz
