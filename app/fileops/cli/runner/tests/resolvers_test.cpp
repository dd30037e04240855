// Source and target paths, size and time ranges, and the define map.
#include "cli/runner/resolvers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/runner/tool_runner.h"
#include "engine/loggers/sink_logger.h"
#include "fake_command.h"
#include "engine/platform/profile.h"
#include "engine/results/text_form.h"
#include "engine/results/tool_error.h"
#include "engine/vars/date_parse.h"

namespace qz {
namespace {

using testing::Parsed;

// Same helper as in the option lookup tests: a ToolError's message, else "no error".
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ToolError& e) {
        return e.message();
    }
    return "no error";
}

TEST(ResolveSource, ExpandsHomeAndVariablesAndNormalises) {
    ScopedProfile linux(PlatformProfile::forLinux());
    struct Case {
        std::vector<std::string> args;
        const char* yaml;
        const char* expected;  // the path, or the error
    };
    // The "/ignored" positional loses to --source, and YAML "source" beats --source. An empty
    // positional fails like a missing one, and "~" alone becomes the home directory itself.
    const Case kCases[] = {
        {{"list"}, "", "err: required source"},
        {{"list", ""}, "", "err: required source"},
        {{"list", "~/Downloads/./a/../b"}, "", "/home/ana/Downloads/b"},
        {{"list", "~"}, "", "/home/ana"},
        {{"list", "${DATA}/x//y"}, "", "/srv/data/x/y"},
        {{"list", "$NOPE/x"}, "", "err: undef.var. $NOPE/x"},
        {{"--source=/opt/s", "list", "/ignored"}, "", "/opt/s"},
        {{"--source=/opt/s", "list"}, "source: /from/yaml", "/from/yaml"},
    };
    // Only DATA is defined, so "$NOPE" survives expansion and triggers the undefined-variable
    // error.
    const VariableMap variables = {{"DATA", "/srv/data"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        const Parsed parsed(c.args);
        const ToolConfig config({}, {}, c.yaml, "config_txt");
        std::string result;
        const std::string error =
            errorOf([&] { result = resolveSource(config, parsed.results, parsed.command(), variables, "/home/ana"); });
        // One expected column holds either the resolved path or the error text, whichever the call
        // produced.
        EXPECT_EQ(error == "no error" ? result : error, c.expected);
    }
}

TEST(ResolveSource, WindowsHomePrefix) {
    ScopedProfile windows(PlatformProfile::forWindows());
    // Under the Windows profile, "\\" separators are used, and "." segments are dropped after the
    // home prefix is applied.
    const Parsed parsed({"list", "~\\Documents\\.\\docs"});
    EXPECT_EQ(resolveSource(ToolConfig(), parsed.results, parsed.command(), {}, "C:\\Users\\ana"),
              "C:\\Users\\ana\\Documents\\docs");
}

TEST(ResolveTargetPath, TakesOptionOrLastPositional) {
    ScopedProfile linux(PlatformProfile::forLinux());
    struct Case {
        std::vector<std::string> args;
        const char* key;
        const char* source;
        const char* expected;
    };
    // The expected archive name depends on where the tests run, so it is read from the real
    // current directory.
    const std::string cwdName = std::filesystem::current_path().filename().string();
    // "mirror /src" takes "/src" as the target, which equals the source. The last two cases pass
    // "." as both source and target: the archive key rewrites it to cwdName first and so passes,
    // while the mirror key keeps "." and fails.
    const Case kCases[] = {
        {{"mirror", "/src", "/dst/./m"}, "mirror.target", "/src", "/dst/m"},
        {{"mirror", "/src", "--target=~/m"}, "mirror.target", "/src", "/home/ana/m"},
        {{"mirror", "/src"}, "mirror.target", "/src", "err: invalid target"},
        {{"mirror"}, "mirror.target", "", "err: required target"},
        {{"mirror", "/src", "${NOPE}"}, "mirror.target", "/src", "err: undef.var. ${NOPE}"},
        {{"mirror", "."}, "archive.target", ".", cwdName.c_str()},
        {{"mirror", "."}, "mirror.target", ".", "err: invalid target"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        const Parsed parsed(c.args);
        std::string result;
        const std::string error = errorOf(
            [&] { result = resolveTargetPath(c.key, ToolConfig(), parsed.command(), {}, c.source, "/home/ana"); });
        EXPECT_EQ(error == "no error" ? result : error, c.expected);
    }
}

TEST(ResolveSizes, BuildsRangesAndRefusesBadOnes) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;  // the list, or the error
    };
    // Units count in 1024s, so "100m" is 100*1024*1024 = 104857600 and "10K" is 10240. The error
    // cases are: "--size_le=0" makes [0, 0]; equal bounds fail the strict check; "-1" and "lots"
    // do not parse.
    const Case kCases[] = {
        {{}, "[]"},
        {{"--size_ge=100m"}, "[104857600]"},
        {{"--size_le=10K"}, "[0, 10240]"},
        {{"--size_ge=1", "--size_le=1K"}, "[1, 0, 1024]"},
        {{"--size_le=0"}, "err: invalid size_ge and size_le"},
        {{"--size_ge=1K", "--size_le=1K"}, "err: invalid size_ge and size_le"},
        {{"--size_ge=2K", "--size_le=1K"}, "err: invalid size_ge and size_le"},
        {{"--size_le=lots"}, "err: invalid size_le"},
        {{"--size_ge=-1"}, "err: invalid size_ge"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        const Parsed parsed(c.args);
        std::string result;
        const std::string error = errorOf([&] { result = listText(resolveSizes(ToolConfig(), parsed.results)); });
        EXPECT_EQ(error == "no error" ? result : error, c.expected);
    }
}

TEST(ResolveTimes, ReadsIsoAndRelativeTimes) {
    // A fixed clock makes the relative cases repeatable: "3 days ago" from 2024-01-31 12:00 is
    // 2024-01-28 12:00, and "1 month ago" is 2023-12-31 12:00.
    const DateTime clock = *parseIsoDateTime("20240131T120000");
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // Equal ISO bounds are accepted here, unlike equal sizes. "a day ago" contains "ago" and so
    // fails with the "(time ago)" form, while "yesterday" fails as an invalid ISO time.
    const Case kCases[] = {
        {{}, "[]"},
        {{"--time_ge=20240101"}, "[2024-01-01 00:00:00.000]"},
        {{"--time_le=20240101T120000"}, "[1970-01-01 00:00:00.000, 2024-01-01 12:00:00.000]"},
        {{"--time_le=3 days ago"}, "[1970-01-01 00:00:00.000, 2024-01-28 12:00:00.000]"},
        {{"--time_ge=1 month ago", "--time_le=20240131"},
         "[2023-12-31 12:00:00.000, 1970-01-01 00:00:00.000, 2024-01-31 00:00:00.000]"},
        {{"--time_ge=20240101", "--time_le=20240101"},
         "[2024-01-01 00:00:00.000, 1970-01-01 00:00:00.000, 2024-01-01 00:00:00.000]"},
        {{"--time_ge=20240102", "--time_le=20240101"}, "err: invalid time_ge and time_le"},
        {{"--time_le=3 fortnights ago"}, "err: invalid time_le (time ago)"},
        {{"--time_ge=a day ago"}, "err: invalid time_ge (time ago)"},
        {{"--time_le=yesterday"}, "err: invalid time_le"},
        {{"--time_ge=2024-13-45x"}, "err: invalid time_ge"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        const Parsed parsed(c.args);
        std::string result;
        const std::string error =
            errorOf([&] { result = listText(resolveTimes(ToolConfig(), parsed.results, clock)); });
        EXPECT_EQ(error == "no error" ? result : error, c.expected);
    }
}

TEST(ResolveDefines, YamlDefinesWinAndTwoEqualsSignsAddNothing) {
    const Parsed parsed({"--define=x=2,a=b=c,y=3", "list", "."});
    // The same define texts also go to ToolConfig, whose own define pattern accepts "a=b=c",
    // unlike parseDefinePairs.
    const ToolConfig config({"x=2", "a=b=c", "y=3"}, {}, "define:\n  x: 1\n", "config_txt");
    // YAML x=1 replaces the command-line x=2, and "a=b=c" adds nothing to the result.
    EXPECT_EQ(resolveDefines(config, parsed.results), (TextPairs{{"x", "1"}, {"y", "3"}}));
    EXPECT_EQ(config.text("a"), "b=c");
    // "k=w" replaces "k=v" at k's first position, "e=" is kept with an empty value, and "nothing"
    // and "a=b=c" are dropped.
    EXPECT_EQ(parseDefinePairs({"k=v", "nothing", "a=b=c", "e=", "k=w"}), (TextPairs{{"k", "w"}, {"e", ""}}));
}

TEST(ResolveDefines, AHundredThousandYamlDefinesKeepTheirOrder) {
    constexpr int kDefines = 100'000;
    std::string yaml = "define:\n";
    for (int i = 0; i < kDefines; ++i) yaml += "  d" + std::to_string(i) + ": v" + std::to_string(i) + "\n";
    yaml += "  second: yaml\n";
    // "first" and "second" come from the command line; YAML also defines "second", last after
    // 100000 other keys.
    const Parsed parsed({"--define=first=1,second=2", "list", "."});
    const ToolConfig config({"first=1", "second=2"}, {}, yaml, "config_txt");
    const TextPairs defines = resolveDefines(config, parsed.results);
    ASSERT_EQ(defines.size(), static_cast<std::size_t>(kDefines) + 2);
    // Command-line keys keep their slots even when YAML replaces the value ("second" becomes
    // "yaml" at index 1); the YAML-only keys follow from index 2 in YAML order.
    EXPECT_EQ(defines[0], (std::pair<std::string, std::string>{"first", "1"}));
    EXPECT_EQ(defines[1], (std::pair<std::string, std::string>{"second", "yaml"}));
    EXPECT_EQ(defines[2], (std::pair<std::string, std::string>{"d0", "v0"}));
    EXPECT_EQ(defines.back(), (std::pair<std::string, std::string>{"d99999", "v99999"}));
}

}  // namespace
}  // namespace qz
