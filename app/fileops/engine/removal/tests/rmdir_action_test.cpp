/*
 * Tests removeDirectories, the rmdir action, through the walker fixture with the fields ok, action
 * and extra. Each case checks the result lines, which directories and files remain and the exit
 * code. Removed directories come deepest first, one "1   rmdir <path> <extra>" each, with "source"
 * in the extra column for the source itself and no line for it under keeptop. Failure cases lock a
 * directory with LockedEntry and run with and without errexit.
 */
#include "engine/removal/rmdir_action.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "locked_entry.h"
#include "removal_fixture.h"
#include "testing/line_diff.h"

namespace qz {
namespace {

using testing::LockedEntry;
using testing::runOnWalker;
using testing::TreeBuilder;

// The extra column stays empty for inner directories, which leaves a trailing space, and reads
// "source" for the source.
const std::vector<std::string> kFields = {"ok", "action", "extra"};

// The closure captures both flags by value, so it stays valid after rmdir returns.
std::function<void(FileWalker&)> rmdir(bool force, bool keeptop) {
    return [=](FileWalker& walker) { removeDirectories(walker, force, keeptop); };
}

// t holds a/b (empty) and c/f.txt.
void buildSample(TreeBuilder& tree) { tree.dir("t/a/b").file("t/c/f.txt", "f"); }

TEST(RemoveDirectoriesTest, RemovesDeepestFirstWithAndWithoutForce) {
    struct Case {
        const char* name;
        bool force;
        bool keeptop;
        std::vector<std::string> lines;  // relative paths after "1   rmdir "; the source is "t"
        std::vector<std::string> remaining;
    };
    // Without force t/c and t still hold entries and stay, yet their lines show 1: a kept
    // directory counts as no failure.
    const Case kCases[] = {
        {"without force, only empty ones go", false, false, {"t/a/b ", "t/a ", "t/c ", "t source"}, {"t/c/f.txt"}},
        {"keeptop keeps the source and prints no line for it", false, true, {"t/a/b ", "t/a ", "t/c "}, {"t/c/f.txt"}},
        {"force removes all four", true, false, {"t/a/b ", "t/a ", "t/c ", "t source"}, {}},
        {"force with keeptop", true, true, {"t/a/b ", "t/a ", "t/c "}, {"t"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        buildSample(tree);
        const auto out = runOnWalker(tree.pathText("t"), true, kFields, rmdir(c.force, c.keeptop));
        std::vector<std::string> expected;
        for (const std::string& line : c.lines) expected.push_back("1   rmdir " + tree.pathText(line));
        EXPECT_LINES(out.lines, expected);
        // t/a/b and t/a go in every case, since t/a holds nothing but t/a/b.
        for (const char* dir : {"t/a/b", "t/a"}) EXPECT_FALSE(tree.exists(dir)) << dir;
        EXPECT_EQ(tree.exists("t/c"), !c.force);
        for (const std::string& path : c.remaining) EXPECT_TRUE(tree.exists(path)) << path;
        EXPECT_EQ(out.exitCode, 0);
    }
}

// An excluded directory is no candidate, but the walk goes on into it: the directories below it
// are removed in their turn, with their whole paths, one after another or their files on all cores.
TEST(RemoveDirectoriesTest, DirectoriesBelowAnExcludedOneKeepTheirPaths) {
    struct Case {
        const char* name;
        bool force;
        bool errexit;
        std::vector<std::string> remaining;
    };
    // Without force the directories holding files stay; with force nothing remains, not even the
    // excluded skip.
    const Case kCases[] = {
        {"without force", false, true, {"t/a/skip/x/f.txt", "t/b"}},
        {"with force, one after another", true, true, {}},
        {"with force, files on all cores first", true, false, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        tree.file("t/a/skip/x/f.txt", "f").dir("t/a/skip/z").file("t/b/g.txt", "g").dir("t/b/y");
        WalkerOptions options;
        options.excludes = {"**/skip"};
        const auto out = runOnWalker(tree.pathText("t"), c.errexit, kFields, rmdir(c.force, false), options);
        std::vector<std::string> expected;
        // Ordered by depth, not by subtree: the two level-four directories, then t/b/y, then t/a
        // and t/b, then the source; t/a/skip itself gets no line.
        for (const char* line : {"t/a/skip/x ", "t/a/skip/z ", "t/b/y ", "t/a ", "t/b ", "t source"}) {
            expected.push_back("1   rmdir " + tree.pathText(line));
        }
        EXPECT_LINES(out.lines, expected);
        // Force removes t with everything below it, the excluded directory included.
        EXPECT_EQ(tree.exists("t"), !c.force);
        for (const std::string& path : c.remaining) EXPECT_TRUE(tree.exists(path)) << path;
        EXPECT_EQ(out.exitCode, 0);
    }
}

TEST(RemoveDirectoriesTest, ForceNeverReachesThroughALink) {
    TreeBuilder tree;
    tree.file("outside/keep.txt", "keep").dir("outside/sub").dir("t/d").symlink("t/d/link", tree.path("outside"));
    const auto out = runOnWalker(tree.pathText("t"), true, kFields, rmdir(true, false));
    EXPECT_EQ(out.exitCode, 0) << out.lines;
    EXPECT_FALSE(tree.exists("t"));
    EXPECT_EQ(tree.read("outside/keep.txt"), "keep");
    // The directory inside the link's target survives, so force did not descend through t/d/link.
    EXPECT_TRUE(tree.exists("outside/sub"));
}

TEST(RemoveDirectoriesTest, AFailureSetsTheExitCodeAndErrexitStopsAfterIt) {
    struct Case {
        bool errexit;
    };
    const Case kCases[] = {{true}, {false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit ? "errexit" : "no errexit");
        TreeBuilder tree;
        tree.file("t/locked/sub/f.txt", "f");
        LockedEntry lock(tree.path("t/locked/sub"));
        if (!lock.locked()) GTEST_SKIP() << "cannot lock entries on this machine";
        const auto out = runOnWalker(tree.pathText("t"), c.errexit, kFields, rmdir(true, false));
        std::vector<std::string> lines = testing::splitLines(out.lines);
        // A failure writes the error line, an empty line, then the 0 line for the directory
        // holding the file.
        ASSERT_GE(lines.size(), 3u) << out.lines;
        EXPECT_EQ(lines[0].rfind("e, rmdir, delete, cannot remove " + tree.pathText("t/locked/sub/f.txt") + ": ", 0),
                  0u)
            << lines[0];
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], "0   rmdir " + tree.pathText("t/locked/sub") + " ");
        // The failure sets exit code 1 whether or not errexit is on.
        EXPECT_EQ(out.exitCode, 1);
        EXPECT_TRUE(tree.exists("t/locked/sub/f.txt"));
        // Without errexit the parents are tried too and fail in their turn (their child stays).
        EXPECT_EQ(lines.size() > 3, !c.errexit) << out.lines;
    }
}

TEST(RemoveDirectoriesTest, AForcedFailureInTheMiddleHasItsLinesAtItsPlace) {
    // Without errexit the files go first on all cores; the lines must be those of a removal that
    // deletes every directory's files in its turn.
    struct Case {
        bool errexit;
        bool laterRemoved;
    };
    const Case kCases[] = {{true, false}, {false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit ? "errexit" : "no errexit");
        TreeBuilder tree;
        // Names of one length, so the directories come in walk order: a0 to a3, b0, c0 to c3.
        const std::vector<std::string> before = {"t/a0", "t/a1", "t/a2", "t/a3"};
        const std::vector<std::string> after = {"t/c0", "t/c1", "t/c2", "t/c3"};
        // Ten files in each of a0 to a3 and c0 to c3, so several directories have files to delete
        // at once.
        for (const auto* group : {&before, &after}) {
            for (const std::string& dir : *group) {
                for (int i = 0; i < 10; ++i) tree.file(dir + "/f" + std::to_string(i) + ".txt", "x");
            }
        }
        tree.file("t/b0/f.txt", "x");
        LockedEntry lock(tree.path("t/b0"));
        if (!lock.locked()) GTEST_SKIP() << "cannot lock entries on this machine";
        const auto out = runOnWalker(tree.pathText("t"), c.errexit, kFields, rmdir(true, false));

        // Root sets the immutable flag, other users take the directory's write permission.
        const std::string failure = "e, rmdir, delete, cannot remove " + tree.pathText("t/b0/f.txt") + ": " +
                                    std::strerror(geteuid() == 0 ? EPERM : EACCES);
        std::vector<std::string> expected;
        for (const std::string& dir : before) expected.push_back("1   rmdir " + tree.pathText(dir) + " ");
        expected.insert(expected.end(), {failure, "", "0   rmdir " + tree.pathText("t/b0") + " "});
        // Only without errexit does the walk go on past t/b0.
        if (c.laterRemoved) {
            for (const std::string& dir : after) expected.push_back("1   rmdir " + tree.pathText(dir) + " ");
            // The source still holds the locked directory and fails on the same file.
            expected.insert(expected.end(), {failure, "", "0   rmdir " + tree.pathText("t") + " source"});
        }
        EXPECT_LINES(out.lines, expected);
        for (const std::string& dir : before) EXPECT_FALSE(tree.exists(dir)) << dir;
        for (const std::string& dir : after) EXPECT_EQ(tree.exists(dir + "/f0.txt"), !c.laterRemoved) << dir;
        EXPECT_TRUE(tree.exists("t/b0/f.txt"));
        EXPECT_EQ(out.exitCode, 1);
    }
}

TEST(RemoveDirectoriesTest, AWalkStoppedByTheExitCodeRemovesNothing) {
    TreeBuilder tree;
    buildSample(tree);
    ExitStatus status;
    // The exit status is already 1 before the walk begins, which is what stops it.
    status.set(1);
    ConsoleBufferLogger logger;
    WalkerOptions options;
    options.source = tree.pathText("t");
    FileWalker walker(options, status);
    walker.setLogger(logger);
    ::testing::internal::CaptureStdout();
    removeDirectories(walker, true, false);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The logger holds only the exit-code marker, so no result line was written.
    EXPECT_EQ(logger.contents(), "----exitCode:1---\n");
    EXPECT_TRUE(tree.exists("t/a/b"));
    EXPECT_TRUE(tree.exists("t/c/f.txt"));
}

}  // namespace
}  // namespace qz
