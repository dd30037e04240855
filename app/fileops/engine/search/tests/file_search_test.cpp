// Line mode searches a block of lines at once; these cases check that it reports exactly the
// lines that matching each line on its own reports, with the same numbers.
#include "engine/search/file_search.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/loggers/sink_logger.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

struct InputFileForTest {
    explicit InputFileForTest(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~InputFileForTest() { ::close(fd); }
    InputFileForTest(const InputFileForTest&) = delete;
    InputFileForTest& operator=(const InputFileForTest&) = delete;
    int fd;
};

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

// Runs the parts on the calling thread and on three threads of its own, as idle workers would.
void shareOnThreads(std::size_t count, const std::function<void(std::size_t)>& part) {
    std::atomic<std::size_t> next{0};
    const auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++) part(i);
    };
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < 3; ++t) threads.emplace_back(take);
        take();
    }
}

// Runs every part on the calling thread, as when no worker is idle.
void shareNot(std::size_t count, const std::function<void(std::size_t)>& part) {
    for (std::size_t i = 0; i < count; ++i) part(i);
}

using Share = void (*)(std::size_t, const std::function<void(std::size_t)>&);

struct Searched {
    FileSearchOutcome outcome;
    std::string lines;
};

// The search of the file at `path`, whole or, with a part size, in parts run on several threads;
// `withLiterals`: skipping to the expression's required literals or run.
Searched searchFile(const std::string& path, const std::string& pattern, const RegExpFlags& flags, bool withLiterals,
                    std::uint64_t partSize = 0, Share share = shareOnThreads) {
    const RegExp regExp(pattern, flags, RegExpSubject::lines);
    SearchPlan plan;
    plan.regExp = &regExp;
    if (withLiterals) {
        plan.literals = regExp.requiredLiterals();
        plan.run = regExp.requiredRun();
    }
    plan.caselessLiterals = flags.ignoreCase;
    ReusePool<FileSearcher> searchers([&plan] { return std::make_unique<FileSearcher>(plan); });
    PartSharing parts;
    parts.partSize = partSize;
    parts.searchers = &searchers;
    parts.share = share;
    if (partSize > 0) plan.parts = &parts;
    FileSearcher searcher(plan);
    BufferedOutput out;
    const FileSearchOutcome outcome = searcher.search(path, path, out);
    ConsoleBufferLogger logger;
    out.replay(logger);
    return {outcome, logger.contents()};
}

