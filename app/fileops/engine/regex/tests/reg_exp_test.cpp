/*
 * Tests of the RegExp engine: compile errors and their messages, escaping with escapeRegExp,
 * literal global replacement, the lines subject form, the required literals and required byte run
 * a compiled expression reports, and failure when a match hits a limit. Each case turns its flag
 * letters into flags with flagsFromLetters, builds a RegExp, wraps it in a RegExpMatcher and calls
 * find or replaceAll, or asks the RegExp for its literals or run. find reports a MatchSpan of byte
 * offsets, which the tests cut out of the subject with substr.
 */
#include "engine/regex/reg_exp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/regex/testing/node_parity_cases.h"

namespace qz {
namespace {

using testing::flagsFromLetters;

// Returns "" when the pattern compiles and otherwise the RegExpError message, so the table
// compares messages as plain strings.
std::string compileError(std::string_view pattern, std::string_view flags) {
    try {
        RegExp regExp(pattern, flagsFromLetters(flags));
        return "";
    } catch (const RegExpError& e) {
        return e.what();
    }
}

TEST(RegExpTest, InvalidPatternsSayWhy) {
    struct Case {
        const char* pattern;
        const char* flags;
        const char* error;
    };
    // The cases with "u" check errors under that flag. "(*UTF)a" fails as nothing to repeat, so a
    // leading verb of that form is read as a group that opens with a quantifier.
    const Case kCases[] = {
        {"(ab", "", "unterminated group"},
        {"ab)", "", "unmatched ')'"},
        {"[ab", "", "unterminated character class"},
        {"*a", "", "nothing to repeat"},
        {"a**", "", "nothing to repeat"},
        {"a++", "", "nothing to repeat"},
        {"^*", "", "nothing to repeat"},
        {"(*UTF)a", "", "nothing to repeat"},
        {"a{3,1}", "", "numbers out of order in {} quantifier"},
        {"(?i)a", "", "invalid group"},
        {"a\\", "", "\\ at end of pattern"},
        {"[z-a]", "", "range out of order in character class"},
        {"\\A", "u", "invalid escape"},
        {"\\-", "u", "invalid escape"},
        {"a{", "u", "incomplete quantifier"},
        {"}", "u", "lone quantifier brackets"},
        {"\\u{110000}", "u", "invalid unicode escape"},
        {"\\2(a)", "u", "invalid escape"},
        {"[\\d-z]", "u", "invalid character class"},
        {"\\p{Nope}", "u", "unknown property after \\P or \\p"},
        {"(?<=a+)b", "", "lookbehind assertion is not fixed length"},
        {"\xff", "", "the pattern is not valid UTF-8"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(compileError(c.pattern, c.flags), c.error);
    }
}

// Each text, escaped and compiled with no flags, with "u" and with "i", must be found inside
// "<text>" as exactly itself. The last check shows that an escaped dot no longer matches any
// character.
TEST(RegExpTest, EscapedTextMatchesOnlyItself) {
    const char* kTexts[] = {"a.b", "version: 1.0.\\d+", "^$\\.*+?()[]{}|/", "[a-z]{2,}", "x-y", "\\u{41}", "é+"};
    for (const char* text : kTexts) {
        for (const char* flags : {"", "u", "i"}) {
            SCOPED_TRACE(std::string(text) + " /" + flags);
            RegExp regExp(escapeRegExp(text), flagsFromLetters(flags));
            RegExpMatcher matcher(regExp);
            MatchSpan span;
            const std::string subject = std::string("<") + text + ">";
            ASSERT_EQ(matcher.find(subject, 0, span), MatchStatus::found);
            EXPECT_EQ(subject.substr(span.begin, span.end - span.begin), text);
        }
    }
    RegExp dot(escapeRegExp("a.b"));
    RegExpMatcher matcher(dot);
    MatchSpan span;
    EXPECT_EQ(matcher.find("axb", 0, span), MatchStatus::none);
}

TEST(RegExpTest, ReplaceAllIsLiteralAndStepsOverEmptyMatches) {
    struct Case {
        const char* pattern;
        const char* subject;
        const char* replacement;
        const char* expected;
    };
    // The replacement goes in literally: "$1", "$&" and "\1" are not expanded. After an empty
    // match the search steps over one whole character, so "é😀" gets three dashes, not one per
    // byte. "a*" on "baaac" gives "-b--c-": an empty match at 0, "aaa", an empty match before c,
    // and one at the end.
    const Case kCases[] = {
        {"a", "banana", "$1", "b$1n$1n$1"},
        {"(a)", "ab", "$1$&\\1", "$1$&\\1b"},
        {"x*", "abc", "-", "-a-b-c-"},
        {"a*", "baaac", "-", "-b--c-"},
        {"a*?", "aaa", "-", "-a-a-a-"},
        {"", "é😀", "-", "-é-😀-"},
        {"$", "ab", "!", "ab!"},
        {"q", "abc", "-", "abc"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        RegExp regExp(c.pattern);
        RegExpMatcher matcher(regExp);
        std::string out;
        const MatchStatus status = matcher.replaceAll(c.subject, c.replacement, out);
        EXPECT_EQ(out, c.expected);
        // Every case whose output equals its subject has no match, so that equality decides
        // whether replaceAll must report found or none.
        EXPECT_EQ(status, std::string(c.subject) == c.expected ? MatchStatus::none : MatchStatus::found);
    }
}

// Over a run of lines, the lines form of an expression matches within one line only and treats
// each line end as the end of its subject.
TEST(RegExpTest, LinesSubjectNeverMatchesAcrossLineEnds) {
    struct Case {
        const char* pattern;
        const char* flags;
        const char* subject;
        std::vector<std::string> matches;  // every match, in order, as with a global search
    };
    // For example, "a[^x]b" skips "a\nb" and "a\rb" because even a negated class takes no line
    // end. "\w$" finds "b", "d" and "f" because "\n" and a lone "\r" each end a line.
    const Case kCases[] = {
        {"a\\sb", "", "a\nb a b", {"a b"}},
        {"a[^x]b", "", "a\nb a\rb a-b", {"a-b"}},
        {"a.b", "s", "a\nb a.b", {"a.b"}},
        {"\\D+", "", "x\r\ny", {"x", "y"}},
        {"^\\w", "", "ab\ncd\r\nef", {"a", "c", "e"}},
        {"\\w$", "", "ab\ncd\ref", {"b", "d", "f"}},
        {"a\\n", "", "a\na", {}},
        {"[\\n\\r]", "", "a\nb", {}},
        {"b(?!\\s)", "", "b\nb c", {"b"}},
        {"(?<!\\S)c", "", "b\nc", {"c"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        RegExp regExp(c.pattern, flagsFromLetters(c.flags), RegExpSubject::lines);
        RegExpMatcher matcher(regExp);
        const std::string subject = c.subject;
        std::vector<std::string> found;
        std::size_t position = 0;
        MatchSpan span;
        // Acts as a global search. After an empty match the position moves one byte past it, so
        // the loop cannot stay in one place. The position may reach size(), so an empty match at
        // the very end is still tried.
        while (position <= subject.size() && matcher.find(subject, position, span) == MatchStatus::found) {
            found.push_back(subject.substr(span.begin, span.end - span.begin));
            position = span.end > span.begin ? span.end : span.end + 1;
        }
        EXPECT_EQ(found, c.matches);
    }
}

TEST(RegExpTest, RequiredLiteralsAreInEveryMatch) {
    struct Case {
        const char* pattern;
        const char* flags;
        std::vector<std::string> literals;
    };
    // Each alternative gives its longest literal run, and one alternative without any gives none
    // at all ("\d+|ab", "a|"). Optional or repeated atoms end a run: "colou?r" keeps "colo" and
    // "x{0,2}yz+w" keeps "yz". Under "i" the cases show that i, k and s end a run, and the other
    // letters come back in lower case.
    const Case kCases[] = {
        {"fireplace", "", {"fireplace"}},
        {"harbor|lantern|quartz", "", {"harbor", "lantern", "quartz"}},
        {"[A-Z][a-z]+ment", "", {"ment"}},
        {"colou?r", "", {"colo"}},
        {"ab*cde", "", {"cde"}},
        {"x{0,2}yz+w", "", {"yz"}},
        {"a\\.b(c|d)*efg", "", {"a.b"}},
        {"caf\xC3\xA9*s", "", {"caf"}},
        {"\\d+|ab", "", {}},
        {"a|", "", {}},
        {"(abc)", "", {}},
        {"Meadow", "i", {"meadow"}},
        {"harbor|LANTERN", "i", {"harbor", "lantern"}},
        {"kiosk", "i", {"o"}},
        {"Kiss", "i", {}},
        {"Sea|Mist", "i", {"ea", "m"}},
        {"caf\xC3\xA9 au lait", "i", {" au la"}},
        {"\\d+|word", "i", {}},
        {"[]x]y", "", {"x]y"}},
        // Escapes, classes and groups end a run, and what follows them is read as the pattern says.
        {"\\d{3}", "", {}},
        {"[0-9]{3}", "", {}},
        {"[A-Z]{3}-[0-9]{4,6}", "", {"-"}},
        {"a\\x62", "", {"ab"}},
        {"\\x41{3}B", "", {"A"}},
        {"\\u0041\\u0042+", "", {"AB"}},
        {"\\u{1F600}", "u", {"\xF0\x9F\x98\x80"}},
        {"\\p{Lu}", "u", {}},
        {"x\\p{Lu}", "", {"xp{Lu}"}},
        {"\\cI", "", {"\t"}},
        {"\\c1", "", {"\\c1"}},
        {"\\101b", "", {"Ab"}},
        {"(?<p>ab)\\k<p>", "", {}},
        {"(?<p>a)bc\\k<p>d", "", {"bc"}},
        {"ab\\k<p>", "", {"abk<p>"}},
        {"(a)\\1bc", "", {"bc"}},
        {"(?<=ab)c", "", {"c"}},
        {"x(?!ab)yz", "", {"yz"}},
        {"ab{0}cd", "", {"cd"}},
        {"ab{2,}c", "", {"ab"}},
        {"a{,2}", "", {"a{,2}"}},
        {"\\bword\\b|\\sx", "", {"word", "x"}},
        {"a\\nb", "", {"a"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        // The literals are always asked of the lines form.
        EXPECT_EQ(RegExp(c.pattern, flagsFromLetters(c.flags), RegExpSubject::lines).requiredLiterals(), c.literals);
    }
}

TEST(RegExpTest, RequiredRunIsInEveryMatch) {
    struct Case {
        const char* pattern;
        const char* flags;
        const char* bytes;  // of the run, in byte order
        std::size_t length;
    };
    // A run is a byte set plus the number of consecutive positions each of which holds one of
    // those bytes. "[A-Z]+_RESUME" gives 8: one letter plus the 7 of "_RESUME". "\d{3}-\d{4,}"
    // gives 3 + 1 + 4 = 8, and "\w+_suspend\(" gives 1 + 8 + 1 = 10.
    const Case kCases[] = {
        {"[A-Za-z]{30}", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 30},
        {"[A-Z]+_RESUME", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ_", 8},
        {"\\w+_suspend\\(", "", "(0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz", 10},
        {"\\d{3}-\\d{4,}", "", "-0123456789", 8},
        {"ab[0-9]*cd", "", "0123456789abcd", 4},
        {"x{0,2}[ab]{2}y?", "", "abxy", 2},
        {"\\x41{3}B", "", "AB", 4},
        {"[a-c\\n]{4}", "", "abc", 4},
        // What is not one ASCII character of a known set ends the run; the longest is taken.
        {"[a-z]{3}.[a-z]{5}", "", "abcdefghijklmnopqrstuvwxyz", 5},
        {"\\w{2}\\b\\d{4}", "", "0123456789", 4},
        {"ab(cd)+efg", "", "efg", 3},
        {"caf\xC3\xA9 aux", "", " aux", 4},
        {"a\\nbc", "", "bc", 2},
        {"[^a-z]{9}", "", "", 0},
        {"\\s{5}", "", "", 0},
        {"\\W{5}", "", "", 0},
        {"[\\d\\p{Lu}]{4}", "u", "", 0},
        {"[]{4}", "", "", 0},
        {"(abc){5}", "", "", 0},
        // Alternatives and a caseless match give none.
        {"[a-z]{5}|xyz", "", "", 0},
        {"[a-z]{5}", "i", "", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        const ByteRun run = RegExp(c.pattern, flagsFromLetters(c.flags), RegExpSubject::lines).requiredRun();
        std::string bytes;
        for (std::size_t b = 0; b < run.bytes.size(); ++b) {
            // Lists the set's members in ascending byte order so the set compares as a string.
            if (run.bytes.test(b)) bytes += static_cast<char>(b);
        }
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(run.length, c.length);
    }
}

TEST(RegExpTest, MatchLimitsFailTheMatchWithAReason) {
    // "(a|aa)+$" against 5000 a's and a final b forces heavy backtracking. The matcher gives up
    // with failed, not none, and error() carries the stated prefix.
    RegExp regExp("(a|aa)+$");
    RegExpMatcher matcher(regExp);
    MatchSpan span;
    const std::string subject = std::string(5000, 'a') + "b";
    EXPECT_EQ(matcher.find(subject, 0, span), MatchStatus::failed);
    EXPECT_NE(matcher.error().find("regular expression match failed: "), std::string::npos);
}

}  // namespace
}  // namespace qz
