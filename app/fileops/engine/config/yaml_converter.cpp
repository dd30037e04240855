// Conversion of YAML nodes into configuration values under a depth, node and byte budget.
#include "engine/config/yaml_converter.h"

#include <algorithm>
#include <string>

#include "engine/config/config_error.h"
#include "engine/config/keyed_pairs.h"
#include "engine/yaml/yaml_scalar.h"

namespace qz {

namespace {

// Guards against documents that nest too deeply or whose aliases multiply (or loop back into)
// their own nodes.
constexpr int kMaxDepth = 64;
// Counts every call to value(). An alias visited again counts again, so a document past a million
// visits is refused even when its bytes fit the budget.
constexpr std::size_t kMaxNodes = 1'000'000;
// The byte budget's floor is 64 MiB.
constexpr std::size_t kMinExpansionBytes = std::size_t{64} << 20;
constexpr std::size_t kExpansionFactor = 4;

// True when the quoted scalar that starts at `pos` has its closing quote. The parser takes a quote
// left open by a truncated file as running to the end of the text; such a file is refused.
bool quoteIsClosed(std::string_view source, std::size_t pos) {
    // A position past the text, or one that is not at a quote, means there is no quoted scalar to
    // check, so nothing is refused.
    if (pos >= source.size() || (source[pos] != '"' && source[pos] != '\'')) return true;
    const char quote = source[pos];
    for (std::size_t i = pos + 1; i < source.size(); ++i) {
        // In double quotes a backslash escapes the next character, so \" does not close the text.
        if (quote == '"' && source[i] == '\\') {
            ++i;
        } else if (source[i] == quote) {
            // In single quotes a doubled quote stands for one quote character: 'it''s' closes only
            // at its last quote.
            if (quote == '\'' && i + 1 < source.size() && source[i + 1] == '\'') {
                ++i;
                continue;
            }
            return true;
        }
    }
    return false;
}

// Keeps the text as written beside the typed value.
ConfigValue withLiteral(ConfigValue value, const std::string& text) {
    value.literal = text;
    return value;
}

std::string bytesText(std::size_t bytes) {
    // Whole mebibytes are shown as MiB: 67108864 gives "64 MiB", while 67108865 gives "67108865
    // bytes".
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::size_t yamlExpansionBudget(std::size_t textSize) {
    // Example: a 10 MiB text gets max(64, 40) = 64 MiB; a 20 MiB text gets 80 MiB.
    return std::max(kMinExpansionBytes, textSize * kExpansionFactor);
}

// The budget is fixed here and the counters start at zero. A converter that is used again goes on
// spending from the same counts.
YamlConverter::YamlConverter(std::string_view source, Keys keys)
    : m_source(source), m_keys(keys), m_budget(yamlExpansionBudget(source.size())) {}

void YamlConverter::spend(std::size_t bytes) {
    // Bytes add up over every call on this converter, and the error is thrown as soon as the sum
    // passes the budget.
    m_bytes += bytes;
    if (m_bytes > m_budget) {
        throw ConfigError("the document expands past " + bytesText(m_budget) +
                          " (aliases count at their expanded size)");
    }
}

void YamlConverter::checkQuote(const YAML::Node& node) const {
    const YAML::Mark mark = node.Mark();
    // yaml-cpp gives a quoted (non-plain) scalar the tag "!". A negative position has no place in
    // the source to check. The mark is zero-based, hence the +1.
    if (node.Tag() == "!" && mark.pos >= 0 && !quoteIsClosed(m_source, static_cast<std::size_t>(mark.pos))) {
        throw ConfigError("invalid YAML: line " + std::to_string(mark.line + 1) + ", column " +
                          std::to_string(mark.column + 1) + ": the quoted text is not closed");
    }
}

ConfigValue YamlConverter::scalar(const YAML::Node& node) {
    // The quote is checked before the text is charged or typed, so an unclosed quote is reported
    // as that and not as a type error.
    checkQuote(node);
    const std::string& text = node.Scalar();
    // The text is charged on each visit, so an aliased long string costs its full length every
    // time it appears.
    spend(text.size());
    switch (scalarType(node)) {
    case YamlScalarType::null:
        return {};
    case YamlScalarType::boolean:
        if (const auto flag = parseYamlBool(text)) return withLiteral(ConfigValue(*flag), text);
        break;
    case YamlScalarType::integer:
        if (const auto integer = parseYamlInt(text)) return withLiteral(ConfigValue(*integer), text);
        // An integer-tagged text that does not read as an integer is kept as a float when it reads
        // as one.
        if (const auto floating = parseYamlFloat(text)) return withLiteral(ConfigValue(*floating), text);
        break;
    case YamlScalarType::floating:
        if (const auto floating = parseYamlFloat(text)) return withLiteral(ConfigValue(*floating), text);
        break;
    case YamlScalarType::string:
        // A string carries no separate literal, because its value already is its text.
        return text;
    }
    // Only a boolean or number that fails to parse ends here.
    throw ConfigError("line " + std::to_string(node.Mark().line + 1) + ": the value " + text +
                      " does not read as its tag's type");
}

ConfigValue YamlConverter::value(const YAML::Node& node, std::string_view where, int depth) {
    // The count goes up before the depth test, on every call. A depth above 64 is refused, so 64
    // is the deepest accepted.
    if (++m_nodes > kMaxNodes || depth > kMaxDepth) {
        throw ConfigError((where.empty() ? std::string() : std::string(where) + ": ") +
                          "the value nests or repeats too deeply");
    }
    // Each node costs the size of a ConfigValue besides its text, so a great many tiny or empty
    // nodes still use up the budget.
    spend(sizeof(ConfigValue));
    switch (node.Type()) {
    case YAML::NodeType::Scalar:
        return scalar(node);
    case YAML::NodeType::Sequence: {
        ConfigList list;
        // Items keep the sequence's `where`, so an error in an element names the list itself.
        for (const auto& item : node) list.push_back(value(item, where, depth + 1));
        return list;
    }
    case YAML::NodeType::Map:
        // The depth passes through unchanged here; map() adds one for each entry's value.
        return map(node, where, depth);
    default:
        // Null and undefined nodes both become the empty value.
        return {};
    }
}

ConfigMap YamlConverter::map(const YAML::Node& node, std::string_view where, int depth) {
    KeyedPairs<ConfigValue> result;
    for (const auto& entry : node) {
        const YAML::Node& key = entry.first;
        if (key.IsScalar()) checkQuote(key);
        // In texts mode a key typed as anything but a string is an error. In scalars mode only a
        // non-scalar key gets through this test, and it is skipped.
        if (!key.IsScalar() || (m_keys == Keys::texts && scalarType(key) != YamlScalarType::string)) {
            if (m_keys == Keys::scalars) continue;
            const std::string shown = key.IsScalar() ? key.Scalar() : std::string("(") + kindOf(key) + ")";
            throw ConfigError((where.empty() ? std::string() : std::string(where) + ": ") + "the key " + shown +
                              " is not a text");
        }
        const std::string name = key.Scalar();
        // Each key's text is charged too, once per entry visited.
        spend(name.size());
        // Paths name the first levels only, so that a runaway nesting keeps its message short.
        const std::string inner =
            depth < 3 ? (where.empty() ? name : std::string(where) + "." + name) : std::string(where);
        result.set(name, value(entry.second, inner, depth + 1));
    }
    return std::move(result).take();
}

const char* YamlConverter::kindOf(const YAML::Node& node) {
    switch (node.Type()) {
    case YAML::NodeType::Sequence:
        return "a list";
    case YAML::NodeType::Map:
        return "a map";
    case YAML::NodeType::Scalar:
        return "a scalar";
    default:
        return "nothing";
    }
}

}  // namespace qz
