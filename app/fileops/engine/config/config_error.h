// The error of a configuration that cannot be read: YAML that does not parse, or a value of the
// wrong kind. Callers report it in their own words.
#pragma once

#include <stdexcept>
#include <string>

namespace qz {

class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const std::string& message) : std::runtime_error(message) {}
};

// A configuration file larger than the cap its reader was given.
class ConfigFileTooLarge : public ConfigError {
public:
    using ConfigError::ConfigError;
};

}  // namespace qz
