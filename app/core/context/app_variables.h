// The variables the application expands in paths and commands: the environment the application
// was started with, with the values the user's configuration sets (HOME) put over it for the rest
// of the run.
#pragma once

#include "engine/platform/environment.h"

#include <string>

namespace qv {

class AppVariables {
public:
    explicit AppVariables(qz::VariableMap values);

    const qz::VariableMap& values() const { return m_values; }
    // The environment the application was started with, without the user's values.
    const qz::VariableMap& startEnvironment() const { return m_start; }
    // Replaces or adds `name`.
    void set(const std::string& name, std::string value);

private:
    qz::VariableMap m_start;
    qz::VariableMap m_values;
};

}  // namespace qv
