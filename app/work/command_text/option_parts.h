// Small pieces shared by the builders of qz command lines.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/config/config_record.h"

namespace qv {

// The texts joined by `separator`.
std::string joinedTexts(const std::vector<std::string>& texts, std::string_view separator);

// For each (prefix, value) pair whose value is not empty, in order: the prefix and the value as a
// bare word (bareValue).
std::string optionalOptions(std::initializer_list<std::pair<std::string_view, std::string_view>> options);

// The filter a record's runs use, as the qz options that give it: the pattern, then the excludes,
// the size and the time bounds that are set.
std::string filterOptions(const qz::ConfigRecord& record);

}  // namespace qv
