/*
 * Tests the owner-only permission helpers, on POSIX only. restrictToOwner sets folders to 0700 and
 * files to 0600 and does not follow links. createOwnerOnlyFile makes a file with mode 0600, or
 * tightens an existing one while keeping its contents. Both return a value that is false on
 * success.
 */
#include "engine/platform/owner_only.h"

#include "testing/tree_builder.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
TEST(OwnerOnlyTest, FoldersBecome0700FilesBecome0600AndLinksStayAsTheyAre) {
    testing::TreeBuilder tree;
    // "link" points at open.txt, so it can later show that restricting a link leaves its target
    // unchanged.
    tree.file("open.txt", "x").dir("open").symlink("link", tree.path("open.txt"));
    fs::permissions(tree.path("open.txt"), fs::perms(0644));
    fs::permissions(tree.path("open"), fs::perms(0755));
    struct Case {
        const char* path;
        fs::perms mode;
    };
    const Case kCases[] = {{"open.txt", fs::perms(0600)}, {"open", fs::perms(0700)}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(restrictToOwner(tree.path(c.path)));
        EXPECT_EQ(fs::status(tree.path(c.path)).permissions(), c.mode);
    }
    // Reset to 0644 so that a change made through the link would show in the check below.
    fs::permissions(tree.path("open.txt"), fs::perms(0644));
    EXPECT_FALSE(restrictToOwner(tree.path("link")));
    EXPECT_EQ(fs::status(tree.path("open.txt")).permissions(), fs::perms(0644));  // not followed
    // A missing path gives a true, that is failing, result.
    EXPECT_TRUE(restrictToOwner(tree.path("missing")));
}

TEST(OwnerOnlyTest, ANewFileIsMadeForItsOwnerAndAnOldOneIsRestricted) {
    testing::TreeBuilder tree;
    tree.file("old.ini", "kept");
    fs::permissions(tree.path("old.ini"), fs::perms(0644));
    // Both the new name and the existing 0644 file must end at 0600.
    for (const char* name : {"new.sqlite", "old.ini"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(createOwnerOnlyFile(tree.path(name)));
        EXPECT_EQ(fs::status(tree.path(name)).permissions(), fs::perms(0600));
    }
    EXPECT_EQ(tree.read("old.ini"), "kept");
    // A missing parent directory is not created; the call fails.
    EXPECT_TRUE(createOwnerOnlyFile(tree.path("missing/new.ini")));
}
#endif

}  // namespace
}  // namespace qz
