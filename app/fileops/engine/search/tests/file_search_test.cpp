// Line mode searches a block of lines at once; these cases check that it reports exactly the
// lines that matching each line on its own reports, with the same numbers.
#include "engine/search/file_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/loggers/sink_logger.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

// The lines of `text` split at "\n", "\r\n" and "\r", as line mode sees them.
std::vector<std::string> splitAtLineEnds(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(current);
            current.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += text[i];
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// The lines a search reports when each line is matched alone, by the text form of the expression.
std::string expectedLines(const std::string& text, const std::string& pattern, const RegExpFlags& flags,
                          const std::string& path) {
    RegExp regExp(pattern, flags, RegExpSubject::text);
    RegExpMatcher matcher(regExp);
    std::string out;
    std::size_t number = 0;
    for (const std::string& line : splitAtLineEnds(text)) {
        ++number;
        MatchSpan span;
        if (matcher.find(line, 0, span) == MatchStatus::found) {
            out += "i, L:" + std::to_string(number) + ", I:" + line + ", F:" + path + "\n";
        }
    }
    return out;
}

std::string searchedLines(const std::string& path, const std::string& pattern, const RegExpFlags& flags,
                          bool withLiterals) {
    const RegExp regExp(pattern, flags, RegExpSubject::lines);
    SearchPlan plan;
    plan.regExp = &regExp;
    if (withLiterals) plan.literals = regExp.requiredLiterals();
    plan.caselessLiterals = flags.ignoreCase;
    FileSearcher searcher(plan);
    BufferedOutput out;
    EXPECT_EQ(searcher.search(path, path, out), FileSearchOutcome::done);
    ConsoleBufferLogger logger;
    out.replay(logger);
    return logger.contents();
}

struct Case {
    const char* name;
    std::string text;
    const char* pattern;
    const char* flags;
};

// `count` lines, one in every `every` with a hit.
std::string manyLines(std::size_t count, const char* end, std::size_t every = 97) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "line " + std::to_string(i) + (i % every == 0 ? " hit" : "") + end;
    return text;
}

// A text whose "\r\n" straddles the first read block (1 MiB), with matches on both sides.
std::string splitCrLf() {
    std::string text(1 << 20, 'a');
    text[(1 << 20) - 1] = '\r';
    text[1000] = '\n';
    text += "\nhit\r\n";
    return text;
}

// Short lines with a "\r\n" whose "\r" ends the first read (64 KiB) and whose "\n" starts the next.
std::string crLfAtTheFirstReadEnd() {
    std::string text;
    while (text.size() < (64 << 10) - 40) text += "a line\n";
    text += std::string((64 << 10) - 1 - text.size(), 'b') + "\r\nhit\r\nb\r";
    return text;
}

// Lines are counted only up to the matches: a first read of plain "\n" lines without a match that
// ends at a line end, a second one whose lone "\r" ends are the file's first, ending with the "\r"
// of a "\r\n" whose "\n" starts the third read, and the first matches there, the last of them
// on a line without an end.
std::string firstMatchesInTheThirdRead() {
    constexpr std::size_t kRead = 64 << 10;
    std::string text;
    while (text.size() < kRead - 20) text += "a line\n";
    text += std::string(kRead - 1 - text.size(), 'b') + "\n";
    for (int i = 0; text.size() < 2 * kRead - 40; ++i) text += i % 5 == 0 ? "cr line\r" : "lf line\n";
    text += std::string(2 * kRead - 1 - text.size(), 'c') + "\r\nhit\r\n\r\nx\rhit\n";
    for (int i = 0; i < 3000; ++i) text += "a\r\n";
    return text + "last hit";
}

