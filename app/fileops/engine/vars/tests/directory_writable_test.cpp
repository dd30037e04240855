/*
 * Tests isDirectoryWritable on temporary trees. An existing directory is probed without leaving
 * anything in it. A missing one is created down to its parent, and only the last level is taken
 * away again. A path under a file, a missing path passed with the second argument true, and a
 * read-only directory or a path inside it all answer false.
 */
#include "engine/vars/directory_writable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "testing/tree_builder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Names left in a directory by the test, other than those listed.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Sorted so that comparisons do not depend on the order in which the directory is read.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DirectoryWritableTest, ExistingDirectoryIsLeftAsItWas) {
    testing::TreeBuilder tree;
    tree.file("keep.txt", "x");
    EXPECT_TRUE(isDirectoryWritable(tree.root().string()));
    EXPECT_TRUE(isDirectoryWritable(tree.root().string(), true));
    EXPECT_EQ(namesIn(tree.root()), std::vector<std::string>{"keep.txt"});
}

TEST(DirectoryWritableTest, MissingDirectoryIsCreatedAndOnlyItRemoved) {
    testing::TreeBuilder tree;
    EXPECT_TRUE(isDirectoryWritable(tree.pathText("a/b/c")));
    EXPECT_TRUE(tree.exists("a/b"));
    EXPECT_FALSE(tree.exists("a/b/c"));
}

TEST(DirectoryWritableTest, AWrongExistsFlagNeverRemovesAnExistingDirectory) {
    testing::TreeBuilder tree;
    tree.dir("empty");
    // The second argument says false although `empty` exists. The directory must still be there
    // and still empty afterwards.
    EXPECT_TRUE(isDirectoryWritable(tree.pathText("empty"), false));
    EXPECT_TRUE(tree.exists("empty"));
    EXPECT_TRUE(namesIn(tree.path("empty")).empty());
}

TEST(DirectoryWritableTest, UnwritableOrBlockedPathsAnswerFalse) {
    testing::TreeBuilder tree;
    tree.file("file.txt", "x");
    EXPECT_FALSE(isDirectoryWritable(tree.pathText("file.txt/sub")));
    EXPECT_FALSE(isDirectoryWritable(tree.pathText("missing"), true));
    // Root passes permission checks regardless of mode bits, so the locked cases would not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    tree.dir("locked").mode("locked", 0555);
    EXPECT_FALSE(isDirectoryWritable(tree.pathText("locked")));
    EXPECT_FALSE(isDirectoryWritable(tree.pathText("locked/new")));
    // Gives the owner back write permission on `locked` before the tree goes out of scope.
    tree.mode("locked", 0755);
}

}  // namespace
}  // namespace qz
