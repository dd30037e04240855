// Loading YAML text under a budget of nodes that is checked before any node is built. yaml-cpp
// builds a node of several hundred bytes for every key, item and value, so a file of a few
// megabytes of one-letter items would otherwise take gigabytes and minutes before any check on the
// built nodes could refuse it. A first pass over the parser's events counts the nodes (keeping no
// more than the parser's own few tokens); only a document within the budget is then built. The
// same budget bounds the items a text list splits into.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// The most nodes (keys, items and values) a document may hold, and the most items a text list may
// split into: 262,144, a few hundred MiB of built nodes at most.
inline constexpr std::size_t kMaxYamlNodes = std::size_t{1} << 18;

// The first document of `text`, built only when it holds at most kMaxYamlNodes nodes. Throws
// ConfigError past the budget, YAML::Exception for text that is not YAML.
YAML::Node loadBoundedYaml(std::string_view text);

// The parts of a text list between its commas (not trimmed: "a, b" gives "a" and " b"). Throws
// ConfigError when there would be more than kMaxYamlNodes of them.
std::vector<std::string> splitConfigList(std::string_view text);

}  // namespace qz
