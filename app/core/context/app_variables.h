// The variables the application expands in paths and commands: the environment the application
// was started with, with the values the user's configuration sets (HOME) put over it for the rest
// of the run.
#pragma once

#include "engine/platform/environment.h"

#include <string>

namespace qv {

class AppVariables {
public:
    explicit AppVariables(qz::EnvironmentMap values);

    const qz::EnvironmentMap& values() const { return m_values; }
    // The environment the application was started with, without the user's values.
    const qz::EnvironmentMap& startEnvironment() const { return m_start; }
    // Replaces or adds `name`.
    void set(const std::string& name, std::string value);

private:
    qz::EnvironmentMap m_start;
    qz::EnvironmentMap m_values;
};

}  // namespace qv
