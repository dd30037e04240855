// Removal of trees far deeper than any path or descriptor table: rmdir removes a 5,000-level
// chain completely, with and without force, and clearing such a chain the walk never listed works
// too. The forced removal runs under a descriptor limit far below the depth (the walk itself holds
// a descriptor per level, so its listing stops early there and the removal of the source clears
// the rest).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/removal/directory_removal.h"
#include "engine/removal/rmdir_action.h"
#include "removal_fixture.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::runOnWalker;
using testing::TreeBuilder;

constexpr int kDepth = 5000;
constexpr rlim_t kDescriptorLimit = 128;

// Lowers the soft limit of open descriptors for the scope.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t limit) {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = std::min(limit, m_saved.rlim_cur);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit m_saved{};
};

// A chain of kDepth directories "d" below `top`, each holding a file when `withFiles`.
void makeChain(const std::string& top, bool withFiles) {
    UniqueFd fd(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int level = 0; level < kDepth && fd.valid(); ++level) {
        if (withFiles) UniqueFd(openat(fd.get(), "f.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        ::mkdirat(fd.get(), "d", 0755);
        fd = UniqueFd(openat(fd.get(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    ASSERT_TRUE(fd.valid());
}

TEST(DeepRemovalTest, RmdirRemovesAFiveThousandLevelTree) {
    struct Case {
        const char* name;
        bool force;
        bool withFiles;
        rlim_t descriptorLimit;  // 0: the process's own
    };
    const Case kCases[] = {
        {"force, a file at every level", true, true, kDescriptorLimit},
        {"without force, directories only", false, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        tree.dir("t");
        makeChain(tree.pathText("t"), c.withFiles);
        const DescriptorLimit limit(c.descriptorLimit == 0 ? RLIM_INFINITY : c.descriptorLimit);
        const auto out = runOnWalker(tree.pathText("t"), true, {"ok"},
                                     [&](FileWalker& walker) { removeDirectories(walker, c.force, false); });
        EXPECT_EQ(out.exitCode, 0);
        EXPECT_FALSE(tree.exists("t"));
        EXPECT_EQ(out.lines.find("e, "), std::string::npos) << out.lines.substr(0, 400);
    }
}

TEST(DeepRemovalTest, ForceClearsADeepTreeTheWalkDidNotList) {
    TreeBuilder tree;
    tree.dir("t");
    makeChain(tree.pathText("t"), true);
    const DescriptorLimit limit(kDescriptorLimit);
    const RemoveResult result = removeDirectoryAt(AT_FDCWD, tree.pathText("t"), tree.pathText("t"), true);
    EXPECT_EQ(result.outcome, RemoveOutcome::removed);
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(tree.exists("t"));
}

}  // namespace
}  // namespace qz
