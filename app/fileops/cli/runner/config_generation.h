// The starting configuration file that `qz --config_gen` writes: the YAML of a configuration
// record holding every default, for the user to fill in and pass back with --config.
#pragma once

#include <string>

namespace qz {

// The file's name: the base name of the --config value when one is given, else "qz.yaml".
std::string generatedConfigName(const std::string& configOption);

// Writes the starting configuration as `name` in `directory` and returns the file's path. Never
// replaces a file: throws ToolError "err: exists. <path>" when the name is taken, and ToolError
// with the reason when the file cannot be written (a partly written file is removed).
std::string writeStartingConfig(const std::string& directory, const std::string& name);

}  // namespace qz
