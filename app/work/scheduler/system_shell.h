// How a script line's program is started through the system's shell.
#pragma once

#include <string>
#include <vector>

#include "platform/program_runner/program_runner.h"

namespace qv {

// The request that runs `program` with `arguments` through the system shell, so its built-in
// commands and PATH lookup apply. Each word is handed to the shell as one quoted word: a value that
// came from a variable is never read as shell syntax.
ProgramRequest systemShellRequest(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace qv
