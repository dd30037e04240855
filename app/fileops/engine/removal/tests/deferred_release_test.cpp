/*
 * Tests DeferredRelease::unlinkAt on a directory descriptor: the entry must vanish as soon as the
 * call returns, failures come back as errno values, and once the release object's scope ends no
 * descriptor it opened may stay open. Open descriptors are counted through /proc/self/fd, so these
 * tests need Linux.
 */
#include "engine/removal/deferred_release.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/removal/directory_removal.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::TreeBuilder;

// The directory iterator's own descriptor is open during both counts alike, so before and after
// stay comparable.
std::size_t openDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

TEST(DeferredReleaseTest, DeletesAtOnceAndReportsFailuresAsUnlinkDoes) {
    TreeBuilder tree;
    tree.file("t/file.txt", "data")
        .dir("t/dir")
        .file("outside.txt", "keep")
        .symlink("t/link", tree.path("outside.txt"));
    const UniqueFd dir(::open(tree.path("t").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(dir.valid());
    struct Case {
        const char* name;
        int error;
        bool existsAfter;
    };
    // A link is unlinked itself, a missing name gives ENOENT, and a directory gives EISDIR and
    // stays.
    const Case kCases[] = {
        {"file.txt", 0, false},
        {"link", 0, false},
        {"gone.txt", ENOENT, false},
        {"dir", EISDIR, true},
    };
    DeferredRelease release;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(release.unlinkAt(dir.get(), c.name), c.error);
        EXPECT_EQ(tree.exists(std::string("t/") + c.name), c.existsAfter);
    }
    EXPECT_EQ(tree.read("outside.txt"), "keep");
}

TEST(DeferredReleaseTest, ReleasesEveryFileByTheTimeItIsGone) {
    TreeBuilder tree;
    constexpr int kFiles = 300;  // several batches
    for (int i = 0; i < kFiles; ++i) tree.file("t/f" + std::to_string(i), "x");
    const UniqueFd dir(::open(tree.path("t").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(dir.valid());
    const std::size_t before = openDescriptors();
    {
        DeferredRelease release;
        for (int i = 0; i < kFiles; ++i) ASSERT_EQ(release.unlinkAt(dir.get(), ("f" + std::to_string(i)).c_str()), 0);
        EXPECT_TRUE(std::filesystem::is_empty(tree.path("t")));
    }
    // Counted after the scope closes, so the destructor must have released every descriptor the
    // 300 deletions left open.
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace qz
