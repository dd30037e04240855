// Runs the same patterns, flags and subjects through node's RegExp and through RegExp, and
// compares the first match, a global replacement and whether the pattern compiles at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/regex/reg_exp.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

struct Case {
    const char* pattern;
    const char* flags;
    std::string subject;
};

// Each case touches a point where PCRE2's defaults differ from ECMAScript.
const Case kCases[] = {
    // What "." matches.
    {".", "", "\r"}, {".", "", "\xE2\x80\xA8"}, {".", "", "\xC2\x85"}, {".", "", "\x0B\x0C"},
    {".", "s", "\n"}, {"a.c", "", "a\nc a-c"}, {"a.c", "s", "a\xE2\x80\xA9" "c"},
    // What "\s" matches.
    {"\\s+", "", "a\xC2\xA0\xC2\xA0" "b"}, {"\\s", "", "x\xC2\x85"}, {"\\s", "", "x\xEF\xBB\xBF"},
    {"\\S+", "", " x\xE3\x80\x80y"}, {"[\\s]+", "", "a \xE2\x80\x83" "b"}, {"[^\\s]+", "", "\xC2\xA0" "ab\xC2\xA0"},
    {"[\\S\\d]+", "", " ab1 "}, {"[^\\S]+", "", "ab \t\xC2\xA0" "cd"}, {"\\v", "", "a\n\x0B"},
    // "^" and "$", with and without m.
    {"a$", "", "a\n"}, {"^b", "", "a\nb"}, {"^b", "m", "a\nb"}, {"^b", "m", "a\rb"},
    {"^b", "m", "a\xE2\x80\xA8" "b"}, {"a$", "m", "a\r\nb"}, {"^$", "m", "a\r\nb"}, {"$", "m", "a\nb\r\nc"},
    {"^", "m", "a\n\nb"},
    // Empty classes and unset back references.
    {"[]", "", "abc"}, {"[^]", "", "\n"}, {"a[]b|c", "", "abc"}, {"[]a]", "", "a]"},
    {"(a)?b\\1", "", "b"}, {"\\1(a)", "", "a"}, {"(?:(a)|b)\\1c", "", "bc"}, {"(a)|\\1b", "", "b"},
    // Case folding.
    {"\xC3\xA9", "i", "\xC3\x89"}, {"\xCE\xA3", "i", "\xCF\x82"}, {"stra\xC3\x9F" "e", "i", "STRASSE"},
    {"[a-z]+", "i", "ABC"}, {"\\w+", "i", "\xC3\x80" "B"}, {"(a)\\1", "i", "aA"},
    // Escapes.
    {"\\u{1F600}", "u", "\xF0\x9F\x98\x80"}, {"\\ud83d\\ude00", "", "\xF0\x9F\x98\x80"},
    {"\\ud83d\\ude00", "u", "\xF0\x9F\x98\x80"}, {"\\x41\\u0042", "", "AB"}, {"\\x4", "", "x4"},
    {"\\u12", "", "u12"}, {"\\h", "", "h\t"}, {"\\A\\Z\\e\\a", "", "AZea"}, {"\\Qa\\E", "", "QaE"},
    {"\\101", "", "A"}, {"\\8", "", "8"}, {"\\0", "", std::string("a\0", 2)}, {"\\c1", "", "\\c1"},
    {"\\cJ", "", "\n"}, {"[\\c1]", "", "\x11"}, {"[\\b]", "", "\b"}, {"\\10", "", "\b"}, {"(a)\\10", "", "a\b"},
    {"\\/", "", "/"}, {"[\\-]", "u", "-"},
    // Quantifiers and braces.
    {"a{,3}", "", "a{,3}"}, {"a{2,}", "", "aaaa"}, {"a{2}?", "", "aaa"}, {"x{", "", "x{"}, {"}", "", "}"},
    {"]", "", "]"}, {"(?=a)*b", "", "b"},
    // Groups and look-arounds.
    {"(?<=a)b", "", "ab"}, {"(?<!a)b", "", "ab cb"}, {"(?<year>\\d{4})-\\k<year>", "", "2024-2024"},
    {"\\k", "", "k"}, {"\\k<a>(?<a>x)", "", "x"},
    // Classes with class escapes.
    {"[a-\\d]+", "", "a-1"}, {"[\\w-]+", "", "a-b"}, {"[\\d-z]+", "", "1-z"},
    // Empty matches in a global replacement.
    {"x*", "", "abc"}, {"a*?", "", "aaa"}, {"a|", "", "bab"}, {"\\b", "", "ab cd"}, {"\\B", "", "ab"},
    {"", "", "ab"}, {"(?:)", "", "ab"},
    // ASCII word and digit classes.
    {"\\b\xC3\xA9", "", "a\xC3\xA9 \xC3\xA9"}, {"\\w+", "", "na\xC3\xAFve"}, {"\\d+", "", "\xD9\xA3\xD9\xA4" "5"},
    // Unicode properties.
    {"\\p{L}+", "u", "ab1\xC3\xA7" "d"}, {"\\P{L}+", "u", "ab12\xC3\xA7" "d"}, {"[\\p{L}\\d]+", "u", " a1\xC3\xA7 "},
    {"\\p{Script=Greek}+", "u", "ab\xCE\xB3\xCE\xB4"}, {"\\p{Lu}", "u", "aB"},
    {"\\p{General_Category=Decimal_Number}+", "u", "x\xD9\xA1\xD9\xA2"}, {"\\p{Letter}\\p{gc=Lu}", "u", "1aB"},
    {"\\p{Cased_Letter}+", "u", "1aB"},
    // Patterns that are errors in ECMAScript.
    {"(", "", ""}, {"a**", "", ""}, {"a++", "", ""}, {"(?i)a", "", ""}, {"[z-a]", "", ""}, {"\\A", "u", ""},
    {"a{", "u", ""}, {"{2}", "", ""},
};

