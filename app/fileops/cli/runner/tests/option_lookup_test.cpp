// Option lookup through the layered configuration and the parsed command line.
#include "cli/runner/option_lookup.h"

#include <gtest/gtest.h>

#include "cli/runner/tool_runner.h"
#include "engine/loggers/sink_logger.h"
#include "fake_command.h"
#include "engine/results/tool_error.h"

namespace qz {
namespace {

using testing::Parsed;

// Datalists for the checks below; "color" and "born" are deliberately outside them.
const std::vector<std::string> kFieldNames = {"ok", "action", "type", "mime", "perm", "time", "size", "extra"};
const std::vector<std::string> kTimeTypes = {"changed", "modified", "accessed"};

// Only ToolError is caught; "no error" marks a normal return and is compared as text.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ToolError& e) {
        return e.message();
    }
    return "no error";
}

TEST(OptionLookup, PatternComesFromDefinesThenEnvironmentThenYamlThenCommandLine) {
    struct Case {
        std::vector<std::string> defines;
        VariableMap environment;
        const char* yaml;
        const char* expected;
    };
    // Each case adds one higher layer, and the result always names the highest one present. The
    // command-line "cli" shows only when the configuration has no "pattern".
    const Case kCases[] = {
        {{}, {}, "", "cli"},
        {{}, {}, "pattern: yaml", "yaml"},
        {{}, {{"PATTERN", "env"}}, "pattern: yaml", "env"},
        {{"pattern=define"}, {{"PATTERN", "env"}}, "pattern: yaml", "define"},
    };
    const Parsed parsed({"--pattern=cli", "list", "."});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        // The defines and environment go to ToolConfig directly; the parsed command line holds
        // only --pattern.
        const ToolConfig config(c.defines, c.environment, c.yaml, "config_txt");
        EXPECT_EQ(optionString("pattern", config, {}, &parsed.results), c.expected);
    }
}

TEST(OptionLookup, ChecksOnlyCommandLineValues) {
    const ToolConfig none;
    const ToolConfig yaml({}, {}, "time_type: born\nfields: [color]\npattern: ''\n", "config_txt");
    const Parsed emptyPattern({"--pattern=", "list", "."});
    const Parsed fields({"--fields=ok,size", "list", "."});
    const Parsed badField({"--fields=ok,color", "list", "."});
    const Parsed emptyField({"--fields=", "list", "."});
    EXPECT_EQ(errorOf([&] { optionString("pattern", none, {}, &emptyPattern.results); }), "err: pattern empty");
    // The YAML empty string is returned although required defaults to true, because configuration
    // values skip the checks.
    EXPECT_EQ(optionString("pattern", yaml, {}, &emptyPattern.results), "");  // configuration values pass unchecked
    EXPECT_EQ(optionString("time_type", yaml, kTimeTypes, &fields.results, "modified"), "born");
    // With results given, "modified" has to come from the parsed results, because defaultText is
    // only read when results is null.
    EXPECT_EQ(optionString("time_type", none, kTimeTypes, &fields.results, "modified"), "modified");
    EXPECT_EQ(optionList("fields", none, kFieldNames, &fields.results), (std::vector<std::string>{"ok", "size"}));
    // YAML "color" is returned although it is outside kFieldNames, while the same value from the
    // command line throws below.
    EXPECT_EQ(optionList("fields", yaml, kFieldNames, &badField.results), std::vector<std::string>{"color"});
    EXPECT_EQ(errorOf([&] { optionList("fields", none, kFieldNames, &badField.results); }),
              "err: color not in datalist");
    // "--fields=" yields a single empty entry, which the datalist check lets through.
    EXPECT_EQ(optionList("fields", none, kFieldNames, &emptyField.results), std::vector<std::string>{""});
    EXPECT_EQ(errorOf([&] {
                  // With null results, the default "pipe" is the value checked against the
                  // datalist.
                  optionString("list.type", none, {"file", "directory"}, nullptr, "pipe");
              }),
              "err: type not in datalist");
    EXPECT_EQ(errorOf([&] { optionString("search.regexp", none, {}, nullptr); }), "err: regexp empty");
    // With required false, an empty value passes, provided the datalist is empty.
    EXPECT_EQ(optionString("search.replace", none, {}, nullptr, "", false), "");
}

TEST(OptionLookup, ReadsFlagsAndWholeNumbers) {
    const ToolConfig none;
    const ToolConfig yaml({}, {}, "errexit: false\nmirror:\n  tail: 3\n", "config_txt");
    const Parsed parsed({"--no-errexit", "list", "."});
    const Parsed defaults({"list", "."});
    EXPECT_FALSE(optionBool("errexit", none, &parsed.results, true));
    // No flag given, yet true comes from the parsed results rather than from defaultValue, which
    // is ignored once results exist.
    EXPECT_TRUE(optionBool("errexit", none, &defaults.results, true));
    EXPECT_FALSE(optionBool("errexit", yaml, &defaults.results, true));
    EXPECT_TRUE(optionBool("rmdir.force", none, nullptr, true));
    // The full key walks nested YAML: "mirror" then "tail".
    EXPECT_EQ(optionInt("mirror.tail", yaml, nullptr), 3);
    // No configuration and null results give 0.
    EXPECT_EQ(optionInt("mirror.tail", none, nullptr), 0);
    EXPECT_EQ(optionNameOf("search.regexp"), "regexp");
    EXPECT_EQ(optionNameOf("levels"), "levels");
}

}  // namespace
}  // namespace qz
