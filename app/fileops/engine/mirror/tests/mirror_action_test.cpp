// The mirror action: destinations in both path styles, copies and skips through a real walk, and
// the failures it reports.
#include "engine/mirror/mirror_action.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/loggers/sink_logger.h"
#include "engine/platform/profile.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using qz::testing::TreeBuilder;

struct DestinationCase {
    std::string_view file;
    std::string_view base;
    bool directorySource;
    bool relative;
    std::string_view destination;
};

TEST(MirrorDestination, Windows) {
    ScopedProfile windows(PlatformProfile::forWindows());
    const DestinationCase kCases[] = {
        {"C:\\a\\b.txt", "C:\\a\\b.txt", false, true, "D:\\m\\b.txt"},
        {"C:\\a\\b.txt", "C:\\a\\b.txt", false, false, "D:\\m\\C_\\a\\b.txt"},
        {"C:\\data\\x\\a.txt", "C:\\data", true, true, "D:\\m\\x\\a.txt"},
        {"C:\\data\\a.txt", "C:\\data", true, false, "D:\\m\\C_\\data\\a.txt"},
        // No ":" in the root: the destination is the file itself, which is then left as it is.
        {"\\\\server\\share\\x.txt", "\\\\server\\share", true, false, "\\\\server\\share\\x.txt"},
    };
    for (const DestinationCase& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + (c.relative ? " relative" : " absolute"));
        EXPECT_EQ(mirrorDestination("D:\\m", c.file, c.base, c.directorySource, c.relative), c.destination);
    }
}

TEST(MirrorDestination, Posix) {
    ScopedProfile posix(PlatformProfile::forLinux());
    const DestinationCase kCases[] = {
        {"/a/b.txt", "/a/b.txt", false, true, "/m/b.txt"},
        {"/a/b.txt", "/a/b.txt", false, false, "/m/a/b.txt"},
        {"/data/x/a.txt", "/data", true, true, "/m/x/a.txt"},
        {"/data/a.txt", "/data", true, false, "/m/data/a.txt"},
    };
    for (const DestinationCase& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + (c.relative ? " relative" : " absolute"));
        EXPECT_EQ(mirrorDestination("/m", c.file, c.base, c.directorySource, c.relative), c.destination);
    }
}

struct MirrorRun {
    std::string output;
    int exitCode = 0;
};

MirrorRun runMirror(const std::string& source, const std::string& target, bool relative = true, bool errexit = false,
                    std::vector<std::string> fields = {}) {
    WalkerOptions options;
    options.source = source;
    options.errexit = errexit;
    ExitStatus status;
    FileWalker walker(options, status);
    ConsoleBufferLogger logger;
    walker.setLogger(logger);
    walker.setFields(std::move(fields));
    mirrorEntries(walker, target, relative);
    return {logger.contents(), status.code()};
}

struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

TEST(MirrorEntries, CopiesOnceThenSkipsUntilTheSourceIsTouched) {
    TreeBuilder tree;
    tree.file("src/a.txt", "alpha")
        .file("src/sub/b.txt", "beta")
        .mode("src/sub/b.txt", 0640)
        .mtime("src/a.txt", 1700000000);
    const std::string target = tree.pathText("m");
    const std::vector<std::string> expected = {target + "/a.txt", target + "/sub/b.txt", "d, mirror, done."};

    EXPECT_LINES(runMirror(tree.pathText("src"), target).output, expected);
    EXPECT_EQ(tree.read("m/a.txt"), "alpha");
    EXPECT_EQ(tree.read("m/sub/b.txt"), "beta");
    EXPECT_TRUE(sameTime(statOf(target + "/a.txt").st_mtim, statOf(tree.pathText("src/a.txt")).st_mtim));
    EXPECT_EQ(statOf(target + "/sub/b.txt").st_mode & 0777, 0640u);

    // Nothing changed: nothing is copied (the copies keep their inodes), the lines stay the same.
    const ino_t firstA = statOf(target + "/a.txt").st_ino;
    const ino_t firstB = statOf(target + "/sub/b.txt").st_ino;
    EXPECT_LINES(runMirror(tree.pathText("src"), target).output, expected);
    EXPECT_EQ(statOf(target + "/a.txt").st_ino, firstA);
    EXPECT_EQ(statOf(target + "/sub/b.txt").st_ino, firstB);

    // A new time with the same bytes copies that file again, and only it.
    tree.mtime("src/a.txt", 1700000100);
    EXPECT_LINES(runMirror(tree.pathText("src"), target).output, expected);
    EXPECT_NE(statOf(target + "/a.txt").st_ino, firstA);
    EXPECT_EQ(statOf(target + "/a.txt").st_mtim.tv_sec, 1700000100);
    EXPECT_EQ(statOf(target + "/sub/b.txt").st_ino, firstB);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target), {}), 2) << "no temporary file left";
}

