// The environment a run of a configuration record sees: the application's, with the home directory
// the record itself names.
#pragma once

#include "engine/config/config_record.h"
#include "engine/platform/environment.h"

namespace qz {

// `environment` with the record's define HOME, when it is not empty, in place of HOME.
EnvironmentMap runEnvironment(const EnvironmentMap& environment, const ConfigRecord& config);

}  // namespace qz
