// Finding programs on PATH ourselves, as the shell would but without ever looking in the current
// folder: PATH is split at the platform's list separator, empty entries are skipped, and on Windows
// each name is tried with the extensions of PATHEXT. Free of Qt.
#pragma once

#include "engine/platform/environment.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct PathSearchRules {
    char listSeparator = ':';
    // Tried after the name in this order (".EXE", ...); empty where names are used as they are.
    std::vector<std::string> extensions;
};

// The value of the variable `name`, "" when it is missing; on Windows names compare without case
// ("Path" is PATH).
std::string variableValue(const qz::VariableMap& environment, std::string_view name);

// ";" and the PATHEXT extensions (a standard list when PATHEXT is missing) on Windows; ":" and none
// elsewhere.
PathSearchRules hostSearchRules(const qz::VariableMap& environment);

// The entries of a PATH value in order, empty ones left out.
std::vector<std::string> splitPathList(std::string_view value, char separator);

// Every program called `name` in the PATH entries, in PATH order. A name holding a directory
// separator is not looked up. Where there are no extensions a match is a regular file someone may
// execute; with extensions, a regular file whose name ends in one of them.
std::vector<std::filesystem::path> findOnPath(std::string_view name, std::string_view pathValue,
                                              const PathSearchRules& rules);

}  // namespace qv
