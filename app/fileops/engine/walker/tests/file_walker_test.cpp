// The walker's input check, its exit-code stop and the channels it fills.
#include "engine/walker/file_walker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/loggers/sink_logger.h"
#include "engine/platform/profile.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

// `windows` selects the Windows profile; `problems` is the joined text expected; `exitCode` is
// what the case's own ExitStatus holds afterwards.
struct CheckCase {
    const char* name;
    bool windows;
    std::string source;
    std::string pattern;
    std::vector<std::string> excludes;
    std::string target;
    std::string problems;
    int exitCode;
};

TEST(FileWalkerTest, CheckWalkerInputsReportsEveryProblemInOrder) {
    testing::TreeBuilder tree;
    tree.file("a.txt");
    const std::string root = tree.root().string();
    // The problem texts follow a fixed order (target, path, pattern, excludes); a source that is
    // both missing and holds an undefined variable yields two path entries, and a missing source
    // sets 127.
    const CheckCase cases[] = {
        {"missing source, empty pattern (windows)",
         true,
         "C:\\x",
         "",
         {},
         "",
         "path: notFound, C:\\x;pattern: isEmpty",
         127},
        {"missing source, empty pattern",
         false,
         "/no/such/x",
         "",
         {},
         "",
         "path: notFound, /no/such/x;pattern: isEmpty",
         127},
        {"all well", false, root, "**", {"**.log"}, "/t", "", 0},
        {"undefined variables",
         false,
         root + "/${NOPE}",
         "$NOPE2",
         {"ok", "%NOPE3%"},
         "/t/${X}",
         ("target: undef.var,/t/${X};path: notFound, " + root + "/${NOPE};path: undef.var, " + root +
          "/${NOPE};pattern: undef.var, $NOPE2;excludes: undef.var, %NOPE3%"),
         127},
        {"defined variables expand", false, "${TOP}", "*.${EXT}", {"$SKIP"}, "", "", 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Held in an optional so the Windows profile lasts for one case only and is dropped at the
        // end of the iteration.
        std::optional<ScopedProfile> profile;
        if (c.windows) profile.emplace(PlatformProfile::forWindows());
        // A fresh exit status per case, so a code set by one case cannot leak into the next.
        ExitStatus status;
        WalkerOptions options;
        options.source = c.source;
        options.pattern = c.pattern;
        options.excludes = c.excludes;
        // The same variables for every case; a name not among them stays unexpanded and is
        // reported as undef.var.
        options.variables = {{"TOP", root}, {"EXT", "txt"}, {"SKIP", "x"}};
        FileWalker walker(options, status);
        EXPECT_EQ(walker.checkWalkerInputs(c.target), c.problems);
        EXPECT_EQ(status.code(), c.exitCode);
        // A different target with its own undefined variable still gets the first text back, since
        // the result is computed once and then reused.
        EXPECT_EQ(walker.checkWalkerInputs("/other/${Y}"), c.problems) << "computed once";
    }
}

// "${TOP}/./d/../d/" expands and normalises to TOP/d: the "." goes, "d/.." collapses and the
// trailing slash is dropped.
TEST(FileWalkerTest, ExpandsNormalisesAndDumps) {
    testing::TreeBuilder tree;
    tree.file("d/a.txt");
    WalkerOptions options;
    options.source = "${TOP}/./d/../d/";
    options.pattern = "*.${EXT}";
    options.excludes = {"${TOP}/x"};
    options.sizes = {0, 10};
    options.variables = {{"TOP", tree.root().string()}, {"EXT", "txt"}};
    ExitStatus status;
    FileWalker walker(options, status);
    EXPECT_EQ(walker.source(), tree.pathText("d"));
    EXPECT_EQ(walker.pathType(), EntryType::directory);
    // Checks the fixed key order; the env entry lists EXT before TOP although they were given the
    // other way round, and empty times print as "[]".
    const auto map = walker.toMap();
    const std::vector<std::pair<std::string, std::string>> expected{
        {"os", "linux"},
        {"path", tree.pathText("d")},
        {"pattern", "*.txt"},
        {"excludes", "[" + tree.root().string() + "/x]"},
        {"sizes", "[0, 10]"},
        {"times", "[]"},
        {"env", "{EXT: txt, TOP: " + tree.root().string() + "}"},
    };
    EXPECT_EQ(map, expected);
}

// Gathers every record of the channel and every listing error (prefixed "! ") in walk order,
// always returning true so nothing stops the walk early.
std::vector<std::string> walkAll(FileWalker& walker, Channel channel) {
    std::vector<std::string> lines;
    walker.walk(
        channel,
        [&](const FilteredEntry& entry) {
            // Accepted records carry an empty reason, so their line is the bare path.
            lines.push_back(entry.path + (entry.reason.empty() ? "" : " " + entry.reason));
            return true;
        },
        [&](const std::string& error) {
            lines.push_back("! " + error);
            return true;
        });
    return lines;
}

TEST(FileWalkerTest, ChannelsSplitAcceptedAndRejected) {
    testing::TreeBuilder tree;
    // a.txt passes; b.log and sub/c.log hit the exclude; sub/big.txt at 200000 bytes lies above
    // the 100000 upper bound.
    tree.file("a.txt").file("b.log").file("sub/c.log").sizedFile("sub/big.txt", 200000);
    const std::string r = tree.root().string();
    WalkerOptions options;
    options.source = r;
    options.excludes = {"**.log"};
    options.sizes = {0, 100000};
    // A new walker for each channel, because a walker walks only once.
    for (const Channel channel : {Channel::accepted, Channel::rejected}) {
        ExitStatus status;
        FileWalker walker(options, status);
        const auto lines = walkAll(walker, channel);
        if (channel == Channel::accepted) {
            // The directory sub itself passes and is listed among the accepted entries.
            EXPECT_EQ(lines, (std::vector<std::string>{r + "/a.txt", r + "/sub"}));
        } else {
            EXPECT_EQ(lines, (std::vector<std::string>{r + "/b.log _isInExcludes_, **.log",
                                                       r + "/sub/big.txt _isNotInSizes_, [0, 100000], size:200000",
                                                       r + "/sub/c.log _isInExcludes_, **.log"}));
        }
    }
}

TEST(FileWalkerTest, FileSourceListsThatFile) {
    testing::TreeBuilder tree;
    tree.file("one.txt", "abc");
    WalkerOptions options;
    options.source = tree.pathText("one.txt");
    // A pattern that matches nothing, to show that a file source is listed without going through
    // the pattern.
    options.pattern = "nothing-matches-this";
    ExitStatus status;
    FileWalker walker(options, status);
    EXPECT_EQ(walkAll(walker, Channel::accepted), std::vector<std::string>{tree.pathText("one.txt")});
}

TEST(FileWalkerTest, WalkWhileExitCodeIsSetPrintsTheCodeAndYieldsNothing) {
    // The line goes through the walker's logger: its own console one (standard output) on the
    // command line, the run's own in the desktop, where standard output sees nothing.
    for (const int code : {1, 130}) {
        for (const bool runLogger : {false, true}) {
            SCOPED_TRACE(std::to_string(code) + (runLogger ? ", the run's logger" : ", the walker's own"));
            testing::TreeBuilder tree;
            tree.file("a.txt");
            WalkerOptions options;
            options.source = tree.root().string();
            ExitStatus status;
            // The code is set before the walker exists, as an earlier step in the run would have
            // left it.
            status.set(code);
            FileWalker walker(options, status);
            ConsoleBufferLogger logger;
            // Only in the second pass is the console logger replaced, so the line must then reach
            // the buffer and not standard output.
            if (runLogger) walker.setLogger(logger);
            ::testing::internal::CaptureStdout();
            const auto lines = walkAll(walker, Channel::accepted);
            const std::string line = "----exitCode:" + std::to_string(code) + "---\n";
            EXPECT_EQ(::testing::internal::GetCapturedStdout(), runLogger ? "" : line);
            EXPECT_EQ(logger.contents(), runLogger ? line : "");
            EXPECT_TRUE(lines.empty());
        }
    }
    // 127 (a missing source earlier in the run) does not stop later walks.
    testing::TreeBuilder tree;
    tree.file("a.txt");
    WalkerOptions options;
    options.source = tree.root().string();
    ExitStatus status;
    // 127 is left set, yet the walk below still yields a.txt.
    status.set(127);
    FileWalker walker(options, status);
    EXPECT_EQ(walkAll(walker, Channel::accepted), std::vector<std::string>{tree.pathText("a.txt")});
}

}  // namespace
}  // namespace qz
