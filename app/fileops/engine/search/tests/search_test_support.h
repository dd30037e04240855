// Runs a search over a test tree and returns what it wrote.
#pragma once

#include <string>
#include <vector>

#include "engine/loggers/sink_logger.h"
#include "engine/results/exit_status.h"
#include "engine/search/search_action.h"
#include "engine/walker/file_walker.h"

namespace qz::testing {

struct SearchRun {
    std::string output;
    int exitCode = 0;
};

// Searches `source` with `options` and its own resolver unless one is given.
inline SearchRun runSearch(const std::string& source, SearchOptions options,
                           std::vector<std::string> fields = {"ok"}, const std::string& pattern = "**") {
    ExitStatus status;
    WalkerOptions walkerOptions;
    walkerOptions.source = source;
    walkerOptions.pattern = pattern;
    FileWalker walker(walkerOptions, status);
    ConsoleBufferLogger logger;
    walker.setLogger(logger);
    walker.setFields(std::move(fields));
    TextMimeResolver resolver;
    if (options.resolver == nullptr) options.resolver = &resolver;
    searchEntries(walker, options);
    return {logger.contents(), status.code()};
}

inline SearchOptions searchFor(std::string regexp, std::string replace = "") {
    SearchOptions options;
    options.regexp = std::move(regexp);
    options.replace = std::move(replace);
    return options;
}

}  // namespace qz::testing
