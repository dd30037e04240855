// Paths longer than PATH_MAX: directories made, files opened and stated, links followed to the
// file they name.
#include "engine/platform/long_path.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "testing/tree_builder.h"

namespace qz {
namespace {

// Thirty 200-character names add over 6000 characters to the path, well beyond PATH_MAX, so every
// helper under test must reach the deep end without one call taking the whole path.
constexpr int kLevels = 30;
const std::string kPart(200, 'p');

// Removes what a test left below `top`/kPart/... (files "f", links "up" and "abs", the parts)
// through descriptors, deepest first.
void removeChain(const std::string& top) {
    // Cleanup works only through descriptors, descending with openat one part at a time; no call
    // here is given a long path.
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int level = 0;
    // Descends while the next level exists and at most kLevels times; level ends as the number of
    // descents made.
    for (int next; level < kLevels && (next = ::openat(fd, kPart.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) >= 0;
         ++level) {
        ::close(fd);
        fd = next;
    }
    // This runs level + 1 times. Each pass removes the known names and the child directory (on the
    // deepest pass those calls simply fail), then climbs through "..". The last pass removes
    // top/kPart itself.
    for (; level >= 0; --level) {
        for (const char* name : {"f", "up", "abs"}) ::unlinkat(fd, name, 0);
        ::unlinkat(fd, kPart.c_str(), AT_REMOVEDIR);
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = parent;
    }
    ::close(fd);
}

TEST(LongPath, MakesOpensAndStatsBeyondPathMax) {
    testing::TreeBuilder tree;
    std::string deep = tree.pathText("top");
    for (int level = 0; level < kLevels; ++level) deep += "/" + kPart;
    ASSERT_GT(deep.size(), static_cast<std::size_t>(PATH_MAX));

    // A trailing separator is accepted, and calling again on an existing chain returns 0.
    EXPECT_EQ(makeDirectories(deep + "/"), 0);
    EXPECT_EQ(makeDirectories(deep), 0) << "an existing directory is no error";
    const int out = openPath(deep + "/f", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(out, 0) << errno;
    ASSERT_EQ(::write(out, "deep", 4), 4);
    ::close(out);
    // The result is an errno value, not -1: ENOTDIR because a part on the way ("f") is a regular
    // file.
    EXPECT_EQ(makeDirectories(deep + "/f/sub"), ENOTDIR);

    // statPath and openPath report failure the system-call way, with a nonzero or negative result
    // and errno set.
    struct stat status {};
    ASSERT_EQ(statPath(deep + "/f", status), 0);
    EXPECT_EQ(status.st_size, 4);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_NE(statPath(deep + "/missing", status), 0);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_LT(openPath(deep + "/missing/f", O_RDONLY), 0);
    EXPECT_EQ(errno, ENOENT);
    removeChain(tree.pathText("top"));
}

TEST(LongPath, FollowsLinksToTheFileTheyName) {
    testing::TreeBuilder tree;
    std::string deep = tree.pathText("top");
    for (int level = 0; level < kLevels; ++level) deep += "/" + kPart;
    ASSERT_EQ(makeDirectories(deep), 0);
    // The level just above deep, where "f" is made so that the link "../f" has a target.
    const std::string parent = deep.substr(0, deep.rfind('/'));
    ::close(openPath(parent + "/f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    tree.file("short.txt", "s");
    {
        // PathAt splits the long path into a descriptor for its directory and a short last name,
        // which is what lets symlinkat work here.
        const PathAt up(deep + "/up");
        ASSERT_EQ(::symlinkat("../f", up.dir(), up.name()), 0);
        const PathAt abs(deep + "/abs");
        ASSERT_EQ(::symlinkat(tree.pathText("short.txt").c_str(), abs.dir(), abs.name()), 0);
    }
    struct Case {
        std::string link;
        std::string expected;  // the path of the file reached
    };
    // A plain file reaches itself. A missing name is no error for followLinks and stays pointing
    // at the missing file, so both stats must fail together.
    const Case kCases[] = {{deep + "/up", parent + "/f"},
                           {deep + "/abs", tree.pathText("short.txt")},
                           {parent + "/f", parent + "/f"},
                           {deep + "/missing", deep + "/missing"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.link.substr(c.link.rfind('/')));
        PathAt at(c.link);
        ASSERT_EQ(at.followLinks(), 0);
        struct stat reached {};
        struct stat expected {};
        // Stat without following links, to check that at already names the final file rather than
        // a link.
        const int reachedResult = ::fstatat(at.dir(), at.name(), &reached, AT_SYMLINK_NOFOLLOW);
        EXPECT_EQ(reachedResult == 0, statPath(c.expected, expected) == 0);
        if (reachedResult == 0) {
            EXPECT_EQ(reached.st_ino, expected.st_ino);
            EXPECT_FALSE(S_ISLNK(reached.st_mode));
        }
    }
    removeChain(tree.pathText("top"));
}

}  // namespace
}  // namespace qz
