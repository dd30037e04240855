// The environment and the variables of a record's run.
#include "engine/desktop/run_environment.h"

namespace qz {

VariableMap runEnvironment(const VariableMap& environment, const ConfigRecord& config) {
    VariableMap run = environment;
    for (const auto& [name, value] : config.define) {
        // An empty define HOME leaves the environment's HOME in place. No other define is applied
        // here.
        if (name == "HOME" && !value.empty()) run.insert_or_assign(name, value);
    }
    return run;
}

VariableMap runVariables(const VariableMap& environment, const ConfigRecord& config) {
    // The variables start as the whole environment. insert_or_assign then lets each define replace
    // a variable of the same name.
    VariableMap variables(environment.begin(), environment.end());
    for (const auto& [name, value] : config.define) variables.insert_or_assign(name, value);
    return variables;
}

}  // namespace qz
