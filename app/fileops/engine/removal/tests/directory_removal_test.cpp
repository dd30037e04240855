/*
 * Tests removeDirectoryAt on its own, outside any walk: a call names a directory through a
 * descriptor and a name, with a force flag, and returns an outcome (removed, kept, missing or
 * failed) and an error text. Without force only an empty directory goes and anything holding
 * entries, or a link, is kept without error. With force the whole content goes but no link target
 * is touched. A failure's text names the entry that could not be removed, not the top directory.
 */
#include "engine/removal/directory_removal.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include "locked_entry.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::LockedEntry;
using testing::TreeBuilder;

// Names the directory by its whole path relative to the current directory, passing that same text
// for both string arguments.
RemoveResult removeAt(const TreeBuilder& tree, const char* relative, bool force) {
    return removeDirectoryAt(AT_FDCWD, tree.pathText(relative), tree.pathText(relative), force);
}

TEST(DirectoryRemovalTest, RemovesEmptyDirectoriesAndKeepsOthersWithoutForce) {
    struct Case {
        const char* name;
        const char* dir;
        RemoveOutcome outcome;
        bool existsAfter;
    };
    // A link to an empty directory is kept rather than followed, and a missing directory reports
    // missing with an empty error text.
    const Case kCases[] = {
        {"empty directory", "t/empty", RemoveOutcome::removed, false},
        {"directory with a file", "t/full", RemoveOutcome::kept, true},
        {"directory with an empty subdirectory", "t/nested", RemoveOutcome::kept, true},
        {"symbolic link to an empty directory", "t/link", RemoveOutcome::kept, true},
        {"nothing there", "t/gone", RemoveOutcome::missing, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        tree.dir("t/empty")
            .file("t/full/f.txt", "x")
            .dir("t/nested/sub")
            .dir("other")
            .symlink("t/link", tree.path("other"));
        const RemoveResult result = removeAt(tree, c.dir, false);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(tree.exists(c.dir), c.existsAfter);
        EXPECT_TRUE(tree.exists("other"));
    }
}

TEST(DirectoryRemovalTest, KeepsTheCurrentDirectoryWhenItHoldsEntries) {
    // rmdir(".") always fails; a "." that holds entries is simply not due for removal.
    TreeBuilder tree;
    tree.file("t/f.txt", "x").dir("empty");
    struct Case {
        const char* dir;
        RemoveOutcome outcome;
    };
    // t holds f.txt, so its "." is kept; the empty one is due for removal, but rmdir(".") fails,
    // so the outcome is failed.
    const Case kCases[] = {{"t", RemoveOutcome::kept}, {"empty", RemoveOutcome::failed}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dir);
        UniqueFd dir(::open(tree.path(c.dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(dir.valid());
        const RemoveResult result = removeDirectoryAt(dir.get(), ".", ".", false);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_TRUE(tree.exists(c.dir));
    }
}

TEST(DirectoryRemovalTest, ForceRemovesEverythingInsideButNoLinkTarget) {
    TreeBuilder tree;
    // Links to a directory, to a file and to nowhere sit inside the tree; force must remove the
    // links and leave outside/keep.txt alone.
    tree.file("t/a/b/c/deep.txt", "x")
        .file("t/top.txt", "y")
        .dir("t/empty")
        .file("outside/keep.txt", "keep")
        .symlink("t/a/dirlink", tree.path("outside"))
        .symlink("t/filelink", tree.path("outside/keep.txt"))
        .symlink("t/dangling", tree.path("nowhere"));
    const RemoveResult result = removeAt(tree, "t", true);
    EXPECT_EQ(result.outcome, RemoveOutcome::removed);
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(tree.exists("t"));
    EXPECT_EQ(tree.read("outside/keep.txt"), "keep");
}

TEST(DirectoryRemovalTest, ForceOnALinkRemovesTheLinkOnly) {
    TreeBuilder tree;
    tree.file("outside/keep.txt", "keep").symlink("link", tree.path("outside"));
    // Force on a link removes the link itself, not the directory it points to.
    EXPECT_EQ(removeAt(tree, "link", true).outcome, RemoveOutcome::removed);
    EXPECT_FALSE(std::filesystem::is_symlink(tree.path("link")));
    EXPECT_EQ(tree.read("outside/keep.txt"), "keep");
}

TEST(DirectoryRemovalTest, ReportsFailuresWithThePath) {
    TreeBuilder tree;
    tree.file("t/file.txt", "x").file("locked/sub/f.txt", "x");
    const RemoveResult notDirectory = removeAt(tree, "t/file.txt", false);
    EXPECT_EQ(notDirectory.outcome, RemoveOutcome::failed);
    // A file given as the directory fails with the ENOTDIR text, and nothing is deleted.
    EXPECT_EQ(notDirectory.error, "cannot remove " + tree.pathText("t/file.txt") + ": Not a directory");
    EXPECT_TRUE(tree.exists("t/file.txt"));

    LockedEntry lock(tree.path("locked/sub"));
    if (!lock.locked()) GTEST_SKIP() << "cannot lock entries on this machine";
    // locked/sub is locked, so its file cannot go; the error names the deepest path,
    // locked/sub/f.txt.
    const RemoveResult undeletable = removeAt(tree, "locked", true);
    EXPECT_EQ(undeletable.outcome, RemoveOutcome::failed);
    // rfind at position 0 is a prefix test; the reason after the colon depends on how the lock was
    // made.
    EXPECT_EQ(undeletable.error.rfind("cannot remove " + tree.pathText("locked/sub/f.txt") + ": ", 0), 0u)
        << undeletable.error;
    EXPECT_TRUE(tree.exists("locked/sub/f.txt"));
}

}  // namespace
}  // namespace qz