std::string nodeProgram() {
    return R"(
const cases = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const out = cases.map(([pattern, flags, subject]) => {
  let re, global;
  try { re = new RegExp(pattern, flags); global = new RegExp(pattern, flags + 'g'); }
  catch (e) { return {error: true}; }
  const m = re.exec(subject);
  return {error: false,
          first: m ? [subject.slice(0, m.index), m[0]] : null,
          replaced: subject.replace(global, () => '<>')};
});
process.stdout.write(JSON.stringify(out));
)";
}

nlohmann::json qzResult(const Case& c, RegExpSubject subject) {
    RegExpFlags flags;
    const std::string letters = c.flags;
    flags.ignoreCase = letters.find('i') != std::string::npos;
    flags.multiLine = letters.find('m') != std::string::npos;
    flags.dotAll = letters.find('s') != std::string::npos;
    flags.unicode = letters.find('u') != std::string::npos;
    try {
        RegExp regExp(c.pattern, flags, subject);
        RegExpMatcher matcher(regExp);
        nlohmann::json result = {{"error", false}, {"first", nullptr}};
        MatchSpan span;
        if (matcher.find(c.subject, 0, span) == MatchStatus::found) {
            result["first"] = {c.subject.substr(0, span.begin), c.subject.substr(span.begin, span.end - span.begin)};
        }
        std::string replaced;
        matcher.replaceAll(c.subject, "<>", replaced);
        result["replaced"] = replaced;
        return result;
    } catch (const RegExpError&) {
        return {{"error", true}};
    }
}

TEST(NodeParityTest, MatchesAsNodeDoes) {
    if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    testing::TreeBuilder tree;
    nlohmann::json input = nlohmann::json::array();
    for (const Case& c : kCases) input.push_back({c.pattern, c.flags, c.subject});
    tree.file("cases.json", input.dump()).file("run.js", nodeProgram());
    const std::string command = "node " + tree.pathText("run.js") + " < " + tree.pathText("cases.json");
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ASSERT_EQ(::pclose(pipe), 0) << output;
    const nlohmann::json expected = nlohmann::json::parse(output);
    ASSERT_EQ(expected.size(), std::size(kCases));

    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(std::string("/") + c.pattern + "/" + c.flags + " on " + nlohmann::json(c.subject).dump());
        EXPECT_EQ(qzResult(c, RegExpSubject::text), expected[i]);
        // On a subject of one line, the lines form behaves as the text form.
        if (c.subject.find_first_of("\r\n") == std::string::npos) {
            EXPECT_EQ(qzResult(c, RegExpSubject::lines), expected[i]) << "lines form";
        }
    }
}

}  // namespace
}  // namespace qz
