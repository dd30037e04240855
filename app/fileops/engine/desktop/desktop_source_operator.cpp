// The desktop runner's walker.
#include "engine/desktop/desktop_source_operator.h"

#include <utility>

namespace qz {

namespace {

// The arguments are moved into the options. Every desktop walk is fixed to stop at its first error
// and to write verbose output.
WalkerOptions desktopOptions(std::string source, VariableMap variables, std::vector<std::string> excludes,
                             std::string pattern, std::vector<std::uint64_t> sizes, std::vector<DateTime> times) {
    WalkerOptions options;
    options.source = std::move(source);
    options.errexit = true;
    options.variables = std::move(variables);
    options.excludes = std::move(excludes);
    options.pattern = std::move(pattern);
    options.sizes = std::move(sizes);
    options.times = std::move(times);
    options.verbose = true;
    return options;
}

}  // namespace

// The options are built inside the base initializer, because FileWalker takes them at
// construction. exitStatus is passed on to the base by reference, so the walk records into the
// run's status.
DesktopSourceOperator::DesktopSourceOperator(std::string source, VariableMap variables,
                                             std::vector<std::string> excludes, std::string pattern,
                                             std::vector<std::uint64_t> sizes, std::vector<DateTime> times,
                                             ExitStatus& exitStatus)
    : FileWalker(desktopOptions(std::move(source), std::move(variables), std::move(excludes), std::move(pattern),
                                std::move(sizes), std::move(times)),
                 exitStatus) {}

}  // namespace qz
