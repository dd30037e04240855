// The environment and the variables of a record's run.
#include "engine/desktop/run_environment.h"

namespace qz {

EnvironmentMap runEnvironment(const EnvironmentMap& environment, const ConfigRecord& config) {
    EnvironmentMap run = environment;
    for (const auto& [name, value] : config.define) {
        if (name == "HOME" && !value.empty()) run.insert_or_assign(name, value);
    }
    return run;
}

VariableMap runVariables(const EnvironmentMap& environment, const ConfigRecord& config) {
    VariableMap variables(environment.begin(), environment.end());
    for (const auto& [name, value] : config.define) variables.insert_or_assign(name, value);
    return variables;
}

}  // namespace qz
