// Regressions of faults the fuzz targets found, each with the smallest input that showed it.
#include <gtest/gtest.h>

#include <string>

#include "engine/regex/reg_exp.h"

namespace qz {
namespace {

// An atom that can never match (an empty class, a line terminator in an expression for lines, a
// lone surrogate) may still be repeated zero times: "b[]?" matches the "b" of "abc".
TEST(FuzzRegressions, NeverMatchingAtomRepeatedZeroTimes) {
    struct Case {
        const char* pattern;
        RegExpSubject subject;
        std::size_t begin;
        std::size_t end;
    };
    const Case kCases[] = {
        {"b[]?", RegExpSubject::text, 1, 2},      {"b[]*c", RegExpSubject::text, 1, 3},
        {"b\\udc00?", RegExpSubject::text, 1, 2}, {"b\\r?", RegExpSubject::lines, 1, 2},
        {"b\\r?$", RegExpSubject::lines, 1, 2},   {"b[\\r\\n]*", RegExpSubject::lines, 1, 2},
        {"\\r?", RegExpSubject::lines, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        const RegExp regExp(c.pattern, {}, c.subject);
        RegExpMatcher matcher(regExp);
        MatchSpan span;
        const std::string subject = std::string(c.pattern).find('$') != std::string::npos ? "ab" : "abc";
        ASSERT_EQ(matcher.find(subject, 0, span), MatchStatus::found);
        EXPECT_EQ(span.begin, c.begin);
        EXPECT_EQ(span.end, c.end);
    }
}

// The empty class alone still never matches.
TEST(FuzzRegressions, EmptyClassAloneNeverMatches) {
    for (const RegExpSubject subject : {RegExpSubject::text, RegExpSubject::lines}) {
        const RegExp regExp("a[]", {}, subject);
        RegExpMatcher matcher(regExp);
        MatchSpan span;
        EXPECT_EQ(matcher.find("abc", 0, span), MatchStatus::none);
    }
}

// A look-behind that holds a never-matching atom keeps a fixed length, so the expression compiles
// for lines as it does for text; for lines it can never match.
TEST(FuzzRegressions, LookBehindHoldingANeverMatchingAtomCompilesForBothSubjects) {
    const char* pattern = "b(?<=a\\rb)";
    const RegExp forText(pattern, {}, RegExpSubject::text);
    const RegExp forLines(pattern, {}, RegExpSubject::lines);
    MatchSpan span;
    RegExpMatcher textMatcher(forText);
    EXPECT_EQ(textMatcher.find("a\rb", 0, span), MatchStatus::found);
    RegExpMatcher linesMatcher(forLines);
    EXPECT_EQ(linesMatcher.find("ab", 0, span), MatchStatus::none);
}

}  // namespace
}  // namespace qz
