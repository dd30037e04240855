// Faults in the middle of writing: a replace and a mirror killed with SIGKILL at many points of
// their run, and writes that fail for want of space (a file size limit). Whatever happens, every
// original stays intact and no partial file takes the place of a good one.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reliability/testing/action_output.h"
#include "reliability/testing/child_run.h"
#include "engine/mirror/mirror_action.h"
#include "engine/search/search_action.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::ChildRun;
using testing::runAction;
using testing::runInChild;
using testing::TreeBuilder;

constexpr int kFiles = 8;
constexpr int kKills = 16;
constexpr std::chrono::seconds kDeadline{120};

std::string fileName(int i) { return "f" + std::to_string(i) + ".txt"; }

// Lines that name their file and number, so that a piece of one file is never mistaken for another.
std::string textOf(int file, const std::string& word, int lines) {
    std::string text;
    for (int line = 0; line < lines; ++line) {
        text += word + " line " + std::to_string(line) + " of file " + std::to_string(file) + "\n";
    }
    return text;
}

// Runs `action` over `source` in a child killed after `after`, or to its end when `after` is none.
ChildRun runKilled(const std::string& source, const std::function<void(FileWalker&)>& action,
                   std::optional<std::chrono::microseconds> after) {
    return runInChild([&] { return runAction(source, action).text; }, kDeadline, after);
}

// The duration of a whole run, from which the kill points are spread over it.
std::chrono::microseconds timeWholeRun(const std::function<void()>& reset, const std::string& source,
                                       const std::function<void(FileWalker&)>& action) {
    reset();
    const auto start = std::chrono::steady_clock::now();
    const ChildRun run = runKilled(source, action, std::nullopt);
    EXPECT_EQ(run.end, ChildRun::End::exited) << run.output;
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

std::vector<std::string> namesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    return names;
}

TEST(FaultInjection, ReplaceKilledAtManyPointsLeavesEachFileWholeOldOrWholeNew) {
    constexpr int kLines = 3000;
    TreeBuilder tree;
    const std::string src = tree.pathText("src");
    std::vector<std::string> before;
    std::vector<std::string> after;
    for (int i = 0; i < kFiles; ++i) {
        before.push_back(textOf(i, "alpha", kLines));
        after.push_back(textOf(i, "omega-omega", kLines));
    }
    const auto reset = [&] {
        for (int i = 0; i < kFiles; ++i) tree.file("src/" + fileName(i), before[i]);
    };
    SearchOptions replace;
    replace.regexp = "alpha";
    replace.replace = "omega-omega";
    const auto action = [&](FileWalker& walker) { searchEntries(walker, replace); };

    const std::chrono::microseconds whole = timeWholeRun(reset, src, action);
    for (int i = 0; i < kFiles; ++i) ASSERT_EQ(tree.read("src/" + fileName(i)), after[i]) << "a whole run replaces all";
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("killed after " + std::to_string(kill) + "/" + std::to_string(kKills) + " of the run");
        reset();
        runKilled(src, action, whole * kill / kKills);
        for (int i = 0; i < kFiles; ++i) {
            const std::string now = tree.read("src/" + fileName(i));
            EXPECT_TRUE(now == before[i] || now == after[i]) << fileName(i) << " is neither old nor new";
        }
    }
    // The new content is written to an unnamed file, named only once complete, right before its
    // rename: a kill between the two may leave that name behind, but never a partial file.
    std::vector<std::string> left = namesIn(src);
    std::erase_if(left, [](const std::string& name) { return name.ends_with(".txt") && name.starts_with("f"); });
    EXPECT_LE(left.size(), static_cast<std::size_t>(kKills)) << "more temporary files than killed runs";
    for (const std::string& name : left) {
        int file = -1;
        for (int i = 0; i < kFiles; ++i)
            if (name.starts_with("." + fileName(i) + ".qz-")) file = i;
        ASSERT_GE(file, 0) << "an unexpected file " << name;
        EXPECT_EQ(tree.read("src/" + name), after[file]) << name << " was left before it was whole";
    }
}

