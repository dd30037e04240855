// Core-schema typing of plain scalars, node typing through yaml-cpp, and the writers' quoting rule.
#include "engine/yaml/yaml_scalar.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <string>

namespace qz {
namespace {

TEST(YamlScalar, ResolvesPlainScalarsByTheCoreSchema) {
    struct Case {
        const char* text;
        YamlScalarType type;
    };
    // Only all-lower, capitalized or all-caps spellings count, so "nULL" and "tRUE" stay strings.
    // "yes" and "on" are not booleans here, "0o8" has a digit that is not octal, and "1_000" is a
    // string. "-.nan" is a string because NaN takes no sign.
    constexpr Case kCases[] = {
        {"", YamlScalarType::null},
        {"~", YamlScalarType::null},
        {"null", YamlScalarType::null},
        {"NULL", YamlScalarType::null},
        {"nULL", YamlScalarType::string},
        {"true", YamlScalarType::boolean},
        {"False", YamlScalarType::boolean},
        {"yes", YamlScalarType::string},
        {"on", YamlScalarType::string},
        {"tRUE", YamlScalarType::string},
        {"12", YamlScalarType::integer},
        {"-3", YamlScalarType::integer},
        {"+0", YamlScalarType::integer},
        {"0o17", YamlScalarType::integer},
        {"0x1F", YamlScalarType::integer},
        {"0o8", YamlScalarType::string},
        {"0x", YamlScalarType::string},
        {"1.5", YamlScalarType::floating},
        {"1.", YamlScalarType::floating},
        {".5", YamlScalarType::floating},
        {"1e3", YamlScalarType::floating},
        {"-2.5E-3", YamlScalarType::floating},
        {".", YamlScalarType::string},
        {"1e", YamlScalarType::string},
        {".inf", YamlScalarType::floating},
        {"-.Inf", YamlScalarType::floating},
        {".NaN", YamlScalarType::floating},
        {"-.nan", YamlScalarType::string},
        {"1.0.0", YamlScalarType::string},
        {"20240101T120000", YamlScalarType::string},
        {"src/**.md", YamlScalarType::string},
        {"1_000", YamlScalarType::string},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(resolvePlainScalar(c.text), c.type);
    }
}

TEST(YamlScalar, ReadsValuesOfEachType) {
    EXPECT_EQ(parseYamlBool("TRUE"), true);
    EXPECT_EQ(parseYamlBool("false"), false);
    // Only the true and false spellings are booleans, so "1" gives nothing.
    EXPECT_EQ(parseYamlBool("1"), std::nullopt);
    EXPECT_EQ(parseYamlInt("0x1F"), 31);
    EXPECT_EQ(parseYamlInt("0o17"), 15);
    // INT64_MIN parses. One more than INT64_MAX has integer text but no int64 value, so it gives
    // nullopt.
    EXPECT_EQ(parseYamlInt("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(parseYamlInt("9223372036854775808"), std::nullopt);  // an integer, but out of range
    EXPECT_EQ(parseYamlInt("1.5"), std::nullopt);
    EXPECT_EQ(parseYamlFloat("-2.5E-3"), -0.0025);
    // Integer text reads as a float too.
    EXPECT_EQ(parseYamlFloat("7"), 7.0);
    EXPECT_EQ(parseYamlFloat("-.INF"), -INFINITY);
    EXPECT_TRUE(std::isnan(*parseYamlFloat(".nan")));
    EXPECT_EQ(parseYamlFloat("1.0.0"), std::nullopt);
}

TEST(YamlScalar, TypesNodesByStyleAndTag) {
    // Nodes are typed by how they were written. Quoted or !!str-tagged scalars are strings
    // whatever their text, and "!!float 3" is floating by its tag. An empty value is null, and so
    // is a sequence, which is not a scalar.
    const YAML::Node doc = YAML::Load(
        "plain: true\nquoted: 'true'\ndouble: \"12\"\nnum: 12\ntagged: !!str 12\nnone:\nfloat: !!float 3\n"
        "text: hello\nlist: [1]\n");
    struct Case {
        const char* key;
        YamlScalarType type;
    };
    constexpr Case kCases[] = {
        {"plain", YamlScalarType::boolean},  {"quoted", YamlScalarType::string}, {"double", YamlScalarType::string},
        {"num", YamlScalarType::integer},    {"tagged", YamlScalarType::string}, {"none", YamlScalarType::null},
        {"float", YamlScalarType::floating}, {"text", YamlScalarType::string},   {"list", YamlScalarType::null},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(scalarType(doc[c.key]), c.type);
    }
}

TEST(YamlScalar, QuotesTextsThatWouldNotReadBackAsTheSameString) {
    struct Case {
        const char* text;
        bool quoted;
    };
    // Plain style is kept only when yaml-cpp reads the text back unchanged. ':' and '#' inside a
    // word are fine, but ": " and " #" are not. Leading indicators ('*', "- ", '{', quote, '%',
    // '@'), edge spaces, control characters, and texts that resolve to null, bool or a number all
    // need quotes.
    constexpr Case kCases[] = {
        {"hello", false}, {"src/**.md", false}, {"**.md", true},
        {"a:b", false},   {"a#b", false},       {"C:\\Users\\ana", false},
        {"", true},       {"true", true},       {"null", true},
        {"~", true},      {"12", true},         {"1.5", true},
        {".inf", true},   {"- x", true},        {"*.md", true},
        {"a: b", true},   {"a #b", true},       {" a", true},
        {"a ", true},     {"key:", true},       {"line\nbreak", true},
        {"'q'", true},    {"{a}", true},        {"%USERPROFILE%", true},
        {"@x", true},     {"tab\tin", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(needsQuotes(c.text), c.quoted);
    }
}

// Every text the rule lets through plain reads back through yaml-cpp as the same string.
TEST(YamlScalar, PlainTextsReadBackUnchanged) {
    constexpr const char* kTexts[] = {"hello", "src/**.md", "a:b", "a#b", "C:\\Users\\ana", "1.0.0", "x-y", "a,b"};
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        ASSERT_FALSE(needsQuotes(text));
        // Read back as a mapping value.
        const YAML::Node node = YAML::Load(std::string("k: ") + text)["k"];
        EXPECT_EQ(node.Scalar(), text);
        // It must also type as string, so no plain text is read back as a number, boolean or null.
        EXPECT_EQ(scalarType(node), YamlScalarType::string);
    }
}

}  // namespace
}  // namespace qz
