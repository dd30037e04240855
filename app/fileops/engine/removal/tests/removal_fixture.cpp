/*
 * Builds a walker from the options with the given source and errexit, sends its output to a
 * console buffer, runs the action and returns the buffer and exit code.
 */
#include "removal_fixture.h"

namespace qz::testing {

ActionOutput runOnWalker(const std::string& source, bool errexit, const std::vector<std::string>& fields,
                         const std::function<void(FileWalker&)>& action, WalkerOptions options) {
    ExitStatus status;
    ConsoleBufferLogger logger;
    options.source = source;
    options.errexit = errexit;
    FileWalker walker(options, status);
    walker.setLogger(logger);
    walker.setFields(fields);
    action(walker);
    return {logger.contents(), status.code()};
}

}  // namespace qz::testing
