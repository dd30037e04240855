// The configuration the quick-actions page would run, as the YAML text its "view" item shows.
#pragma once

#include "engine/config/config_record.h"

#include <QStringList>

#include <string>

namespace qv {

// A copy of `record` with the sources, and the mirror and archive targets, written with the home
// prefix, an empty os replaced by `pageOs`, and, when there are command lines, the commands set to
// them (each trimmed); then its YAML text.
std::string actionYaml(const qz::ConfigRecord& record, const QStringList& sources, const QStringList& commandLines,
                       const std::string& pageOs);

}  // namespace qv
