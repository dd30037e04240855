// "reg query" and "reg import" for the Explorer context-menu entry, run with the system's own "reg"
// through the program runner, with an argument list.
#pragma once

#include "platform/program_runner/program_runner.h"

#include <QString>

#include <functional>

namespace qv {

class RegistryTools;

struct RegResult {
    bool ok = false;   // the program ran and exited with code 0
    int exitCode = 0;  // 0 when it did not start
    QString standardOutput;
    QString standardError;  // or "; " and the reason it could not start, or "notfound file"
    bool operator==(const RegResult&) const = default;
};

using RegDone = std::function<void(const RegResult& result)>;

// The result of one "reg" run as the callers see it.
RegResult regResultOf(const ProgramResult& result);

// Runs "reg query <key>"; `done` gets the result from the event loop.
void regQuery(RegistryTools& registry, ProgramRunner& runner, const QString& key, RegDone done);

// Runs "reg import <file>"; a file that does not exist gives (false, 0, "", "notfound file") at once,
// without starting anything.
void regImport(RegistryTools& registry, ProgramRunner& runner, const QString& file, RegDone done);

}  // namespace qv
