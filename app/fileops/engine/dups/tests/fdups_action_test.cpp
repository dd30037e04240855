// The fdups action through a real walk: the lines it writes, their order, and unreadable files.
#include "engine/dups/fdups_action.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/hash/crc64.h"
#include "engine/loggers/sink_logger.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using qz::testing::TreeBuilder;

// Holds everything the logger received during one walk, and the code the walk's ExitStatus held
// once the walk ended.
struct FdupsRun {
    std::string output;
    int exitCode = 0;
};

// Walks the whole tree with `errexit` passed through and buffers every log line in memory. The
// status is read only after findDuplicates returns, so the code covers the full run.
FdupsRun runFdups(const TreeBuilder& tree, bool errexit) {
    WalkerOptions options;
    options.source = tree.root().string();
    options.errexit = errexit;
    ExitStatus status;
    FileWalker walker(options, status);
    ConsoleBufferLogger logger;
    walker.setLogger(logger);
    walker.setFields({"extra"});
    findDuplicates(walker);
    return {logger.contents(), status.code()};
}

// Makes `relative` a file of `size` bytes that even root cannot open for reading: a link to a
// write-only kernel attribute, or a file without permissions for other users. None when the
// machine offers neither.
std::optional<std::string> unreadableFile(TreeBuilder& tree, std::string_view relative) {
    // A process that is not root is refused a file of mode 0, so a plain file is enough. Its 4096
    // bytes equal the size given to "a" and "c" below.
    if (::geteuid() != 0) {
        tree.sizedFile(relative, 4096).mode(relative, 0);
        return tree.pathText(relative);
    }
    const char* writeOnly = "/sys/bus/pci/rescan";
    // Root normally passes permission bits, so the path is used only if opening it for reading
    // fails here as well. If it opens, the caller gets nothing and skips.
    const int fd = ::open(writeOnly, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    tree.symlink(relative, writeOnly);
    return tree.pathText(relative);
}

TEST(FindDuplicates, GroupsFollowTheDoneLineInOrderOfTheirFirstFile) {
    TreeBuilder tree;
    tree.file("a.txt", "same")
        .file("b/c.txt", "same")
        .file("b/d.txt", "diff")
        .file("e.txt", "same")
        .file("empty1")
        .file("z/empty2")
        .file("lone.txt", "only one of this size");
    // Built with crc64 itself, so the expected lines follow the hash function rather than a
    // written-out number.
    const std::string same = "hash:" + crc64Text(crc64("same"));

    const FdupsRun run = runFdups(tree, true);
    // b/d.txt has the size of the "same" files but another hash, and lone.txt shares its size with
    // no file, so neither appears. The "same" group comes first because a.txt precedes empty1.
    const std::vector<std::string> expected = {
        "d, fdups, done.",
        "i, fdups, " + same,
        tree.pathText("a.txt") + " " + same,
        tree.pathText("b/c.txt") + " " + same,
        tree.pathText("e.txt") + " " + same,
        "i, fdups, hash:0",
        tree.pathText("empty1") + " hash:0",
        tree.pathText("z/empty2") + " hash:0",
    };
    EXPECT_LINES(run.output, expected);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(FindDuplicates, NoGroupsNoLinesAfterDone) {
    TreeBuilder tree;
    // "a" and "b" share a size of 1 byte but differ, and "c" is alone at 3 bytes, so only the done
    // line is written.
    tree.file("a", "1").file("b", "2").file("c", "333");
    EXPECT_LINES(runFdups(tree, true).output, {"d, fdups, done."});
}

TEST(FindDuplicates, UnreadableFileIsReportedAndJoinsNoGroup) {
    struct Case {
        bool errexit;
        bool groupsShown;
    };
    // With errexit, the error ends the run before any group is printed and the exit code is 1.
    // Without it, both groups follow the error lines and the code stays 0.
    const Case kCases[] = {{true, false}, {false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit);
        TreeBuilder tree;
        const std::optional<std::string> locked = unreadableFile(tree, "b-locked");
        // GTEST_SKIP returns from the test body, so a skip in the first case skips the second as
        // well.
        if (!locked) GTEST_SKIP() << "no way to make a file unreadable here";
        tree.sizedFile("a", 4096).sizedFile("c", 4096).file("d", "xy").file("e", "xy");
        const std::string error = "cannot open " + *locked + ": Permission denied";
        // "a" is made from a size alone, so its hash is computed from whatever content the builder
        // wrote.
        const std::string big = "hash:" + crc64Text(crc64(tree.read("a")));
        const std::string small = "hash:" + crc64Text(crc64("xy"));

        std::vector<std::string> expected = {
            "d, fdups, done.",
            "e, fdups, data, delete " + *locked,
            std::string("d, fdups, cancelOnError:") + (c.errexit ? "true" : "false"),
            "e, fdups, error. " + error,
        };
        if (c.groupsShown) {
            expected.insert(expected.end(),
                            {"i, fdups, " + big, tree.pathText("a") + " " + big, tree.pathText("c") + " " + big,
                             "i, fdups, " + small, tree.pathText("d") + " " + small, tree.pathText("e") + " " + small});
        }
        const FdupsRun run = runFdups(tree, c.errexit);
        EXPECT_LINES(run.output, expected);
        EXPECT_EQ(run.exitCode, c.errexit ? 1 : 0);
    }
}

}  // namespace
}  // namespace qz
