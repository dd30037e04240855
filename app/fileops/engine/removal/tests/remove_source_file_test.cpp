// Deleting a file of a removal's source: reached below the source, never through a link on the way.
#include "engine/removal/remove_source_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "testing/tree_builder.h"

namespace qz {
namespace {

TEST(RemoveSourceFileTest, ALinkOnTheWayToAFileIsNeverFollowed) {
    testing::TreeBuilder tree;
    tree.file("t/real/f.txt", "gone soon").file("outside/f.txt", "keep").symlink("t/sub", tree.path("outside"));
    const std::string source = tree.pathText("t");
    const SourceFiles files(source, true);
    DirectoryCursor cursor(files.baseFd());
    struct Case {
        const char* relative;
        int error;
    };
    // "sub" stands for a directory the walk would not enter; a link swapped in after the walk
    // listed a file looks the same.
    constexpr Case kCases[] = {{"sub/f.txt", ELOOP}, {"real/f.txt", 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.relative);
        const char* name = nullptr;
        int error = 0;
        const std::string path = source + "/" + c.relative;
        const int dir = files.openParent(path, cursor, name, error);
        EXPECT_EQ(dir == -1 ? error : 0, c.error);
        EXPECT_EQ(removeSourceFile(files, path, cursor, nullptr), c.error);
    }
    EXPECT_EQ(tree.read("outside/f.txt"), "keep");
    EXPECT_FALSE(tree.exists("t/real/f.txt"));
}

TEST(RemoveSourceFileTest, AFileSourceIsReachedByItsPath) {
    testing::TreeBuilder tree;
    tree.file("f.txt", "x");
    const std::string source = tree.pathText("f.txt");
    const SourceFiles files(source, false);
    DirectoryCursor cursor(files.baseFd());
    EXPECT_EQ(removeSourceFile(files, source, cursor, nullptr), 0);
    EXPECT_FALSE(tree.exists("f.txt"));
}

}  // namespace
}  // namespace qz
