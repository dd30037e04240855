// What the desktop runner derives from a configuration record for one source: the size and time
// bounds of the walk, the target directory of a section and the archive file of the archive
// section.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archive/archive_names.h"
#include "engine/config/config_record.h"
#include "engine/results/date_time.h"
#include "engine/vars/expand_variables.h"

namespace qz {

// [] without bounds, [0, le] with sizeLe only, [ge] with sizeGe only, [ge, 0, le] with both; a
// bound that does not read as a size is left out.
std::vector<std::uint64_t> configSizeBounds(const ConfigRecord& config);

// As configSizeBounds for timeGe and timeLe read as ISO 8601 date-times, with 1970-01-01 00:00
// local time as the lower end.
std::vector<DateTime> configTimeBounds(const ConfigRecord& config);

// The section's target joined with the last `tail` parts of the source, its variables expanded
// and a leading "~" read as `home`.
std::string sectionTargetDirectory(std::string_view source, std::string_view target, int tail,
                                   const VariableMap& variables, std::string_view home);

// The archive file of the archive section for the source (named by archiveTargetFor from the
// target joined with the source's tail, then expanded as above) and its type (the section's, else
// tgz).
ArchiveTarget sectionArchiveFile(std::string_view source, const ArchiveSection& section, const VariableMap& variables,
                                 std::string_view home);

}  // namespace qz
