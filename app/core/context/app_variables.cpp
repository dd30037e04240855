/*
 * Keeps an unchanging copy of the starting variables beside a working copy that set changes.
 */
#include "core/context/app_variables.h"

namespace qv {

AppVariables::AppVariables(qz::VariableMap values) : m_start(values), m_values(std::move(values)) {}

void AppVariables::set(const std::string& name, std::string value)
{
    m_values[name] = std::move(value);
}

}  // namespace qv
