// Expansion of variable references (${NAME}, $NAME, %NAME%) in paths, patterns and command lines,
// with the date variables computed when the text asks for them: CURDATE (yyyyMMdd), CURDATETIME
// (yyyyMMddHHmmss), CURDIR (the working directory) and AGODATE<n><unit> / AGODATETIME<n><unit>
// (the date or date-time n units ago, "${AGODATE7days}").
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/results/date_time.h"

namespace qz {

using VariableMap = std::map<std::string, std::string>;

// Replaces each reference whose name `variables` (plus the computed date variables) holds by its
// value; other references stay as written. The clock is read once per call.
std::string expandVariables(std::string_view text, const VariableMap& variables);

// As above with `clock` as the current time.
std::string expandVariables(std::string_view text, const VariableMap& variables, DateTime clock);

}  // namespace qz
