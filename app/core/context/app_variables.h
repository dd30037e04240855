// The variables the application expands in paths and commands: the process environment, with the
// values the user's configuration sets (HOME) put over it for the rest of the run.
#pragma once

#include "engine/platform/environment.h"

#include <string>

namespace qv {

class AppVariables {
public:
    AppVariables();
    explicit AppVariables(qz::EnvironmentMap values);

    const qz::EnvironmentMap& values() const { return m_values; }
    // Replaces or adds `name`.
    void set(const std::string& name, std::string value);

private:
    qz::EnvironmentMap m_values;
};

}  // namespace qv
