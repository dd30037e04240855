/*
 * Tests cleanEntries through the shared walker fixture: each case builds a temp tree, runs the
 * action and checks the result lines, which entries still exist and the exit code. A deleted file
 * writes "1   clean <path>", a file that could not be deleted writes "0   clean <path>", and a
 * completed run ends with "d, clean, done.". Several cases run once with errexit and once without
 * and expect the same lines up to where errexit stops. Undeletable files come from LockedEntry,
 * and a test skips itself when the machine cannot lock entries.
 */
#include "engine/removal/clean_action.h"

#include <algorithm>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/results/tool_error.h"
#include "locked_entry.h"
#include "removal_fixture.h"
#include "testing/line_diff.h"

namespace qz {
namespace {

using testing::LockedEntry;
using testing::runOnWalker;
using testing::TreeBuilder;

// Only the ok flag and action columns, so each result line is just the flag, the action name and
// the path.
const std::vector<std::string> kFields = {"ok", "action"};

// Wraps cleanEntries in a function of the shape runOnWalker takes as its action.
void clean(FileWalker& walker) { cleanEntries(walker); }

// Only accepted files go: the excluded keep.log stays, and no directory is removed, not even the
// empty t/empty or the emptied t/sub.
TEST(CleanEntriesTest, DeletesAcceptedFilesOnly) {
    TreeBuilder tree;
    tree.file("t/a.txt", "a").file("t/keep.log", "log").file("t/sub/b.txt", "b").dir("t/empty");
    WalkerOptions options;
    options.excludes = {"**.log"};
    const auto out = runOnWalker(tree.pathText("t"), true, kFields, clean, options);
    EXPECT_LINES(out.lines, {"1   clean " + tree.pathText("t/a.txt"), "1   clean " + tree.pathText("t/sub/b.txt"),
                             "d, clean, done."});
    EXPECT_FALSE(tree.exists("t/a.txt"));
    EXPECT_FALSE(tree.exists("t/sub/b.txt"));
    EXPECT_TRUE(tree.exists("t/keep.log"));
    EXPECT_TRUE(tree.exists("t/empty"));
    EXPECT_TRUE(tree.exists("t/sub"));
    EXPECT_EQ(out.exitCode, 0);
}

TEST(CleanEntriesTest, WithoutErrexitWritesTheSameLinesInWalkOrder) {
    // Without errexit the deletions run on worker threads; the output must not show it.
    std::string outputs[2];
    for (const bool errexit : {true, false}) {
        TreeBuilder tree;
        // Sixty files over seven directories chosen by i % 7; f8, for one, lands in t/d1.
        for (int i = 0; i < 60; ++i) tree.file("t/d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".txt", "x");
        const auto out = runOnWalker(tree.pathText("t"), errexit, kFields, clean);
        EXPECT_FALSE(tree.exists("t/d0/f0.txt"));
        std::string lines = out.lines;
        // Each run has its own temp tree, so its root text is swapped for a fixed marker before
        // the two outputs are compared.
        for (std::size_t at; (at = lines.find(tree.pathText(""))) != std::string::npos;) {
            lines.replace(at, tree.pathText("").size(), "<root>/");
        }
        outputs[errexit ? 0 : 1] = lines;
    }
    // Sixty clean lines plus the closing done line make 61.
    EXPECT_EQ(testing::splitLines(outputs[0]).size(), 61u);
    EXPECT_LINES(outputs[1], testing::splitLines(outputs[0]));
}

TEST(CleanEntriesTest, FileSourceDeletesJustThatFile) {
    TreeBuilder tree;
    tree.file("t/a.txt", "a").file("t/b.txt", "b");
    const auto out = runOnWalker(tree.pathText("t/a.txt"), true, kFields, clean);
    EXPECT_LINES(out.lines, {"1   clean " + tree.pathText("t/a.txt"), "d, clean, done."});
    EXPECT_FALSE(tree.exists("t/a.txt"));
    EXPECT_TRUE(tree.exists("t/b.txt"));
}

TEST(CleanEntriesTest, DeletesALinkButNotItsTarget) {
    TreeBuilder tree;
    tree.file("outside/keep.txt", "keep").symlink("t/link.txt", tree.path("outside/keep.txt"));
    const auto out = runOnWalker(tree.pathText("t"), true, kFields, clean);
    EXPECT_LINES(out.lines, {"1   clean " + tree.pathText("t/link.txt"), "d, clean, done."});
    EXPECT_FALSE(std::filesystem::is_symlink(tree.path("t/link.txt")));
    EXPECT_EQ(tree.read("outside/keep.txt"), "keep");
}

// The missing source surfaces as an ArgumentError thrown out of the run, not as a result line.
TEST(CleanEntriesTest, MissingSourceFailsTheInputCheck) {
    TreeBuilder tree;
    EXPECT_THROW(runOnWalker(tree.pathText("nothing"), true, kFields, clean), ArgumentError);
}

TEST(CleanEntriesTest, AFileThatCannotBeDeletedGetsOkZeroAndErrexitStopsThere) {
    struct Case {
        bool errexit;
        bool laterFileDeleted;
    };
    // With errexit the run stops at the failure, so t/b.txt, later in walk order, stays; without
    // it t/b.txt is deleted too.
    const Case kCases[] = {{true, false}, {false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit ? "errexit" : "no errexit");
        TreeBuilder tree;
        tree.file("t/a/locked.txt", "x").file("t/b.txt", "b");
        LockedEntry lock(tree.path("t/a"));
        if (!lock.locked()) GTEST_SKIP() << "cannot lock entries on this machine";
        const auto out = runOnWalker(tree.pathText("t"), c.errexit, kFields, clean);
        const std::vector<std::string> lines = testing::splitLines(out.lines);
        ASSERT_GE(lines.size(), 2u) << out.lines;
        // The error line comes first because t/a/locked.txt precedes t/b.txt in walk order.
        EXPECT_EQ(lines[0], "e, clean, data, delete " + tree.pathText("t/a/locked.txt"));
        EXPECT_NE(out.lines.find("0   clean " + tree.pathText("t/a/locked.txt") + "\n"), std::string::npos);
        EXPECT_EQ(out.lines.find("1   clean " + tree.pathText("t/b.txt")) != std::string::npos, c.laterFileDeleted);
        EXPECT_TRUE(tree.exists("t/a/locked.txt"));
        EXPECT_EQ(tree.exists("t/b.txt"), !c.laterFileDeleted);
        // Only errexit turns the failure into exit code 1; without it the code stays 0 although a
        // line shows 0.
        EXPECT_EQ(out.exitCode, c.errexit ? 1 : 0);
    }
}

TEST(CleanEntriesTest, AFailureInTheMiddleHasItsLinesAtItsPlace) {
    // Enough files before and after the failing one that, without errexit, several workers
    // delete at once; the lines must still come exactly in walk order.
    struct Case {
        bool errexit;
        bool laterFilesDeleted;
        int exitCode;
    };
    const Case kCases[] = {{true, false, 1}, {false, true, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit ? "errexit" : "no errexit");
        TreeBuilder tree;
        std::vector<std::string> before;
        std::vector<std::string> after;
        for (int i = 0; i < 40; ++i) {
            const std::string name = "t/a" + std::to_string(i % 4) + "/f" + std::to_string(i) + ".txt";
            tree.file(name, "x");
            before.push_back(name);
        }
        for (int i = 0; i < 40; ++i) {
            const std::string name = "t/c" + std::to_string(i % 4) + "/g" + std::to_string(i) + ".txt";
            tree.file(name, "x");
            after.push_back(name);
        }
        // Sorted so the expected order follows the walk's name order rather than creation order:
        // in t/a0 that is f0, f12, f16, f20, f24, f28, f32, f36, f4, f8.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        // t/b sorts between the a and c directories, so its failure falls in the middle of the
        // walk.
        tree.file("t/b/locked.txt", "x");
        LockedEntry lock(tree.path("t/b"));
        if (!lock.locked()) GTEST_SKIP() << "cannot lock entries on this machine";
        const auto out = runOnWalker(tree.pathText("t"), c.errexit, kFields, clean);

        const std::string locked = tree.pathText("t/b/locked.txt");
        // Root sets the immutable flag, other users take the directory's write permission.
        const char* reason = std::strerror(geteuid() == 0 ? EPERM : EACCES);
        std::vector<std::string> expected;
        for (const std::string& name : before) expected.push_back("1   clean " + tree.pathText(name));
        // A failure yields four lines in this order: the data error, the cancelOnError state, the
        // error text with the system reason, then the 0 result line.
        expected.push_back("e, clean, data, delete " + locked);
        expected.push_back(std::string("d, clean, cancelOnError:") + (c.errexit ? "true" : "false"));
        expected.push_back("e, clean, error. cannot delete " + locked + ": " + reason);
        expected.push_back("0   clean " + locked);
        // Only without errexit do the later files follow, closed by the done line.
        if (c.laterFilesDeleted) {
            for (const std::string& name : after) expected.push_back("1   clean " + tree.pathText(name));
            expected.push_back("d, clean, done.");
        }
        EXPECT_LINES(out.lines, expected);
        // The last file before the failure in walk order must be gone in both modes.
        EXPECT_FALSE(tree.exists(before.back()));
        for (const std::string& name : after) EXPECT_EQ(tree.exists(name), !c.laterFilesDeleted) << name;
        EXPECT_TRUE(tree.exists("t/b/locked.txt"));
        EXPECT_EQ(out.exitCode, c.exitCode);
    }
}

}  // namespace
}  // namespace qz
