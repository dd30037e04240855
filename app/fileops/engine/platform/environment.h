// The process environment as the engine sees it: one copy taken on first use and reused, so a
// run reads the same values throughout. Functions that read variables take the map as a parameter
// (defaulting to this copy), so tests and the desktop application can pass their own.
#pragma once

#include <map>
#include <string>

namespace qz {

// Variable names to values, in name order: the environment, a run's variables.
using VariableMap = std::map<std::string, std::string>;

// The copy of the process environment, taken on the first call; safe to call from any thread.
const VariableMap& processEnvironment();

// Parses "NAME=value" entries (the form of the process's environment block); entries without
// "=" or with an empty name are skipped, and for a repeated name the first entry holds.
VariableMap parseEnvironmentBlock(const char* const* entries);

}  // namespace qz
