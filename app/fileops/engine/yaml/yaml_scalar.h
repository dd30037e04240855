// Types of YAML scalars. yaml-cpp hands every scalar over as text; this module types plain scalars
// by the YAML 1.2 core schema (null, booleans, integers, floats, else strings) and tells writers
// which texts must be quoted so that they read back as strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace YAML {
class Node;
}

namespace qz {

enum class YamlScalarType { null, boolean, integer, floating, string };

// The core-schema type of a plain (unquoted, untagged) scalar text.
YamlScalarType resolvePlainScalar(std::string_view text);

// The type of a scalar node: quoted scalars and scalars tagged !!str are strings, other explicit
// core tags give their type, plain scalars are resolved by resolvePlainScalar. A node that is not
// a scalar (map, sequence, undefined) gives null.
YamlScalarType scalarType(const YAML::Node& node);

// Core-schema readings of a plain scalar text; none when the text is not of that type.
std::optional<bool> parseYamlBool(std::string_view text);
std::optional<std::int64_t> parseYamlInt(std::string_view text);
std::optional<double> parseYamlFloat(std::string_view text);

// True when `text` cannot be written as a plain scalar and read back as the same string: it would
// resolve to another type ("true", "12", "null", ""), or its characters are not allowed in a plain
// scalar (leading indicators, ": ", " #", surrounding blanks, line breaks).
bool needsQuotes(std::string_view text);

}  // namespace qz
