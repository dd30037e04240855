// The environment and the variables a run of a configuration record sees: the application's, with
// the home directory the record itself names, and with the record's defines.
#pragma once

#include "engine/config/config_record.h"
#include "engine/platform/environment.h"
#include "engine/vars/expand_variables.h"

namespace qz {

// `environment` with the record's define HOME, when it is not empty, in place of HOME.
VariableMap runEnvironment(const VariableMap& environment, const ConfigRecord& config);

// `environment` with the record's define laid over it: a define wins over a variable of the same
// name.
VariableMap runVariables(const VariableMap& environment, const ConfigRecord& config);

}  // namespace qz