TEST(MirrorEntries, SameLengthAndTimeButOtherBytesIsCopied) {
    TreeBuilder tree;
    tree.file("src/a.txt", "fresh").mtime("src/a.txt", 1700000000);
    tree.file("m/a.txt", "stale").mode("m/a.txt", 0444).mtime("m/a.txt", 1700000000);
    runMirror(tree.pathText("src"), tree.pathText("m"));
    EXPECT_EQ(tree.read("m/a.txt"), "fresh");
}

// The copy is written under a hidden name beside the destination first; a name near the file
// system's limit of 255 bytes must still fit.
TEST(MirrorEntries, ANameAtTheFileSystemsLimitIsCopied) {
    TreeBuilder tree;
    const std::string name(255, 'n');
    tree.file("src/" + name, "long");
    const std::string target = tree.pathText("m");
    EXPECT_LINES(runMirror(tree.pathText("src"), target).output,
                 (std::vector<std::string>{target + "/" + name, "d, mirror, done."}));
    EXPECT_EQ(tree.read("m/" + name), "long");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target), {}), 1) << "no temporary file left";
}

TEST(MirrorEntries, FileSourceAndAbsoluteDestinations) {
    TreeBuilder tree;
    tree.file("src/d/f.txt", "x");
    const std::string file = tree.pathText("src/d/f.txt");
    struct Case {
        std::string source;
        bool relative;
        std::string destination;
    };
    const Case kCases[] = {
        {file, true, tree.pathText("m1/f.txt")},
        {file, false, tree.pathText("m2") + file},
        {tree.pathText("src"), false, tree.pathText("m3") + file},
    };
    const std::string targets[] = {tree.pathText("m1"), tree.pathText("m2"), tree.pathText("m3")};
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.destination);
        EXPECT_LINES(runMirror(c.source, targets[i], c.relative).output, {c.destination, "d, mirror, done."});
        EXPECT_EQ(qz::testing::readFile(c.destination), "x");
    }
}

TEST(MirrorEntries, BlockedDestinationFailsThatFileOnly) {
    struct Case {
        bool errexit;
        int exitCode;
    };
    const Case kCases[] = {{false, 0}, {true, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit);
        TreeBuilder tree;
        tree.file("src/x/a.txt", "a").file("src/z.txt", "z").file("m/x", "a file where a directory is needed");
        const std::string m = tree.pathText("m");
        const std::string file = tree.pathText("src/x/a.txt");
        std::vector<std::string> expected = {
            "e, mirror, data, filesync, " + file + " -> " + m + "/x/a.txt",
            std::string("d, mirror, cancelOnError:") + (c.errexit ? "true" : "false"),
            "e, mirror, error. cannot create " + m + "/x/a.txt: Not a directory",
            "0 " + file,
        };
        // Without close-on-error the run goes on with the next file.
        if (!c.errexit) expected.insert(expected.end(), {"1 " + m + "/z.txt", "d, mirror, done."});

        const MirrorRun run = runMirror(tree.pathText("src"), m, true, c.errexit, {"ok"});
        EXPECT_LINES(run.output, expected);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(tree.read("m/x"), "a file where a directory is needed");
    }
}

TEST(MirrorEntries, ALinkInTheTargetIsNeverWrittenThrough) {
    TreeBuilder tree;
    tree.file("src/a.txt", "a").file("src/sub/f.txt", "f").file("src/sub/deep/g.txt", "g");
    tree.dir("outside").file("elsewhere/file.txt", "keep");
    tree.symlink("m/sub", tree.path("outside")).symlink("m/a.txt", tree.path("elsewhere/file.txt"));
    const std::string m = tree.pathText("m");
    const std::string f = tree.pathText("src/sub/f.txt");
    const std::string g = tree.pathText("src/sub/deep/g.txt");
    const MirrorRun run = runMirror(tree.pathText("src"), m, true, false, {"ok"});
    EXPECT_LINES(run.output, {
                                 "1 " + m + "/a.txt",
                                 "e, mirror, data, filesync, " + g + " -> " + m + "/sub/deep/g.txt",
                                 "d, mirror, cancelOnError:false",
                                 "e, mirror, error. cannot write through the link " + m + "/sub",
                                 "0 " + g,
                                 "e, mirror, data, filesync, " + f + " -> " + m + "/sub/f.txt",
                                 "d, mirror, cancelOnError:false",
                                 "e, mirror, error. cannot write through the link " + m + "/sub",
                                 "0 " + f,
                                 "d, mirror, done.",
                             });
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.path("outside")), {}), 0) << "nothing outside";
    EXPECT_EQ(tree.read("elsewhere/file.txt"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(tree.path("m/a.txt"))) << "the link at the name is replaced";
    EXPECT_EQ(tree.read("m/a.txt"), "a");
}

