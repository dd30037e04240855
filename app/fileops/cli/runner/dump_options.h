// The verbose dump of a run's resolved options, as detail lines.
#pragma once

#include <string_view>

#include "engine/loggers/tool_logger.h"

namespace qz {

class ToolRunner;

// Writes "i, pattern:<p>, excludes:<list>", "i, time_type:<t>" (when fields hold time),
// "i, define:<map>" (when not empty), "i, sizes:<list>, <sizes formatted>" and "i, times:<list>"
// (when not empty), and "i, source:<source>", each with detailLine.
void dumpOptions(ToolLogger& logger, const ToolRunner& runner, std::string_view source);

}  // namespace qz