std::string searchedLines(const std::string& path, const std::string& pattern, const RegExpFlags& flags,
                          bool withLiterals, std::uint64_t partSize = 0, Share share = shareOnThreads) {
    const Searched searched = searchFile(path, pattern, flags, withLiterals, partSize, share);
    EXPECT_EQ(searched.outcome, FileSearchOutcome::done);
    return searched.lines;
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

// Short lines with a "\r\n" whose "\r" ends the first read and whose "\n" starts the next.
std::string crLfAtTheFirstReadEnd() {
    std::string text;
    while (text.size() < kSearchBlockSize - 40) text += "a line\n";
    text += std::string(kSearchBlockSize - 1 - text.size(), 'b') + "\r\nhit\r\nb\r";
    return text;
}

// Lines are counted only up to the matches: a first read of plain "\n" lines without a match that
// ends at a line end, a second one whose lone "\r" ends are the file's first, ending with the "\r"
// of a "\r\n" whose "\n" starts the third read, and the first matches there, the last of them
// on a line without an end.
std::string firstMatchesInTheThirdRead() {
    constexpr std::size_t kRead = kSearchBlockSize;
    std::string text;
    while (text.size() < kRead - 20) text += "a line\n";
    text += std::string(kRead - 1 - text.size(), 'b') + "\n";
    for (int i = 0; text.size() < 2 * kRead - 40; ++i) text += i % 5 == 0 ? "cr line\r" : "lf line\n";
    text += std::string(2 * kRead - 1 - text.size(), 'c') + "\r\nhit\r\n\r\nx\rhit\n";
    for (int i = 0; i < 3000; ++i) text += "a\r\n";
    return text + "last hit";
}

// A short line, then one that nearly fills a read block by itself: what is left of the first
// read after the short line, nearly all of it, is kept for the next read at another place.
std::string nearlyABlockAfter(std::size_t shortLine) {
    std::string text = std::string(shortLine, 'a') + "hit\n";
    text += std::string(kSearchBlockSize - 70, 'b') + "hit\n";
    return text + "b hit\nc\n";
}

// `count` lines, each with a run of 25 to 34 letters between other bytes; some runs end a line.
std::string letterRuns(std::size_t count) {
    static const char* const kEnds[] = {"\r\n", "_x\n", "Q9\n", "\n", "\r"};
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const char letter = static_cast<char>((i % 2 == 0 ? 'a' : 'A') + i % 26);
        text += std::to_string(i) + (i % 4 == 0 ? " " : "") + std::string(25 + i % 10, letter) + kEnds[i % 5];
    }
    return text;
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
        {"multi-line flag",
         "a\xE2\x80\xA8"
         "b\nc",
         "^b", "m"},
        {"unterminated last line", "one\ntwo", "two", ""},
        {"final lone cr", "one\r", "e$", ""},
        {"many lines", manyLines(200000, "\n"), "hit", ""},
        {"many crlf lines", manyLines(200000, "\r\n"), "hit$", ""},
        {"hits whole blocks apart", manyLines(200000, "\n", 45000), "hit", ""},
        {"hits about a count chunk apart", manyLines(100000, "\n", 341), "hit", ""},
        {"lone cr ends, then hits in plain lines", std::string(70000, '\r') + manyLines(30000, "\n", 341), "hit", ""},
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
        {"nearly a block after a line of 0", nearlyABlockAfter(0), "hit", ""},
        {"nearly a block after a line of 40", nearlyABlockAfter(40), "hit", ""},
        {"nearly a block after a line of 63", nearlyABlockAfter(63), "hit", ""},
        {"runs of letters", letterRuns(20000), "[A-Za-z]{30}", ""},
        {"runs of letters at line ends", letterRuns(20000), "[a-z]{31}$", ""},
        {"a run of several classes", letterRuns(20000), "\\d[a-z]{33}\\w", ""},
        {"a run on more lines than match", letterRuns(20000), "[a-z]{26}[QR]", ""},
        {"a run after an assertion", letterRuns(5000) + "2019-07-31\n1-2019-07-3\n", "\\b\\d{4}-\\d\\d-\\d{2}", ""},
        {"a run of an optional class", "abc123\nab12\nabcd\n", "[a-c]{2}\\d?[0-9]{2}", ""},
        {"a run at the start of the second block",
         std::string(kSearchBlockSize - 10, 'x') + "\n" + std::string(40, 'y'), "y{35}", ""},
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
        // In parts: small ones (many rounds of parts, cuts in every kind of line end) and parts
        // around the size of a read; searched by the file's thread alone (lines written as they
        // come) and with helpers (lines kept and written after the parts before).
        for (const std::uint64_t partSize : {std::uint64_t{997}, std::uint64_t{kSearchBlockSize - 3}}) {
            for (const Share share : {shareNot, shareOnThreads}) {
                EXPECT_LINES(searchedLines(path, c.pattern, flags, true, partSize, share),
                             testing::splitLines(expected))
                    << "in parts of " << partSize << (share == shareNot ? " alone" : " with helpers");
            }
        }
    }
}

TEST(FileSearchTest, PartsAreCutAfterALineFeedAndCoverTheFile) {
    struct Cut {
        const char* name;
        std::string text;
        std::uint64_t partSize;
        std::vector<std::uint64_t> ends;  // of every part but the last
    };
    const Cut kCuts[] = {
        {"short lines", "aaa\nbbb\nccc\nddd\n", 5, {8}},
        {"a cut on a line feed", "aaaa\nbbbb\n", 5, {5}},
        {"crlf", "aa\r\nbb\r\ncc", 3, {4, 8}},
        {"lone cr ends are not cut", "a\rb\rc\rd\ne\n", 2, {8}},
        {"too small to cut", "abc\n", 4, {}},
        {"no line feed", std::string(10, 'x'), 3, {}},
        {"a line longer than a cut looks",
         std::string(70 << 10, 'x') + "\n" + std::string(10, 'y') + "\nz",
         1000,
         {(70 << 10) + 1}},
    };
    for (const Cut& c : kCuts) {
        SCOPED_TRACE(c.name);
        testing::TreeBuilder tree;
        tree.file("f.txt", c.text);
        const InputFileForTest file(tree.pathText("f.txt"));
        const std::vector<FilePart> parts = cutIntoParts(file.fd, c.text.size(), c.partSize);
        ASSERT_EQ(parts.size(), c.ends.size() + 1);
        std::uint64_t begin = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].begin, begin);
            EXPECT_EQ(parts[i].last, i + 1 == parts.size());
            if (i < c.ends.size()) {
                EXPECT_EQ(parts[i].end, c.ends[i]);
            }
            begin = parts[i].end;
        }
        EXPECT_EQ(parts.back().end, c.text.size());
    }
}

