// The options part of usage texts.
#include "cli/args/options_usage.h"

#include <gtest/gtest.h>

#include "testing/line_diff.h"

namespace qz {
namespace {

// The help column is 30: "    --time_type=<modified>" is 26 characters plus four, beating "
// [modified] (default)" at 26 plus two.
TEST(OptionsUsage, LaysOutNamesHelpDefaultsAndAllowedValues) {
    const std::vector<OptionSpec> options = {
        OptionSpec::flag("verbose").abbreviation("v").help("Show more."),
        OptionSpec::flag("errexit").help("exit on error.").negatable().defaultOn(),
        OptionSpec::option("pattern").help("Glob pattern").defaultsTo("**"),
        OptionSpec::multiOption("levels")
            .help("levels")
            .defaultsTo(std::vector<std::string>{"medium"})
            .allowed({"low", "medium"}, {{"low", "zeros"}}),
        OptionSpec::option("time_type")
            .help("time")
            .valueName("modified")
            .defaultsTo("modified")
            .allowed({"changed", "modified"}, {{"changed", "ctime"}, {"modified", "mtime"}}),
        OptionSpec::option("source").valueName("path"),
    };
    // Only errexit gets "(defaults to on)" because it is negatable and defaultOn; levels and
    // time_type mark their defaults in the allowed lists, and "[medium] (default)" has no
    // explanation, so it is not padded.
    const std::vector<std::string> expected = {
        "-v, --verbose                 Show more.",
        "    --[no-]errexit            exit on error.",
        "                              (defaults to on)",
        "    --pattern                 Glob pattern",
        "                              (defaults to \"**\")",
        "    --levels                  levels",
        "",
        "      [low]                   zeros",
        "      [medium] (default)",
        "",
        "    --time_type=<modified>    time",
        "",
        "      [changed]               ctime",
        "      [modified] (default)    mtime",
        "",
        "    --source=<path>",
    };
    // No blank line follows source, the last option, and one without allowed values adds none.
    EXPECT_LINES(optionsUsage(options), expected);
}

}  // namespace
}  // namespace qz
