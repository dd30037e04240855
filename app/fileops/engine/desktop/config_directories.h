// The directories a configuration record names (the mirror, archive and unarchive targets and the
// job log path): checked, and created when missing, before a desktop run or a job starts; or only
// checked, for a job file that is not registered yet.
#pragma once

#include <string>

#include "engine/config/config_record.h"
#include "engine/platform/environment.h"

namespace qz {

// Expands each of the four directories with the record's defines only (not the environment) and
// a leading "~" (the home directory of `environment`, or the record's own define HOME), then
// creates the missing ones with their parents. Returns the problems joined by ";"
// ("mirror.target: undef.var, ${OUT}/mirror", "job.logpath: not exist, create failure."), "" when
// all four exist. Throws std::filesystem::filesystem_error "Exists failed" when the
// existence of a directory cannot be told (other than by its absence).
std::string checkConfigDirectories(const ConfigRecord& config, const VariableMap& environment);

// The problems checkConfigDirectories would report, found without creating anything: a missing
// directory counts as one that can be made when the nearest part of its path that exists is a
// directory (whether it may be written to shows only when it is made). Throws like
// checkConfigDirectories.
std::string configDirectoryProblems(const ConfigRecord& config, const VariableMap& environment);

}  // namespace qz
