// The user bin directory the tool is installed into: ~/.local/bin or ~/bin when either is on PATH,
// else ~/.local/bin, which is then put on the user's PATH where the platform allows it.
#pragma once

#include "engine/loggers/sink_logger.h"
#include "online/tool_install/path_search.h"

#include <QString>

#include <string>

namespace qv {

class AppLogger;
class RegistryTools;

// One run of initHomeBin: the lines it collects for the log and the home directory.
struct HomeBinInstaller {
    qz::ConsoleBufferLogger collector;
    QString home;
};

struct HomeBinSearch {
    bool found = false;
    QString directory;
};

// Creates ~/bin and ~/.local/bin when missing, then walks the PATH entries in order: the first entry
// that is the same directory as one of them gives it; none gives (false, ~/.local/bin).
HomeBinSearch findHomeBin(const HomeBinInstaller& installer, const std::string& pathValue,
                          const PathSearchRules& rules);

// What start-up knows for initHomeBin: the home directory, the PATH and the registry service (none
// outside Windows).
struct HomeBinSetup {
    QString home;
    std::string pathValue;
    PathSearchRules rules;
    RegistryTools* registry = nullptr;
};

// The set-up in `environment`: the home directory (HOME, else USERPROFILE), its PATH and search rules.
HomeBinSetup hostHomeBinSetup(RegistryTools* registry, const qz::VariableMap& environment);

// Puts `directory` on the user's PATH: true when it is there already or was added. Without a
// registry service the user's shell files are left alone and the directory counts as added, with
// the advice to log in again (the login profile puts an existing ~/.local/bin on PATH). Throws
// RegistryError when the stored PATH cannot be read or written.
bool addDirToUserPath(HomeBinInstaller& installer, const QString& directory, const HomeBinSetup& setup);

// The user bin directory on PATH, or "" (no home directory, or PATH could not be changed). Writes
// what it did to `logger` at debug level.
QString initHomeBin(const HomeBinSetup& setup, AppLogger& logger);

}  // namespace qv
