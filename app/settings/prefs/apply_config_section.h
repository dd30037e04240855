// How the Prefs page takes one section of a tab's changed copy into the record it edits.
#pragma once

#include "engine/config/config_record.h"

#include <QString>

namespace qv {

// "job", "archive", "unarchive", "mirror", "define", "fields" and "search" take that field of
// `changed`; "filter" takes pattern, excludes and the size and time bounds; "collect" the sources,
// commands and scripts; "metadata" the name, description, version and authors. Any other name
// changes nothing. Returns whether the name was known.
bool applyConfigSection(qz::ConfigRecord& record, const QString& section, const qz::ConfigRecord& changed);

}  // namespace qv
