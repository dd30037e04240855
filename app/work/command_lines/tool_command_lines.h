// The qz command lines that do what a quick action does, one per source path, as the quick-actions
// page shows them and its batch runs them.
#pragma once

#include <string>
#include <vector>

#include "engine/config/config_record.h"
#include "engine/results/enums.h"

namespace qv {

// One line per source, in the order of the sources: the action with the record's pattern,
// excludes, source, fields and bounds, the action's own options (search expression, target, archive
// type and password), the defines whose names occur in the source or the target, and " -v".
std::vector<std::string> buildToolCommandLines(qz::PathAction action, const std::vector<std::string>& sources,
                                               const qz::ConfigRecord& record);

}  // namespace qv
