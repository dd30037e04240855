// Checking and creating the directories of a configuration record.
#include "engine/desktop/config_directories.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/desktop/run_environment.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "engine/vars/expand_variables.h"
#include "engine/vars/variable_pattern.h"

namespace qz {

namespace {

VariableMap defineVariables(const DefineMap& define) {
    VariableMap variables;
    for (const auto& [name, value] : define) variables.insert_or_assign(name, value);
    return variables;
}

// True when the directory is there; false when nothing is there or something that is not a
// directory (creating it then fails and is reported).
bool directoryExists(const std::string& directory) {
    std::error_code error;
    const auto status = std::filesystem::status(directory, error);
    if (error && status.type() != std::filesystem::file_type::not_found) {
        throw std::filesystem::filesystem_error("Exists failed", directory, error);
    }
    return status.type() == std::filesystem::file_type::directory;
}

// Whether creating the missing directory would start from a directory: its nearest existing
// ancestor is one.
bool canBeMade(const std::string& directory) {
    std::filesystem::path at(directory);
    while (true) {
        std::error_code error;
        const auto status = std::filesystem::status(at, error);
        if (status.type() != std::filesystem::file_type::not_found) {
            if (error) throw std::filesystem::filesystem_error("Exists failed", at, error);
            return status.type() == std::filesystem::file_type::directory;
        }
        if (!at.has_relative_path()) return false;  // a root that is not there
        at = at.parent_path();
        if (at.empty()) at = ".";
    }
}

// The four directories' problems; `ready` tells whether an expanded, normalised directory that
// is not there is, or can be, made.
template <typename Ready>
std::string directoryProblems(const ConfigRecord& config, const VariableMap& environment, Ready ready) {
    const std::pair<const char*, const std::string*> directories[] = {
        {"mirror.target", &config.mirror.target},
        {"archive.target", &config.archive.target},
        {"unarchive.target", &config.unarchive.target},
        {"job.logpath", &config.job.logpath},
    };
    const VariableMap variables = defineVariables(config.define);
    const std::string home = homeDirectory(runEnvironment(environment, config));
    std::string problems;
    auto add = [&problems](const std::string& problem) {
        if (!problems.empty()) problems += ';';
        problems += problem;
    };
    for (const auto& [key, value] : directories) {
        const std::string expanded = expandHomePrefix(expandVariables(*value, variables), home);
        if (findVariableReference(expanded)) {
            add(std::string(key) + ": undef.var, " + expanded);
            continue;
        }
        const std::string directory = path::normalize(expanded);
        if (!directoryExists(directory) && !ready(directory)) add(std::string(key) + ": not exist, create failure.");
    }
    return problems;
}

}  // namespace

std::string checkConfigDirectories(const ConfigRecord& config, const VariableMap& environment) {
    return directoryProblems(config, environment, [](const std::string& directory) {
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        return !error && directoryExists(directory);
    });
}

std::string configDirectoryProblems(const ConfigRecord& config, const VariableMap& environment) {
    return directoryProblems(config, environment, canBeMade);
}

}  // namespace qz
