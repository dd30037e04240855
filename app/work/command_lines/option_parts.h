// Small pieces shared by the builders of qz command lines.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// The texts joined by `separator`.
std::string joinedTexts(const std::vector<std::string>& texts, std::string_view separator);

// For each (prefix, value) pair whose value is not empty, in order: the prefix and the value as a
// bare word (bareValue).
std::string optionalOptions(std::initializer_list<std::pair<std::string_view, std::string_view>> options);

}  // namespace qv
