// The search action's lines, replacements and failures over real trees.
#include "engine/search/search_action.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/results/tool_error.h"
#include "engine/search/testing/search_test_support.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::runSearch;
using testing::searchFor;

TEST(SearchActionTest, PrintsResultAndMatchingLines) {
    testing::TreeBuilder tree;
    // b.bin gets a "0 … isTextFile:false" line and is not searched. The empty e.txt still gets its
    // "1" result line, only without match lines.
    tree.file("a.txt", "FOO bar\nnothing\nfoo again\n")
        .file("b.bin", "foo")
        .file("c/d.md", "x\r\nfoo\r\n")
        .file("e.txt", "");
    const std::string a = tree.pathText("a.txt");
    const std::string b = tree.pathText("b.bin");
    const std::string d = tree.pathText("c/d.md");
    const std::string e = tree.pathText("e.txt");
    SearchOptions options = searchFor("foo");
    options.flags.ignoreCase = true;
    const testing::SearchRun run = runSearch(tree.root().string(), options);
    // Each result line "1 <path>  isTextFile:true" comes before that file's "i, L:<n>, I:<line>,
    // F:<path>" lines, and the run ends with "d, search, done.". The CRLF line of c/d.md is shown
    // as "foo", without its "\r".
    EXPECT_LINES(run.output,
                 {"1 " + a + "  isTextFile:true", "i, L:1, I:FOO bar, F:" + a, "i, L:3, I:foo again, F:" + a,
                  "0 " + b + "  isTextFile:false", "1 " + d + "  isTextFile:true", "i, L:2, I:foo, F:" + d,
                  "1 " + e + "  isTextFile:true", "d, search, done."});
    EXPECT_EQ(run.exitCode, 0);
}

TEST(SearchActionTest, AFileTooLargeToBufferKeepsItsPlaceInTheOutput) {
    std::string large = "hit first\n";
    const std::string filler = std::string(63, 'y') + "\n";
    std::size_t fillers = 0;
    for (; large.size() < (std::size_t{65} << 20); ++fillers) large += filler;
    large += "hit last\n";
    testing::TreeBuilder tree;
    tree.file("a.txt", "hit a\n").file("b.txt", large).file("c.txt", "x\nhit c\n");
    const std::string a = tree.pathText("a.txt");
    const std::string b = tree.pathText("b.txt");
    const std::string c = tree.pathText("c.txt");
    struct Case {
        std::vector<std::string> fields;
        std::string shown;  // what the fields show of b.txt before its path
    };
    // The size field adds b.txt's size, shown as "65.0M", between the ok field and the path.
    const Case kCases[] = {{{"ok"}, "1 "}, {{"ok", "size"}, "1  65.0M "}};
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.shown);
        const testing::SearchRun run = runSearch(tree.root().string(), searchFor("hit"), k.fields);
        const std::vector<std::string> lines = testing::splitLines(run.output);
        // The 8 lines are: a's result and match [0–1], b's result and two matches [2–4], c's
        // result and match [5–6], and done [7]. The checks hold b between a and c in path order.
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[2], k.shown + b + "  isTextFile:true");
        EXPECT_EQ(lines[3], "i, L:1, I:hit first, F:" + b);
        EXPECT_EQ(lines[4], "i, L:" + std::to_string(fillers + 2) + ", I:hit last, F:" + b);
        EXPECT_EQ(lines[6], "i, L:2, I:hit c, F:" + c);
        EXPECT_EQ(lines[1], "i, L:1, I:hit a, F:" + a);
        EXPECT_EQ(lines[7], "d, search, done.");
    }
}

