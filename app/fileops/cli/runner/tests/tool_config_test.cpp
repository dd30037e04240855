// The layered configuration: define texts, environment names, YAML keys, list concatenation and
// the failures of bad input.
#include "cli/runner/tool_config.h"

#include <gtest/gtest.h>

#include "engine/results/tool_error.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

// Returns a ToolError's message, or "no error" when the action returns normally.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ToolError& e) {
        return e.message();
    }
    return "no error";
}

TEST(ToolConfig, ChecksDefineTexts) {
    struct Case {
        const char* define;
        const char* error;  // "" when the define is accepted
    };
    // A name of lowercase letters, "_" and "." must be followed by "=" and a non-empty value. The
    // name ends at the first "=", so "a=b=c" is accepted with value "b=c". Uppercase, a hyphen, an
    // empty name or value, or no "=" are refused.
    constexpr Case kCases[] = {
        {"pattern=**.md", ""},
        {"mirror.target=/tmp/x", ""},
        {"a=b=c", ""},
        {"PATTERN=x", "Define 'PATTERN=x' does not match expected pattern '([a-z_.]+)=(.+)'."},
        {"pattern=", "Define 'pattern=' does not match expected pattern '([a-z_.]+)=(.+)'."},
        {"=x", "Define '=x' does not match expected pattern '([a-z_.]+)=(.+)'."},
        {"my-var=1", "Define 'my-var=1' does not match expected pattern '([a-z_.]+)=(.+)'."},
        {"novalue", "Define 'novalue' does not match expected pattern '([a-z_.]+)=(.+)'."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.define);
        const std::string error = errorOf([&] { ToolConfig({c.define}, {}, "", "config_txt"); });
        EXPECT_EQ(error, *c.error ? c.error : "no error");
    }
    EXPECT_EQ(ToolConfig({"a=b=c"}, {}, "", "config_txt").text("a"), "b=c");
}

TEST(ToolConfig, AsksDefinesThenEnvironmentThenYaml) {
    // Environment names are lowercased and "__" becomes ".", so MIRROR__TARGET answers
    // "mirror.target" and OS answers "os".
    const VariableMap environment = {{"PATTERN", "env"}, {"MIRROR__TARGET", "/env/target"}, {"OS", "linux"}};
    const std::string yaml = "pattern: yaml\ntime_type: born\nsearch:\n  regexp: 'a.b'\nmirror:\n  target: /yaml\n";
    const ToolConfig withDefine({"pattern=define"}, environment, yaml, "config_txt");
    const ToolConfig withoutDefine({}, environment, yaml, "config_txt");
    const ToolConfig yamlOnly({}, {}, yaml, "config_txt");
    EXPECT_EQ(withDefine.text("pattern"), "define");
    EXPECT_EQ(withoutDefine.text("pattern"), "env");
    EXPECT_EQ(yamlOnly.text("pattern"), "yaml");
    EXPECT_EQ(withoutDefine.text("mirror.target"), "/env/target");
    EXPECT_EQ(yamlOnly.text("mirror.target"), "/yaml");
    EXPECT_EQ(yamlOnly.text("search.regexp"), "a.b");
    EXPECT_EQ(withoutDefine.text("os"), "linux");
    EXPECT_EQ(yamlOnly.text("time_type"), "born");
    EXPECT_EQ(yamlOnly.text("missing"), std::nullopt);
    // Walking past a scalar ("regexp" holds text) gives no value rather than an error.
    EXPECT_EQ(yamlOnly.text("search.regexp.deeper"), std::nullopt);
}

TEST(ToolConfig, ConcatenatesListsOfAllSources) {
    // Lists join the sources in the order defines, environment, YAML. The environment value "a,b"
    // is split, a YAML scalar counts as a one-item list, and a key in no source gives nullopt.
    const ToolConfig config({"excludes=**.log", "excludes=**.tmp"}, {{"EXCLUDES", "a,b"}},
                            "excludes: ['**.bak']\nfields: size\n", "config_txt");
    EXPECT_EQ(config.list("excludes"), (std::vector<std::string>{"**.log", "**.tmp", "a", "b", "**.bak"}));
    EXPECT_EQ(config.list("fields"), std::vector<std::string>{"size"});
    EXPECT_EQ(config.list("levels"), std::nullopt);
}

TEST(ToolConfig, TypesBooleansNumbersAndMaps) {
    const ToolConfig config({"errexit=false"}, {},
                            "list:\n  matched: true\n  quoted: 'true'\nmirror:\n  tail: 2\n  text: two\n"
                            "define:\n  x: 1\n  y: hello\n",
                            "config_txt");
    // The define text "false" is parsed as a boolean; in YAML, a quoted 'true' is text and is
    // refused, with the quotes shown in the message.
    EXPECT_EQ(config.boolean("errexit"), false);
    EXPECT_EQ(config.boolean("list.matched"), true);
    EXPECT_EQ(errorOf([&] { config.boolean("list.quoted"); }), "err: config list.quoted is not a boolean: 'true'");
    EXPECT_EQ(config.integer("mirror.tail"), 2);
    EXPECT_EQ(errorOf([&] { config.integer("mirror.text"); }), "err: config mirror.text is not a whole number: 'two'");
    EXPECT_EQ(config.map("define"), (TextPairs{{"x", "1"}, {"y", "hello"}}));
    // map answers nullopt for a scalar, while text throws for a map.
    EXPECT_EQ(config.map("mirror.tail"), std::nullopt);
    EXPECT_EQ(errorOf([&] { config.text("define"); }), "err: config define is not a text");
}

TEST(ToolConfig, RefusesYamlThatIsNotAMapping) {
    struct Case {
        const char* yaml;
        const char* error;
    };
    // Empty and comment-only texts load as a null document and are accepted. A sequence or plain
    // scalar is refused, and broken YAML reports yaml-cpp's message with a 1-based line and
    // column.
    constexpr Case kCases[] = {
        {"", "no error"},
        {"# only a comment\n", "no error"},
        {"- a\n- b\n", "err: config_txt is not a YAML mapping"},
        {"just text", "err: config_txt is not a YAML mapping"},
        {"a: [1, 2", "err: config_txt is not valid YAML: end of sequence flow not found (line 1, column 1)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.yaml);
        EXPECT_EQ(errorOf([&] { ToolConfig({}, {}, c.yaml, "config_txt"); }), c.error);
    }
}

}  // namespace
}  // namespace qz
