// The one conversion of parsed YAML nodes into configuration values, shared by every reader of
// configuration text. It types scalars, refuses quotes left open, and keeps a budget: a depth, a
// node count and a byte count, so that a document whose aliases repeat its nodes cannot expand
// past a fixed multiple of its own size.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <string_view>

#include "engine/config/config_value.h"

namespace qz {

// The bytes a document of `textSize` bytes may expand to: 64 MiB, or four times its size when
// that is more.
std::size_t yamlExpansionBudget(std::size_t textSize);

class YamlConverter {
public:
    enum class Keys {
        texts,    // every mapping key must be a text scalar
        scalars,  // any scalar key is taken by its text; other keys are left out
    };

    // `source` is the parsed text (for the open-quote check); the budget is yamlExpansionBudget
    // of its size.
    explicit YamlConverter(std::string_view source, Keys keys = Keys::texts);

    // The value of `node`; `where` names it in errors. Throws ConfigError.
    ConfigValue value(const YAML::Node& node, std::string_view where, int depth);
    // A mapping node's entries, in document order; a key written twice keeps its first place
    // and its last value.
    ConfigMap map(const YAML::Node& node, std::string_view where, int depth);
    // Throws ConfigError when `node` is a quoted scalar whose closing quote is missing.
    void checkQuote(const YAML::Node& node) const;

    // "a list", "a map", "a scalar" or "nothing".
    static const char* kindOf(const YAML::Node& node);

private:
    ConfigValue scalar(const YAML::Node& node);
    void spend(std::size_t bytes);

    std::string_view m_source;
    Keys m_keys;
    std::size_t m_nodes = 0;
    std::size_t m_bytes = 0;
    std::size_t m_budget;
};

}  // namespace qz