TEST(SearchActionTest, ReplacesMatchesLiterallyAndRewritesLines) {
    struct Case {
        const char* name;
        const char* regexp;
        const char* replace;
        bool lineByLine;
        const char* before;
        const char* after;
        std::vector<std::string> lines;  // "i, " lines, without ", F:<path>"
    };
    // Line-by-line mode rewrites every line with an LF end, whatever end it had: "a\rx" becomes
    // "a\ny\n". "$1" is put in literally, not as group 1. Whole-text mode keeps the CRLFs and
    // reports one L:1 line holding the whole new text. "x*" matches empty at every position, so
    // "ab" becomes "-a-b-".
    const Case kCases[] = {
        {"crlf lines end in lf", "a", "b", true, "a1\r\nx\r\na2\r\n", "b1\nx\nb2\n", {"i, L:1, O:b1", "i, L:3, O:b2"}},
        {"last line gets its lf", "x", "y", true, "a\rx", "a\ny\n", {"i, L:2, O:y"}},
        {"mixed line ends", "a", "b", true, "a\nx\r\nb\ra", "b\nx\nb\nb\n", {"i, L:1, O:b", "i, L:4, O:b"}},
        {"dollar one is literal", "(a)", "$1", true, "a-a\n", "$1-$1\n", {"i, L:1, O:$1-$1"}},
        {"no match leaves the file alone", "zzz", "y", true, "a\r\nb", "a\r\nb", {}},
        {"whole text keeps line ends",
         "b\\r\\nc",
         "-",
         false,
         "a\r\nb\r\nc\r\n",
         "a\r\n-\r\n",
         {"i, L:1, O:a\r\n-\r\n"}},
        {"empty matches", "x*", "-", true, "ab\n\n", "-a-b-\n-\n", {"i, L:1, O:-a-b-", "i, L:2, O:-"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testing::TreeBuilder tree;
        // Mode 0640 is set so that the stat check below can show the rewritten file keeps its
        // permission bits.
        tree.file("f.txt", c.before).mode("f.txt", 0640);
        const std::string path = tree.pathText("f.txt");
        SearchOptions options = searchFor(c.regexp, c.replace);
        options.lineByLine = c.lineByLine;
        const testing::SearchRun run = runSearch(tree.root().string(), options);
        std::vector<std::string> expected = {"1 " + path + "  isTextFile:true"};
        for (const std::string& line : c.lines) expected.push_back(line + ", F:" + path);
        expected.push_back("d, search, done.");
        std::string joined;
        for (const std::string& line : expected) joined += line + "\n";
        EXPECT_LINES(run.output, testing::splitLines(joined));
        EXPECT_EQ(tree.read("f.txt"), c.after);
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        // f.txt must be the only entry left in the directory, so no temporary file stays beside it
        // after a replacement.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.root()), {}), 1) << "no temporary left";
    }
}

// A replacement keeps what each file is: a link inside the source is written through and stays a
// link; a link that leads outside, a file with a second hard link and a read-only file are each
// refused with a line and left as they are.
TEST(SearchActionTest, AReplacementKeepsWhatEachFileIs) {
    testing::TreeBuilder tree;
    tree.file("s/plain.txt", "old\n")
        .file("s/in/a.txt", "old\n")
        .file("s/in/b.txt", "old\n")
        .file("s/hard.txt", "old\n")
        .file("s/ro.txt", "old\n")
        .mode("s/ro.txt", 0444)
        .file("out/target.txt", "old\n");
    // link.txt is a relative link and absolute.txt an absolute link, both to files inside s, while
    // outside.txt climbs out of the source to out/target.txt.
    tree.symlink("s/link.txt", "in/a.txt")
        .symlink("s/absolute.txt", tree.path("s/in/b.txt"))
        .symlink("s/outside.txt", "../out/target.txt");
    // The second hard link raises s/hard.txt's link count to 2, the number its refusal quotes.
    std::filesystem::create_hard_link(tree.path("s/hard.txt"), tree.path("out/hard.txt"));
    const std::string source = tree.pathText("s");
    // Only the top level of the source is listed, so each file is reached once.
    const testing::SearchRun run = runSearch(source, searchFor("old", "new"), {"ok"}, "*.txt");
    struct Case {
        const char* file;     // below the tree
        const char* content;  // afterwards
        const char* refusal;  // the error after "cannot replace <path>: ", "" when replaced
    };
    const Case kCases[] = {
        {"s/plain.txt", "new\n", ""},
        {"s/in/a.txt", "new\n", ""},  // through s/link.txt
        {"s/in/b.txt", "new\n", ""},  // through s/absolute.txt
        {"out/target.txt", "old\n", ""},
        {"s/outside.txt", "old\n", "it is a symbolic link that leads outside "},
        {"s/hard.txt", "old\n", "it has 2 hard links, which a new file would part from it; it is left as it is"},
        {"out/hard.txt", "old\n", ""},
        {"s/ro.txt", "old\n", "it is read-only; it is left as it is"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(tree.read(c.file), c.content);
        // An empty refusal means no error line is expected for that file. out/target.txt and
        // out/hard.txt keep "old" because their refusals are reported under s/outside.txt and
        // s/hard.txt.
        if (*c.refusal == 0) continue;
        const std::string path = tree.pathText(c.file);
        // Each refusal must directly follow the file's "d, search, file replace:<path>" line.
        EXPECT_NE(run.output.find("d, search, file replace:" + path + "\ne, search, error. cannot replace " + path +
                                  ": " + c.refusal),
                  std::string::npos)
            << run.output;
    }
    // The outside-link reason goes on with the source path: "…leads outside <source>; its target
    // is left as it is".
    EXPECT_NE(run.output.find("leads outside " + source + "; its target is left as it is"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("s/link.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("s/absolute.txt")));
    EXPECT_TRUE(std::filesystem::equivalent(tree.path("s/hard.txt"), tree.path("out/hard.txt")));
    EXPECT_EQ(std::filesystem::status(tree.path("s/ro.txt")).permissions(), std::filesystem::perms(0444));
    // The refusals make the exit code 1, even though three files were replaced.
    EXPECT_EQ(run.exitCode, 1);
}

// The whole text is matched as one piece, however it is read.
TEST(SearchActionTest, WholeTextMatchesAcrossReadBlocks) {
    testing::TreeBuilder tree;
    // 3 << 20 gives 3 MiB of 'x' between the opening tag and "\n</div>", so one match has to span
    // many read blocks.
    const std::string filler(3 << 20, 'x');
    tree.file("page.html", "<div id=\"a\">" + filler + "\n</div>").file("other.html", "<div>\n");
    SearchOptions options = searchFor("<div id=\"a\">.*?<\\/div>");
    options.lineByLine = false;
    // dotAll lets the lazy ".*?" cross the newline before "</div>".
    options.flags.dotAll = true;
    const testing::SearchRun run = runSearch(tree.root().string(), options);
    const std::string other = tree.pathText("other.html");
    const std::string page = tree.pathText("page.html");
    // other.html has no match, since its div has no id. A whole-text match is reported as L:1 with
    // "......" in place of the text.
    EXPECT_LINES(run.output, {"1 " + other + "  isTextFile:true", "1 " + page + "  isTextFile:true",
                              "i, L:1, I:......, F:" + page, "d, search, done."});
}

TEST(SearchActionTest, BadFilesAreReportedAndTheSearchGoesOn) {
    testing::TreeBuilder tree;
    tree.file("a.txt", "fine\nab\xC3\n")  // cut-off sequence
        .file("b.docx", std::string("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00\x21\x00\xff\xfe", 16))
        .file("c.txt", "ab\n\ncd")
        .file("d.txt", std::string(200, 'a') + "\xED\xA0\x80");  // an encoded surrogate
    const std::string a = tree.pathText("a.txt");
    const std::string b = tree.pathText("b.docx");
    const std::string c = tree.pathText("c.txt");
    const std::string d = tree.pathText("d.txt");
    // The empty pattern matches at each position, so "-" goes between every pair of characters of
    // every file that decodes.
    const testing::SearchRun run = runSearch(tree.root().string(), searchFor("", "-"));
    // The byte offsets count from 0: in a.txt, "fine\nab" takes bytes 0–6, so the cut-off \xC3 is
    // byte 7; in b.docx, \xff is byte 14; in d.txt, the surrogate starts after 200 'a's. Each bad
    // file gets "file listen" and an error line, and the next file is still searched.
    EXPECT_LINES(run.output, {"1 " + a + "  isTextFile:true", "d, search, file listen:" + a,
                              "e, search, error. invalid UTF-8 at byte 7 of " + a, "1 " + b + "  isTextFile:true",
                              "d, search, file listen:" + b, "e, search, error. invalid UTF-8 at byte 14 of " + b,
                              "1 " + c + "  isTextFile:true", "i, L:1, O:-a-b-, F:" + c, "i, L:2, O:-, F:" + c,
                              "i, L:3, O:-c-d-, F:" + c, "1 " + d + "  isTextFile:true", "d, search, file listen:" + d,
                              "e, search, error. invalid UTF-8 at byte 200 of " + d, "d, search, done."});
    EXPECT_EQ(tree.read("a.txt"), "fine\nab\xC3\n") << "a file that fails to decode is never written";
    // The unterminated last line "cd" comes back with an LF end.
    EXPECT_EQ(tree.read("c.txt"), "-a-b-\n-\n-c-d-\n");
    // The decode errors leave the exit code at 0, unlike the match-limit failure below.
    EXPECT_EQ(run.exitCode, 0);
}

// A backtracking pattern over a long text needs more stack than a matcher may take: the file fails
// with the match limit, the others go on, and the run reports the failure.
TEST(SearchActionTest, AMatchPastTheMemoryBoundFailsItsFileAndTheRun) {
    testing::TreeBuilder tree;
    // The 4 Mi 'a's and the "c" sit on one line, so both modes meet the same long subject and must
    // fail the same way.
    tree.file("bt.txt", std::string(std::size_t{4} << 20, 'a') + "c\n").file("ok.txt", "abc\n");
    const std::string bt = tree.pathText("bt.txt");
    const std::string ok = tree.pathText("ok.txt");
    for (const bool lineByLine : {false, true}) {
        SCOPED_TRACE(lineByLine);
        SearchOptions options = searchFor("(a|b)*c");
        options.lineByLine = lineByLine;
        const testing::SearchRun run = runSearch(tree.root().string(), options);
        EXPECT_LINES(run.output,
                     {"1 " + bt + "  isTextFile:true", "d, search, file listen:" + bt,
                      "e, search, error. regular expression match failed: match limit exceeded in " + bt,
                      "1 " + ok + "  isTextFile:true",
                      std::string("i, L:1, I:") + (lineByLine ? "abc" : "......") + ", F:" + ok, "d, search, done."});
        // The match-limit failure sets the run's exit code to 1.
        EXPECT_EQ(run.exitCode, 1);
    }
}

TEST(SearchActionTest, AFileThatCannotBeWrittenBackKeepsItsContent) {
    if (!std::filesystem::exists("/proc/self/comm")) GTEST_SKIP() << "no /proc";
    // Nobody, not even root, can create a file beside /proc/<pid>/comm. The link is the source
    // itself, so the user named what it leads to.
    testing::TreeBuilder tree;
    tree.symlink("comm.txt", "/proc/self/comm");
    const std::string path = tree.pathText("comm.txt");
    // "^" matches at the start of each line, so a replacement is attempted. The expected error
    // names "comm", the target's file name, not the link's.
    const testing::SearchRun run = runSearch(path, searchFor("^", ">"));
    const std::string lines = run.output;
    EXPECT_NE(lines.find("d, search, file replace:" + path + "\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("e, search, error. cannot create a temporary file for comm: "), std::string::npos) << lines;
    EXPECT_EQ(run.exitCode, 1);
}

TEST(SearchActionTest, ExtraPairsStayInTheResolver) {
    testing::TreeBuilder tree;
    tree.file("a.cfg", "key\n").file("Makefile", "key\n").file("notes.TXT", "key\n");
    // Both runs share this resolver. The first run's extraMimeTypes pair adds cfg, and the second
    // run, given no pairs, still finds a.cfg as text. Makefile has no extension and stays
    // non-text. notes.TXT counts through its lower-cased extension.
    TextMimeResolver resolver;
    SearchOptions first = searchFor("key");
    first.resolver = &resolver;
    first.extraMimeTypes = {{"cfg", "text/plain"}};
    runSearch(tree.root().string(), first);
    SearchOptions later = searchFor("key");
    later.resolver = &resolver;
    const testing::SearchRun run = runSearch(tree.root().string(), later);
    const std::string cfg = tree.pathText("a.cfg");
    const std::string makefile = tree.pathText("Makefile");
    const std::string notes = tree.pathText("notes.TXT");
    EXPECT_LINES(run.output,
                 {"0 " + makefile + "  isTextFile:false", "1 " + cfg + "  isTextFile:true", "i, L:1, I:key, F:" + cfg,
                  "1 " + notes + "  isTextFile:true", "i, L:1, I:key, F:" + notes, "d, search, done."});
}

TEST(SearchActionTest, AnInvalidExpressionFailsBeforeAnyLine) {
    testing::TreeBuilder tree;
    tree.file("a.txt", "x\n");
    // The exception carries the pattern as "/(ab/u", with its flag letter, and the parser's
    // reason. runSearch must throw, so reaching FAIL means no error was raised.
    SearchOptions options = searchFor("(ab");
    options.flags.unicode = true;
    try {
        runSearch(tree.root().string(), options);
        FAIL() << "no error";
    } catch (const ToolError& e) {
        EXPECT_EQ(e.message(), "err: invalid regexp /(ab/u: unterminated group");
    }
    // A source that does not exist throws ArgumentError instead of writing lines.
    EXPECT_THROW(runSearch(tree.pathText("missing"), searchFor("x")), ArgumentError);
}

}  // namespace
}  // namespace qz