TEST(FaultInjection, MirrorKilledAtManyPointsNeverLeavesAPartialCopy) {
    constexpr int kLines = 3000;
    TreeBuilder tree;
    const std::string src = tree.pathText("src");
    const std::string target = tree.pathText("mirror");
    std::vector<std::string> fresh;
    std::vector<std::string> old;
    for (int i = 0; i < kFiles; ++i) {
        fresh.push_back(textOf(i, "fresh", kLines));
        old.push_back(textOf(i, "old", kLines / 3));
        tree.file("src/" + fileName(i), fresh[i]);
    }
    // Even files have an older copy at the target, odd ones have none.
    const auto reset = [&] {
        std::filesystem::remove_all(tree.path("mirror"));
        for (int i = 0; i < kFiles; i += 2)
            tree.file("mirror/" + fileName(i), old[i]).mtime("mirror/" + fileName(i), 1000);
    };
    const auto action = [&](FileWalker& walker) { mirrorEntries(walker, target, true); };

    const std::chrono::microseconds whole = timeWholeRun(reset, src, action);
    for (int i = 0; i < kFiles; ++i)
        ASSERT_EQ(tree.read("mirror/" + fileName(i)), fresh[i]) << "a whole run copies all";
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("killed after " + std::to_string(kill) + "/" + std::to_string(kKills) + " of the run");
        reset();
        runKilled(src, action, whole * kill / kKills);
        for (int i = 0; i < kFiles; ++i) {
            EXPECT_EQ(tree.read("src/" + fileName(i)), fresh[i]) << "the source " << fileName(i) << " changed";
            const std::string copy = "mirror/" + fileName(i);
            if (!tree.exists(copy)) {
                EXPECT_EQ(i % 2, 1) << "the older copy of " << fileName(i) << " is gone";
                continue;
            }
            const std::string now = tree.read(copy);
            EXPECT_TRUE(now == fresh[i] || (i % 2 == 0 && now == old[i])) << copy << " is a partial copy";
        }
    }
}

// Runs `body` in a child whose files may grow to `limit` bytes at most; a write past it fails
// with EFBIG instead of raising SIGXFSZ, as a full disk would fail it.
ChildRun runWithFileLimit(rlim_t limit, const std::function<std::string()>& body) {
    return runInChild(
        [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit rl{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &rl) != 0) return std::string("setrlimit failed");
            return body();
        },
        kDeadline);
}

bool hasLine(const std::string& text, const std::string& start) {
    return text.starts_with(start) || text.find("\n" + start) != std::string::npos;
}

TEST(FaultInjection, ReplaceThatCannotBeWrittenIsReportedAndKeepsTheFile) {
    TreeBuilder tree;
    const std::string big = std::string(3000, 'a') + "\n";
    std::string bigText;
    for (int i = 0; i < 200; ++i) bigText += big;
    tree.file("src/big.txt", bigText).file("src/small.txt", "a\n");
    const std::string src = tree.pathText("src");
    SearchOptions replace;
    replace.regexp = "a+";
    replace.replace = std::string(6000, 'b');  // big.txt grows to 1.2 MB

    const ChildRun run = runWithFileLimit(
        1 << 20, [&] { return runAction(src, [&](FileWalker& walker) { searchEntries(walker, replace); }).text; });
    ASSERT_EQ(run.end, ChildRun::End::exited) << run.output;
    EXPECT_TRUE(hasLine(run.output, "d, search, file replace:" + src + "/big.txt")) << run.output.substr(0, 400);
    EXPECT_TRUE(hasLine(run.output, "e, search, error. ")) << run.output.substr(0, 400);
    EXPECT_EQ(tree.read("src/big.txt"), bigText);
    EXPECT_EQ(tree.read("src/small.txt"), std::string(6000, 'b') + "\n");
    EXPECT_EQ(namesIn(tree.path("src")).size(), 2u) << "a partial file was left beside the originals";
}

TEST(FaultInjection, MirrorWriteThatFailsIsReportedAndKeepsTheOlderCopy) {
    TreeBuilder tree;
    tree.sizedFile("src/big.bin", 3 << 20).file("src/small.txt", "new\n");
    tree.file("mirror/big.bin", "older copy\n").mtime("mirror/big.bin", 1000);
    const std::string src = tree.pathText("src");
    const std::string target = tree.pathText("mirror");

    const ChildRun run = runWithFileLimit(
        1 << 20, [&] { return runAction(src, [&](FileWalker& walker) { mirrorEntries(walker, target, true); }).text; });
    ASSERT_EQ(run.end, ChildRun::End::exited) << run.output;
    EXPECT_TRUE(hasLine(run.output, "e, mirror, data, filesync, " + src + "/big.bin -> " + target + "/big.bin"))
        << run.output;
    EXPECT_EQ(tree.read("mirror/big.bin"), "older copy\n");
    EXPECT_EQ(tree.read("mirror/small.txt"), "new\n");
    EXPECT_EQ(namesIn(tree.path("mirror")).size(), 2u) << "a partial file was left at the target";
}

}  // namespace
}  // namespace qz
