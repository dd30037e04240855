// The system information as the user copies it: a JSON object whose members keep the order of the
// device and package information, indented by one blank per level.
#pragma once

#include "platform/device_info/info_map.h"

#include <QString>
#include <QVariant>

namespace qv {

struct AppConfig;

// {"os", "udid", "pkginfo", "devinfo"} of `config`, members in this order and each map in its own
// order; dates as ISO-8601 local date and time with milliseconds.
QString systemInfoJson(const AppConfig& config);

// One value as JSON text at `depth` (the indent of the lines it opens): texts quoted, numbers,
// booleans, null, dates as quoted ISO-8601 local text, lists and maps over several lines.
QString jsonText(const QVariant& value, int depth = 0);

// A value as the page shows it: texts as they are, dates as local date and time with milliseconds.
QString infoValueText(const QVariant& value);

}  // namespace qv