TEST(FileSearchTest, LineModeReportsWhatEachLineAloneReports) {
    const Case kCases[] = {
        {"empty lines and all line ends", "a\r\n\r\nb\rc\n\nd", "^$", ""},
        {"empty pattern", "a\r\n\r\nb\rc\n\nd", "", ""},
        {"not a word boundary", "ab\r\n\r\ncd\r\n", "\\B", ""},
        {"end anchor", "x\r\ny\rz", "y$", ""},
        {"start anchor", "ab\nba\r\nab", "^b", ""},
        {"empty match at line ends", "a\r\nb\r\n", "(?!a)", ""},
        {"class excluding letters", "ab\nc\r\n", "[^ab]", ""},
        {"space class", "a\r\n\r\nb c", "\\s", ""},
        {"optional space at the end", "a \r\nb\r\n", "\\s*$", ""},
        {"look-behind at line starts", "a\nb\r\nc", "(?<![a-z])[bc]", ""},
        {"multi-line flag", "a\xE2\x80\xA8" "b\nc", "^b", "m"},
        {"unterminated last line", "one\ntwo", "two", ""},
        {"final lone cr", "one\r", "e$", ""},
        {"many lines", manyLines(200000, "\n"), "hit", ""},
        {"many crlf lines", manyLines(200000, "\r\n"), "hit$", ""},
        {"hits whole blocks apart", manyLines(200000, "\n", 45000), "hit", ""},
        {"literal alternatives", manyLines(100000, "\n"), "hit$|ine 99|x?ne 7\\d7 ", ""},
        {"literal after a class", "Agreement\nment\nAment ment\n", "[A-Z][a-z]+ment", ""},
        {"case-insensitive many lines", manyLines(100000, "\r"), "LINE 1\\d*7 HIT", "i"},
        {"case-insensitive words", "Meadow\nMEADOW x\nmeadow\nmeado\nmeadoW\n", "meadow|^MEAD$", "i"},
        {"crlf split by a read block", splitCrLf(), "^$|hit|a$", ""},
        {"crlf split by the first read", crLfAtTheFirstReadEnd(), "^$|hit|b$", ""},
        {"first matches in the third read", firstMatchesInTheThirdRead(), "hit", ""},
        {"first matches in the third read, by expression", firstMatchesInTheThirdRead(), "^h|t$", ""},
        {"only line ends", std::string(5000, '\n') + "hit\r\r\r\nhit\n", "hit", ""},
        {"one long line", std::string(3 << 20, 'b') + "c\nbc\n", "bc$", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testing::TreeBuilder tree;
        tree.file("f.txt", c.text);
        const std::string path = tree.pathText("f.txt");
        RegExpFlags flags;
        flags.ignoreCase = std::string(c.flags).find('i') != std::string::npos;
        flags.multiLine = std::string(c.flags).find('m') != std::string::npos;
        const std::string expected = expectedLines(c.text, c.pattern, flags, path);
        EXPECT_LINES(searchedLines(path, c.pattern, flags, false), testing::splitLines(expected));
        EXPECT_LINES(searchedLines(path, c.pattern, flags, true), testing::splitLines(expected)) << "with literals";
    }
}

TEST(FileSearchTest, AFileThatIsGoneOrNoLongerAFileIsReported) {
    testing::TreeBuilder tree;
    const std::string pipe = tree.pathText("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // a pipe put where a listed file was
    struct Unreadable {
        std::string path;
        std::string error;
    };
    const Unreadable kCases[] = {
        {"/no/such/dir/gone.txt", "cannot open /no/such/dir/gone.txt: No such file or directory"},
        {pipe, "cannot open " + pipe + ": not a regular file"},
    };
    const RegExp regExp("x", {}, RegExpSubject::lines);
    SearchPlan plan;
    plan.regExp = &regExp;
    FileSearcher searcher(plan);
    for (const Unreadable& c : kCases) {
        SCOPED_TRACE(c.path);
        BufferedOutput out;
        EXPECT_EQ(searcher.search(c.path, "shown.txt", out), FileSearchOutcome::readFailed);
        ConsoleBufferLogger logger;
        out.replay(logger);
        EXPECT_LINES(logger.contents(), {"d, search, file listen:shown.txt", "e, search, error. " + c.error});
    }
}

}  // namespace
}  // namespace qz
