// Runs a search over a test tree and returns what it wrote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/loggers/sink_logger.h"
#include "engine/results/exit_status.h"
#include "engine/search/search_action.h"
#include "engine/walker/file_walker.h"
#include "testing/line_diff.h"

namespace qz::testing {

struct SearchRun {
    std::string output;
    int exitCode = 0;
};

// Searches `source` with `options` and its own resolver unless one is given.
inline SearchRun runSearch(const std::string& source, SearchOptions options, std::vector<std::string> fields = {"ok"},
                           const std::string& pattern = "**") {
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

// The line numbers and the files of the "i, L:<n>, ..., F:<path>" lines of a search's output.
struct MatchLines {
    std::vector<int> numbers;
    std::vector<std::string> files;
};

inline MatchLines matchLines(std::string_view output) {
    MatchLines found;
    for (const std::string& line : splitLines(output)) {
        if (line.rfind("i, L:", 0) != 0) continue;
        found.numbers.push_back(std::stoi(line.substr(5)));
        found.files.push_back(line.substr(line.rfind(", F:") + 4));
    }
    return found;
}

}  // namespace qz::testing
