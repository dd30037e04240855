// The configuration the quick-actions page would run, as the YAML text its "view" item shows.
#pragma once

#include "engine/config/config_record.h"

#include <QStringList>

#include <string>
#include <string_view>

namespace qv {

// A copy of `record` with the sources, and the mirror and archive targets, written with the home
// prefix where they lie under `home` (an empty `home` leaves them as they stand), an empty os
// replaced by `pageOs`, and, when there are command lines, the commands set to them (each trimmed);
// then its YAML text.
std::string actionYaml(const qz::ConfigRecord& record, const QStringList& sources, const QStringList& commandLines,
                       const std::string& pageOs, std::string_view home);

}  // namespace qv
