// Starting a program as a child process and collecting its exit code and output, for the lines
// of script blocks.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/environment.h"

namespace qz {

struct ChildProcessResult {
    int exitCode = 0;  // 128 + the signal's number for a child ended by a signal
    std::string standardOutput;
    std::string standardError;
};

// The program could not be started (not found, not executable, a working directory that does not
// exist).
class ProcessStartError : public std::runtime_error {
public:
    explicit ProcessStartError(const std::string& message) : std::runtime_error(message) {}
};

struct ChildProcessOptions {
    std::string workingDirectory;  // "" keeps the current one
    VariableMap environment;       // the child's whole environment
    bool viaShell = false;         // run "program args..." through /bin/sh -c instead of starting the program itself
};

// Runs the program with the arguments and waits for it to end, reading its standard output and
// standard error as it writes them; its standard input is empty. A program name without "/" is
// looked up in the PATH of this process.
ChildProcessResult runChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                                   const ChildProcessOptions& options);

}  // namespace qz
