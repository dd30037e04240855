// Runs the same patterns, flags and subjects through node's RegExp and through RegExp, and
// compares the first match, a global replacement and whether the pattern compiles at all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/regex/reg_exp.h"
#include "engine/regex/testing/node_parity_cases.h"
#include "engine/regex/testing/node_runner.h"

namespace qz {
namespace {

using testing::kParityCases;
using testing::ParityCase;

// The script reads the case array from standard input (descriptor 0) and writes one JSON object
// per case. A throw from either constructor, including the global copy built with flags + 'g',
// yields only {error: true}.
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

// Builds the same JSON shape as the node script so that one equality compares them. "first" is the
// text before the match, then the match, taken as byte substrings of the subject. "<>" is inserted
// as the node callback inserts it.
nlohmann::json qzResult(const ParityCase& c, RegExpSubject subject) {
    try {
        RegExp regExp(c.pattern, testing::flagsFromLetters(c.flags), subject);
        RegExpMatcher matcher(regExp);
        nlohmann::json result = {{"error", false}, {"first", nullptr}};
        MatchSpan span;
        if (matcher.find(c.subject, 0, span) == MatchStatus::found) {
            // span.begin and span.end are byte offsets. For example, /b/ on "abc" gives ["a",
            // "b"].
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
    if (!testing::nodeInstalled()) GTEST_SKIP() << "node is not installed";
    nlohmann::json input = nlohmann::json::array();
    for (const ParityCase& c : kParityCases) input.push_back({c.pattern, c.flags, c.subject});
    const nlohmann::json expected = testing::runNode(nodeProgram(), input);
    // If the counts differed, every expected[i] below would be misaligned, so the test stops here.
    ASSERT_EQ(expected.size(), std::size(kParityCases));

    for (std::size_t i = 0; i < std::size(kParityCases); ++i) {
        const ParityCase& c = kParityCases[i];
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