// A part that cannot be decoded: the parts before it are reported, then the file goes on in one
// piece from that part and fails as a search in one piece does.
// A file is read in blocks of the lines that end within kSearchBlockSize bytes of the block's
// start, wherever in its buffer a block is put: the lines reported before a malformed byte are
// those of the blocks before the one that holds it.
TEST(FileSearchTest, MalformedTextEndsTheFileAfterTheLinesOfTheBlocksBefore) {
    for (const std::size_t badLine : {std::size_t{9000}, std::size_t{15555}, std::size_t{19990}}) {
        SCOPED_TRACE(badLine);
        std::string text = manyLines(20000, "\n", 3);
        std::size_t bad = 0;
        for (std::size_t line = 0; line < badLine; ++line) bad = text.find('\n', bad) + 1;
        text[bad + 2] = '\xC3';
        std::size_t failing = 0;
        for (std::size_t start = 0;;) {
            const std::size_t cut = text.rfind('\n', start + kSearchBlockSize - 1) + 1;
            if (bad + 2 < cut) break;
            failing = start = cut;
        }
        testing::TreeBuilder tree;
        tree.file("f.txt", text);
        const std::string path = tree.pathText("f.txt");
        std::vector<std::string> expected =
            testing::splitLines(expectedLines(text.substr(0, failing), "hit", {}, path));
        expected.push_back("d, search, file listen:" + path);
        expected.push_back("e, search, error. invalid UTF-8 at byte " + std::to_string(bad + 2) + " of " + path);
        const Searched searched = searchFile(path, "hit", {}, true, 0, shareNot);
        EXPECT_EQ(searched.outcome, FileSearchOutcome::readFailed);
        EXPECT_LINES(searched.lines, expected);
    }
}

TEST(FileSearchTest, APartWithMalformedTextEndsTheFileAfterTheLinesBefore) {
    std::string text = manyLines(20000, "\n", 50);
    const std::size_t bad = text.size() - 5000;
    text[bad] = '\xFF';
    text += manyLines(100, "\n", 2);
    testing::TreeBuilder tree;
    tree.file("f.txt", text);
    const std::string path = tree.pathText("f.txt");
    constexpr std::uint64_t kPartSize = 997;
    const InputFileForTest file(path);
    std::uint64_t failing = 0;
    for (const FilePart& part : cutIntoParts(file.fd, text.size(), kPartSize)) {
        if (part.begin <= bad) failing = part.begin;
    }
    std::vector<std::string> expected = testing::splitLines(expectedLines(text.substr(0, failing), "hit", {}, path));
    expected.push_back("d, search, file listen:" + path);
    expected.push_back("e, search, error. invalid UTF-8 at byte " + std::to_string(bad) + " of " + path);
    for (const Share share : {shareNot, shareOnThreads}) {
        const Searched searched = searchFile(path, "hit", {}, true, kPartSize, share);
        EXPECT_EQ(searched.outcome, FileSearchOutcome::readFailed);
        EXPECT_LINES(searched.lines, expected);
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

// A directory of the source swapped for a link to a folder outside after the walk listed a file
// in it: the file is neither read nor, with a replacement, written.
TEST(FileSearchTest, AFileIsReachedOnlyBelowTheSource) {
    testing::TreeBuilder tree;
    tree.file("s/in/f.txt", "old\n").file("out/f.txt", "old\n");
    tree.symlink("s/sub", tree.path("out"));
    const std::string source = tree.pathText("s");
    const SourceFiles files(source, true);
    const RegExp regExp("old", {}, RegExpSubject::lines);
    SearchPlan plan;
    plan.regExp = &regExp;
    plan.replacing = true;
    plan.replacement = "new";
    plan.source = &files;
    FileSearcher searcher(plan);
    struct Reached {
        const char* relative;
        FileSearchOutcome outcome;
    };
    const Reached kCases[] = {{"sub/f.txt", FileSearchOutcome::readFailed}, {"in/f.txt", FileSearchOutcome::done}};
    for (const Reached& c : kCases) {
        SCOPED_TRACE(c.relative);
        BufferedOutput out;
        EXPECT_EQ(searcher.search(source + "/" + c.relative, "shown.txt", out), c.outcome);
    }
    EXPECT_EQ(tree.read("out/f.txt"), "old\n");
    EXPECT_EQ(tree.read("s/in/f.txt"), "new\n");
}

}  // namespace
}  // namespace qz
