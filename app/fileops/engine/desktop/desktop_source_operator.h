// The walker the desktop runner makes for one source path: it closes on the first error and
// writes verbose output, and reads and records the exit code of the run it belongs to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/results/date_time.h"
#include "engine/results/exit_status.h"
#include "engine/vars/expand_variables.h"
#include "engine/walker/file_walker.h"

namespace qz {

class DesktopSourceOperator : public FileWalker {
public:
    DesktopSourceOperator(std::string source, VariableMap variables, std::vector<std::string> excludes,
                          std::string pattern, std::vector<std::uint64_t> sizes, std::vector<DateTime> times,
                          ExitStatus& exitStatus);
};

}  // namespace qz
