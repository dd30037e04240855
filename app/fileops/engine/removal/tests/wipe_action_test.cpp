/*
 * Runs wipeEntries over small trees built on disk, then checks both the lines it writes and what
 * is left on disk. Each run goes through runOnWalker with the ok and action fields, so a result
 * line reads "1    wipe <path>". When the walked name is deleted, a hard link made beforehand
 * keeps the file readable, so the bytes of the last pass can still be compared. The cases cover
 * the order of passes, empty files, empty level lists, an unknown level, a symbolic link, and a
 * file that cannot be opened, with and without errexit.
 */
#include "engine/removal/wipe_action.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "locked_entry.h"
#include "removal_fixture.h"
#include "testing/line_diff.h"

namespace qz {
namespace {

using testing::LockedEntry;
using testing::runOnWalker;
using testing::TreeBuilder;

// Only ok and action come before the path, so a result line is the ok digit, a blank, the action
// padded to seven columns, a blank and the path.
const std::vector<std::string> kFields = {"ok", "action"};

// The levels are moved into the closure, so they stay alive until runOnWalker calls it.
std::function<void(FileWalker&)> wipe(std::vector<std::string> levels) {
    return [levels = std::move(levels)](FileWalker& walker) { wipeEntries(walker, levels); };
}

// A second name for the file outside the walked tree: it shows what the passes wrote after the
// walked name is deleted.
void hardLink(const TreeBuilder& tree, const char* from, const char* to) {
    // An ASSERT in a helper only returns from the helper, so the calling test goes on even when
    // the link failed.
    ASSERT_EQ(::link(tree.path(from).c_str(), tree.path(to).c_str()), 0);
}

TEST(WipeEntriesTest, WritesOnePassPerLevelThenDeletes) {
    const std::string tenZeros(10, '\0');
    struct Case {
        std::vector<std::string> levels;
        std::string finalBytes;  // "" for random bytes
    };
    // The last level decides the bytes left behind: high leaves random bytes, low leaves ten
    // zeros, and medium leaves 0, 1 repeated.
    const Case kCases[] = {
        {{"low", "high"}, ""},
        {{"high", "low"}, tenZeros},
        {{"low", "medium"}, std::string("\0\1\0\1\0\1\0\1\0\1", 10)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.levels.front() + "," + c.levels.back());
        TreeBuilder tree;
        tree.sizedFile("t/f.bin", 10);
        const std::string original = tree.read("t/f.bin");
        hardLink(tree, "t/f.bin", "witness");
        const std::string path = tree.pathText("t/f.bin");
        const auto out = runOnWalker(tree.pathText("t"), true, kFields, wipe(c.levels));
        // The order is one level line per pass, then the result line with ok 1, then the closing
        // done line.
        EXPECT_LINES(out.lines, {"d, wipe, level:" + c.levels[0] + ", " + path,
                                 "d, wipe, level:" + c.levels[1] + ", " + path, "1    wipe " + path, "d, wipe, done."});
        EXPECT_FALSE(tree.exists("t/f.bin"));
        const std::string after = tree.read("witness");
        ASSERT_EQ(after.size(), 10u);
        if (c.finalBytes.empty()) {
            EXPECT_NE(after, original);
            EXPECT_NE(after, tenZeros);
        } else {
            EXPECT_EQ(after, c.finalBytes);
        }
    }
}

// An empty file's single pass writes no bytes but still counts as written, so ok is 1; with no
// levels the file is only deleted and ok is 0.
TEST(WipeEntriesTest, EmptyFilesAndEmptyLevelLists) {
    struct Case {
        const char* name;
        std::size_t size;
        std::vector<std::string> levels;
        std::vector<std::string> detailLevels;
        const char* ok;
    };
    const Case kCases[] = {
        {"empty file, one level", 0, {"medium"}, {"medium"}, "1"},
        {"no levels: deleted only", 5, {}, {}, "0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        tree.sizedFile("t/f.bin", c.size);
        const std::string path = tree.pathText("t/f.bin");
        const auto out = runOnWalker(tree.pathText("t"), true, kFields, wipe(c.levels));
        std::vector<std::string> expected;
        for (const std::string& level : c.detailLevels) expected.push_back("d, wipe, level:" + level + ", " + path);
        expected.push_back(std::string(c.ok) + "    wipe " + path);
        expected.push_back("d, wipe, done.");
        EXPECT_LINES(out.lines, expected);
        EXPECT_FALSE(tree.exists("t/f.bin"));
    }
}

TEST(WipeEntriesTest, AnUnknownLevelStopsThatFilesWork) {
    TreeBuilder tree;
    tree.sizedFile("t/f.bin", 4);
    hardLink(tree, "t/f.bin", "witness");
    const std::string path = tree.pathText("t/f.bin");
    // The low pass is written and bogus stops the file after its level line, so high is never
    // begun. The file stays, the witness holds the four zeros of the low pass, and the failure
    // makes the exit code 1.
    const auto out = runOnWalker(tree.pathText("t"), true, kFields, wipe({"low", "bogus", "high"}));
    const std::vector<std::string> lines = testing::splitLines(out.lines);
    ASSERT_GE(lines.size(), 4u) << out.lines;
    EXPECT_EQ(lines[0], "d, wipe, level:low, " + path);
    EXPECT_EQ(lines[1], "d, wipe, level:bogus, " + path);
    EXPECT_EQ(lines[2], "e, wipe, data, secure " + path);
    EXPECT_NE(out.lines.find("\n1    wipe " + path + "\n"), std::string::npos) << "ok: one pass was written";
    EXPECT_EQ(out.lines.find("level:high"), std::string::npos);
    EXPECT_TRUE(tree.exists("t/f.bin"));
    EXPECT_EQ(tree.read("witness"), std::string(4, '\0'));
    EXPECT_EQ(out.exitCode, 1);
}

TEST(WipeEntriesTest, NeverWritesThroughASymbolicLink) {
    TreeBuilder tree;
    // Opening the link with O_NOFOLLOW fails, so an error line and ok 0 are written, and neither
    // the target nor the link is changed.
    tree.file("outside/keep.txt", "keep").symlink("t/link.txt", tree.path("outside/keep.txt"));
    const std::string path = tree.pathText("t/link.txt");
    const auto out = runOnWalker(tree.pathText("t"), true, kFields, wipe({"low"}));
    EXPECT_NE(out.lines.find("e, wipe, data, secure " + path + "\n"), std::string::npos) << out.lines;
    EXPECT_NE(out.lines.find("0    wipe " + path + "\n"), std::string::npos) << out.lines;
    EXPECT_EQ(tree.read("outside/keep.txt"), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path("t/link.txt")));
}

TEST(WipeEntriesTest, AFileThatCannotBeOpenedFailsItsFirstPassAndErrexitStopsThere) {
    struct Case {
        bool errexit;
        bool laterFileWiped;
    };
    // With errexit, the failure on a.txt ends the run before b.txt, so b.txt remains; without
    // errexit, b.txt is wiped and deleted.
    const Case kCases[] = {{true, false}, {false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit ? "errexit" : "no errexit");
        TreeBuilder tree;
        tree.file("t/a.txt", "locked").file("t/b.txt", "b");
        LockedEntry lock(tree.path("t/a.txt"));
        // If the entry cannot be locked, a.txt would open normally, so the case is skipped.
        if (!lock.locked()) GTEST_SKIP() << "cannot lock entries on this machine";
        const std::string locked = tree.pathText("t/a.txt");
        const auto out = runOnWalker(tree.pathText("t"), c.errexit, kFields, wipe({"low", "medium"}));
        const std::vector<std::string> lines = testing::splitLines(out.lines);
        ASSERT_GE(lines.size(), 3u) << out.lines;
        EXPECT_EQ(lines[0], "d, wipe, level:low, " + locked);
        EXPECT_EQ(lines[1], "e, wipe, data, secure " + locked);
        EXPECT_NE(out.lines.find("\n0    wipe " + locked + "\n"), std::string::npos) << out.lines;
        // The open fails inside a.txt's first pass, so its medium pass is never begun and no
        // medium line names it.
        EXPECT_EQ(out.lines.find("level:medium, " + locked), std::string::npos);
        EXPECT_EQ(tree.read("t/a.txt"), "locked");
        EXPECT_EQ(tree.exists("t/b.txt"), !c.laterFileWiped);
    }
}

}  // namespace
}  // namespace qz
