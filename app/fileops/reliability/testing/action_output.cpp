// Action runs into a text buffer.
#include "reliability/testing/action_output.h"

#include "engine/loggers/sink_logger.h"

namespace qz::testing {

// Fills only source and pattern into default WalkerOptions and hands them to the overload below.
ActionOutput runAction(const std::string& source, const std::function<void(FileWalker&)>& action,
                       const std::string& pattern) {
    WalkerOptions options;
    options.source = source;
    options.pattern = pattern;
    return runAction(std::move(options), action);
}

// Each call gets a fresh exit status and buffer logger, so the text and code start empty; the
// logger is set before the action runs so all its lines land in the buffer.
ActionOutput runAction(WalkerOptions options, const std::function<void(FileWalker&)>& action) {
    ExitStatus status;
    FileWalker walker(std::move(options), status);
    ConsoleBufferLogger logger;
    walker.setLogger(logger);
    action(walker);
    return {logger.contents(), status.code()};
}

}  // namespace qz::testing