// Below a directory of the target that exists, the way on is opened from it: a link or a file
// there fails the files behind it with the same errors as at the top, and missing directories
// at several levels are made.
TEST(MirrorEntries, DeeperInTheTargetLinksAreRefusedAndMissingDirectoriesMade) {
    TreeBuilder tree;
    tree.file("src/real/a.txt", "a").file("src/real/blocked/deep/h.txt", "h").file("src/real/link/deeper/g.txt", "g");
    tree.file("src/real/link/f.txt", "f").file("src/real/new/one/two/n.txt", "n").file("src/real/z.txt", "z");
    tree.dir("outside").file("m/real/blocked", "a file where a directory is needed");
    tree.symlink("m/real/link", tree.path("outside"));
    const std::string m = tree.pathText("m");
    const std::string h = tree.pathText("src/real/blocked/deep/h.txt");
    const std::string g = tree.pathText("src/real/link/deeper/g.txt");
    const std::string f = tree.pathText("src/real/link/f.txt");
    const MirrorRun run = runMirror(tree.pathText("src"), m, true, false, {"ok"});
    EXPECT_LINES(run.output, {
                                 "1 " + m + "/real/a.txt",
                                 "e, mirror, data, filesync, " + h + " -> " + m + "/real/blocked/deep/h.txt",
                                 "d, mirror, cancelOnError:false",
                                 "e, mirror, error. cannot create " + m + "/real/blocked/deep/h.txt: Not a directory",
                                 "0 " + h,
                                 "e, mirror, data, filesync, " + g + " -> " + m + "/real/link/deeper/g.txt",
                                 "d, mirror, cancelOnError:false",
                                 "e, mirror, error. cannot write through the link " + m + "/real/link",
                                 "0 " + g,
                                 "e, mirror, data, filesync, " + f + " -> " + m + "/real/link/f.txt",
                                 "d, mirror, cancelOnError:false",
                                 "e, mirror, error. cannot write through the link " + m + "/real/link",
                                 "0 " + f,
                                 "1 " + m + "/real/new/one/two/n.txt",
                                 "1 " + m + "/real/z.txt",
                                 "d, mirror, done.",
                             });
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.path("outside")), {}), 0) << "nothing outside";
    EXPECT_EQ(tree.read("m/real/new/one/two/n.txt"), "n");
    EXPECT_EQ(tree.read("m/real/z.txt"), "z");
}

TEST(MirrorEntries, FailedReplacementLeavesNoPartialFile) {
    TreeBuilder tree;
    tree.file("src/a.txt", "new").file("m/a.txt/keep", "kept");  // a directory stands where the copy goes
    const std::string m = tree.pathText("m");
    const MirrorRun run = runMirror(tree.pathText("src"), m, true, false, {"ok"});
    EXPECT_LINES(run.output, {
                                 "e, mirror, data, filesync, " + tree.pathText("src/a.txt") + " -> " + m + "/a.txt",
                                 "d, mirror, cancelOnError:false",
                                 "e, mirror, error. cannot replace " + m + "/a.txt: Is a directory",
                                 "0 " + tree.pathText("src/a.txt"),
                                 "d, mirror, done.",
                             });
    EXPECT_EQ(tree.read("m/a.txt/keep"), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m), {}), 1) << "the copy beside it is gone";
}

TEST(MirrorEntries, TargetInsideSourceIsNotMirroredAgain) {
    TreeBuilder tree;
    tree.file("src/a.txt", "a");
    const std::string target = tree.pathText("src/backup");
    const std::vector<std::string> expected = {
        "e, mirror, target inside source, not mirrored again: " + target,
        target + "/a.txt",
        "d, mirror, done.",
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_LINES(runMirror(tree.pathText("src"), target).output, expected);
    }
    EXPECT_FALSE(tree.exists("src/backup/backup"));
}

}  // namespace
}  // namespace qz
