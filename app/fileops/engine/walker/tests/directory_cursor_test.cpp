#include "engine/walker/directory_cursor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::TreeBuilder;

// Whether `fd` is open on the directory at `path`.
bool isOpenOn(int fd, const std::filesystem::path& path) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

UniqueFd openBase(const TreeBuilder& tree, const char* relative) {
    return UniqueFd(::open(tree.path(relative).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

TEST(DirectoryCursorTest, OpensDirectoriesBelowTheBaseWithoutFollowingLinks) {
    TreeBuilder tree;
    tree.dir("base/a/b/c")
        .dir("base/e")
        .file("base/a/f.txt", "x")
        .dir("outside/x")
        .symlink("base/link", tree.path("outside"));
    tree.dir("base/ab/c").dir("base/a/bc");
    const UniqueFd base = openBase(tree, "base");
    ASSERT_TRUE(base.valid());
    struct Case {
        const char* relative;
        int error;  // 0: opens
    };
    // One cursor for all: each case starts where the one before left it.
    const Case kCases[] = {
        {"a/b/c", 0},
        {"a/b", 0},
        {"e", 0},
        {"", 0},
        {"a/b/c", 0},
        {"link/x", ELOOP},
        {"a/b/c", 0},
        {"a/../../outside", EINVAL},
        {"a/f.txt", ENOTDIR},
        {"a/gone", ENOENT},
        {"a//b/./c", 0},
        // Paths that share bytes with the one before but not whole parts.
        {"ab/c", 0},
        {"a/bc", 0},
        {"a/b", 0},
        {"a/bc", 0},
        {"a", 0},
        {"ab", 0},
    };
    DirectoryCursor cursor(base.get());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.relative);
        int error = 0;
        const int fd = cursor.open(c.relative, error);
        if (c.error != 0) {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_GE(fd, 0);
            EXPECT_TRUE(isOpenOn(fd, tree.path("base") / c.relative));
        }
    }
}

// "d/d/.../d", `depth` parts.
std::string chain(int depth) {
    std::string path = "d";
    for (int level = 1; level < depth; ++level) path += "/d";
    return path;
}

TEST(DirectoryCursorTest, DeepPathsAndADirectorySwappedAboveTheOpenOnes) {
    // 200 levels: past its descriptor bound the cursor closes the shallowest ones and climbs back.
    constexpr int kDepth = 200;
    for (const std::size_t maxOpen : {DirectoryCursor::kMaxOpen, std::size_t{1}}) {
        SCOPED_TRACE(maxOpen);
        TreeBuilder tree;
        tree.dir("base/" + chain(kDepth));
        const UniqueFd base = openBase(tree, "base");
        ASSERT_TRUE(base.valid());
        DirectoryCursor cursor(base.get(), maxOpen);
        int error = 0;
        for (int depth = kDepth; depth > 0; --depth) {
            SCOPED_TRACE(depth);
            const int fd = cursor.open(chain(depth), error);
            ASSERT_GE(fd, 0) << error;
            ASSERT_TRUE(isOpenOn(fd, tree.path("base/" + chain(depth))));
        }
        // Replace a directory the cursor climbs through by a new one of the same name: the cursor
        // must reach the directory that is there now, never one below the directory moved away.
        ASSERT_GE(cursor.open(chain(kDepth), error), 0);
        std::filesystem::rename(tree.path("base/" + chain(74)), tree.path("moved"));
        tree.dir("base/" + chain(76));
        const int fd = cursor.open(chain(75), error);
        ASSERT_GE(fd, 0) << error;
        EXPECT_TRUE(isOpenOn(fd, tree.path("base/" + chain(75))));
        EXPECT_FALSE(isOpenOn(fd, tree.path("moved/d")));
    }
}

TEST(DirectoryCursorTest, RelativeBelowTheSource) {
    struct Case {
        const char* path;
        const char* source;
        const char* relative;
    };
    const Case kCases[] = {
        {"/t/a/b", "/t", "a/b"}, {"/t", "/t", ""}, {"/tx/a", "/t", ""}, {"/a", "/", "a"}, {"/u/a", "/t", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(relativeBelow(c.path, c.source), c.relative);
    }
}

}  // namespace
}  // namespace qz
