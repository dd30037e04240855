// The compress and decompress actions over real walks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/archive/testing/action_output.h"
#include "engine/archive/testing/raw_archive.h"
#include "engine/compress/compress_action.h"
#include "engine/archive/entry_name.h"
#include "engine/compress/decompress_action.h"
#include "engine/platform/profile.h"
#include "testing/line_diff.h"
#include "testing/no_file_capabilities.h"

namespace qz {
namespace {

using testing::ListedEntry;
using testing::rawFile;
using testing::runAction;
using testing::TreeBuilder;
using testing::treeListing;

// a.txt is given mode 0755 but must be stored with 0644, and both files keep their modification
// times.
TEST(CompressEntries, everyTypeWithFixedModeAndFileTimes) {
    TreeBuilder tree;
    tree.file("src/a.txt", "alpha").mode("src/a.txt", 0755).mtime("src/a.txt", 1500000000);
    tree.file("src/sub/b.txt", "beta").mtime("src/sub/b.txt", 1500000100);
    const struct {
        ArchiveType type;
        const char* file;  // what archiveTargetFor makes of "out/pack.<type>"
        const char* filter;
        const char* format;
    } cases[] = {{ArchiveType::tgz, "out/pack.tgz", "gzip", "POSIX"},
                 {ArchiveType::tar, "out/pack.tar", "none", "POSIX"},
                 {ArchiveType::zip, "out/pack.zip", "none", "ZIP"},
                 {ArchiveType::tbz, "out/pack.tbz", "bzip2", "POSIX"},
                 {ArchiveType::txz, "out/pack.txz", "xz", "POSIX"}};
    std::filesystem::create_directories(tree.path("out"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The target is given as "out/pack.data"; archiveTargetFor turns it into the per-type name
        // in c.file.
        const auto run = runAction(tree, tree.pathText("src"), true, [&](FileWalker& w) {
            compressEntries(w, tree.pathText("out/pack.data"), c.type, true);
        });
        EXPECT_LINES(run.text,
                     {"1 compress <root>/src/a.txt", "1 compress <root>/src/sub/b.txt", "d, compress, done."});
        std::string filter;
        std::string format;
        // listArchive reports the compression filter and the format name; the format is checked by
        // prefix only.
        const std::vector<ListedEntry> listed = testing::listArchive(tree.path(c.file), &filter, &format);
        EXPECT_EQ(filter, c.filter);
        EXPECT_EQ(format.rfind(c.format, 0), 0u) << format;
        ASSERT_EQ(listed.size(), 2u);
        // Entries appear in walk order, with names relative to the source and using forward
        // slashes.
        EXPECT_EQ(listed[0].name, "a.txt");
        EXPECT_EQ(listed[0].content, "alpha");
        EXPECT_EQ(listed[0].mode, 0644u);
        EXPECT_EQ(listed[0].mtime, 1500000000);
        EXPECT_EQ(listed[1].name, "sub/b.txt");
        EXPECT_EQ(listed[1].mtime, 1500000100);
    }
}

TEST(CompressEntries, skipsItsOwnArchiveAndWritesNothingOnFailure) {
    TreeBuilder tree;
    tree.file("src/a.txt", "a").file("src/pack.zip", "old");
    // The archive lies inside the walked tree, yet it gets no result line and the new archive
    // holds only a.txt.
    auto run = runAction(tree, tree.pathText("src"), false, [&](FileWalker& w) {
        compressEntries(w, tree.pathText("src/pack.zip"), ArchiveType::zip, true);
    });
    EXPECT_LINES(run.text, {"1 compress <root>/src/a.txt", "d, compress, done."});
    ASSERT_EQ(testing::listArchive(tree.path("src/pack.zip")).size(), 1u);

    // Here src/pack.zip is an ordinary file and is listed; the target directory does not exist, so
    // creating the archive fails after the walk, and no directory is made.
    run = runAction(tree, tree.pathText("src"), false,
                    [&](FileWalker& w) { compressEntries(w, tree.pathText("gone/pack.zip"), ArchiveType::zip, true); });
    EXPECT_LINES(run.text, {"1 compress <root>/src/a.txt", "1 compress <root>/src/pack.zip", "d, compress, done.",
                            "e, compress, data, secure <root>/gone/pack.zip", "d, compress, cancelOnError:false",
                            "e, compress, error. create <root>/gone/pack.zip: No such file or directory"});
    EXPECT_FALSE(tree.exists("gone"));
}

TEST(CompressEntries, firstUnreadableFileEndsTheActionWhateverCloseOnErrorSays) {
    TreeBuilder tree;
    // b.txt has mode 0, so opening it fails; c.txt never appears because the action is cancelled
    // at b.txt.
    tree.file("src/a.txt", "a").file("src/b.txt", "b").file("src/c.txt", "c").mode("src/b.txt", 0);
    for (const bool errexit : {false, true}) {
        SCOPED_TRACE(errexit);
        testing::ScopedNoFileCapabilities noCapabilities;
        const auto run = runAction(tree, tree.pathText("src"), errexit, [&](FileWalker& w) {
            compressEntries(w, tree.pathText("out.tgz"), ArchiveType::tgz, true);
        });
        EXPECT_LINES(run.text,
                     {"1 compress <root>/src/a.txt", "e, compress, data, secure <root>/src/b.txt",
                      std::string("d, compress, cancelOnError:") + (errexit ? "true" : "false"),
                      "e, compress, error. open <root>/src/b.txt: Permission denied", "0 compress <root>/src/b.txt"});
        // The failure ends the action either way, but the exit code is 1 only with close-on-error.
        EXPECT_EQ(run.exitCode, errexit ? 1 : 0);
        EXPECT_FALSE(tree.exists("out.tgz"));
    }
}

TEST(DecompressArchives, everyArchiveTypeByName) {
    TreeBuilder tree;
    testing::writeRawArchive(tree.path("in/1.tar.gz"), ArchiveType::tgz, {rawFile("gz.txt", "gz")});
    testing::writeRawArchive(tree.path("in/2.tbz"), ArchiveType::tbz, {rawFile("bz.txt", "bz")});
    testing::writeRawArchive(tree.path("in/3.tar.xz"), ArchiveType::txz, {rawFile("xz.txt", "xz")});
    // The upper-case suffix is still recognised. 5.zip holds an entry that climbs out of the
    // target and a symbolic link.
    testing::writeRawArchive(tree.path("in/4.TAR"), ArchiveType::tar, {rawFile("d/tar.txt", "tar")});
    testing::writeRawArchive(tree.path("in/5.zip"), ArchiveType::zip,
                             {rawFile("readme.txt", "first"), rawFile("../evil.txt", "evil"),
                              testing::rawLink("link", testing::RawEntry::Kind::symlink, "/etc")});
    testing::writeRawArchive(tree.path("in/6.zip"), ArchiveType::zip, {rawFile("readme.txt", "last")});
    tree.file("in/notes.txt", "skipped without a line");
    const auto run = runAction(tree, tree.pathText("in"), true,
                               [&](FileWalker& w) { decompressArchives(w, tree.pathText("out"), true); });
    // Neither the escaping entry nor the link stops 5.zip from succeeding; notes.txt gets no line
    // at all.
    EXPECT_LINES(run.text,
                 {"1 decompress <root>/in/1.tar.gz", "1 decompress <root>/in/2.tbz", "1 decompress <root>/in/3.tar.xz",
                  "1 decompress <root>/in/4.TAR", "e, decompress, <root>/evil.txt, isNotWithin <root>/out",
                  "w, decompress, <root>/out/link, not extracted: a symbolic link", "1 decompress <root>/in/5.zip",
                  "1 decompress <root>/in/6.zip", "d, decompress, done."});
    EXPECT_EQ(treeListing(tree.path("out")),
              (std::vector<std::string>{"bz.txt", "d", "d/tar.txt", "gz.txt", "readme.txt", "xz.txt"}));
    // 6.zip comes after 5.zip and overwrites its readme.txt. Each archive has its own
    // FirstFailure, so a repeat across archives gives no warning.
    EXPECT_EQ(tree.read("out/readme.txt"), "last");
    EXPECT_FALSE(tree.exists("evil.txt"));
}

TEST(DecompressArchives, aRepeatedEntryNameIsReportedAndTheLaterEntryWins) {
    // An archive may hold a name twice: the later entry lands where the earlier one did, and a line
    // names it and says which entry is kept. A case twin is another file here.
    TreeBuilder tree;
    // a.txt appears twice with a directory between them; the directory adds no line, and A.TXT is
    // a separate file under the default profile.
    testing::writeRawArchive(tree.path("in/twice.zip"), ArchiveType::zip,
                             {rawFile("a.txt", "first"), testing::rawDir("d"), rawFile("a.txt", "second"),
                              rawFile("A.TXT", "twin"), rawFile("b.txt", "once")});
    const std::string target = tree.pathText("out");
    const auto run =
        runAction(tree, tree.pathText("in"), true, [&](FileWalker& w) { decompressArchives(w, target, true); });
    // Only the second a.txt gives a warning, and the archive still succeeds.
    EXPECT_LINES(run.text,
                 {"w, decompress, <root>/out/a.txt, repeated entry name: the later entry replaces the earlier",
                  "1 decompress <root>/in/twice.zip", "d, decompress, done."});
    EXPECT_EQ(tree.read("out/a.txt"), "second");
    EXPECT_EQ(tree.read("out/A.TXT"), "twin");
}

TEST(DecompressArchives, underWindowsACaseTwinLandsOnTheSameFile) {
    // Where file names ignore case, a name and its case twin are one file: the twin is a repeat.
    struct Case {
        PlatformProfile profile;
        bool oneFile;
    };
    const Case kCases[] = {{PlatformProfile::forLinux(), false}, {PlatformProfile::forWindows(), true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.profile.osName);
        const ScopedProfile profile(c.profile);
        // Under the Windows profile landingKey folds case, so the two spellings give one key;
        // under Linux they stay distinct.
        EXPECT_EQ(landingKey("C:\\Out\\Read Me.TXT") == landingKey("C:\\out\\read me.txt"), c.oneFile);
        // A plain Linux-style path is its own key under both profiles.
        EXPECT_EQ(landingKey("/out/a.txt"), "/out/a.txt");
    }
}

TEST(DecompressArchives, aDamagedEntryFailsTheArchiveAndLeavesNoPartialFile) {
    TreeBuilder tree;
    // Damages bad.txt only, so good.txt is unpacked before the failure.
    testing::writeDamagedZip(tree.path("in/a.zip"), {rawFile("good.txt", "good"), rawFile("bad.txt", "bad content")},
                             "bad.txt");
    const auto run = runAction(tree, tree.pathText("in"), true,
                               [&](FileWalker& w) { decompressArchives(w, tree.pathText("out"), true); });
    // find(…) == 0 checks that the output starts with these lines; the CRC error may carry further
    // detail.
    ASSERT_EQ(run.text.find("e, decompress, data, decompress, <root>/in/a.zip -> <root>/out/a.zip\n"
                            "d, decompress, cancelOnError:true\n"
                            "e, decompress, error. ZIP bad CRC"),
              0u)
        << run.text;
    EXPECT_EQ(run.exitCode, 1);
    // The failed entry leaves no partial bad.txt behind.
    EXPECT_EQ(treeListing(tree.path("out")), std::vector<std::string>{"good.txt"});
}

TEST(DecompressArchives, firstBrokenArchiveEndsTheAction) {
    TreeBuilder tree;
    // a.tgz has an archive suffix but no archive content, so opening it fails.
    tree.file("in/a.tgz", "not gzip at all");
    testing::writeRawArchive(tree.path("in/b.tar"), ArchiveType::tar, {rawFile("b.txt", "b")});
    for (const bool errexit : {false, true}) {
        SCOPED_TRACE(errexit);
        const auto run = runAction(tree, tree.pathText("in"), errexit,
                                   [&](FileWalker& w) { decompressArchives(w, tree.pathText("out"), false); });
        // Nothing after the error lines: neither the next archive nor a done line.
        EXPECT_LINES(run.text, {"e, decompress, data, decompress, <root>/in/a.tgz -> <root>/out<root>/in/a.tgz",
                                std::string("d, decompress, cancelOnError:") + (errexit ? "true" : "false"),
                                "e, decompress, error. Unrecognized archive format"});
        EXPECT_EQ(run.exitCode, errexit ? 1 : 0);
        // b.tar is never reached, whatever close-on-error says.
        EXPECT_FALSE(tree.exists("out/b.txt"));
    }
}

}  // namespace
}  // namespace qz
