// The archive and unarchive actions over real walks: entry names, lines, the archive file itself,
// unpacking rules and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/archive/testing/action_output.h"
#include "engine/archive/archive_action.h"
#include "engine/archive/unarchive_action.h"
#include "engine/archive/testing/raw_archive.h"
#include "testing/line_diff.h"
#include "testing/no_file_capabilities.h"

namespace qz {
namespace {

using testing::ListedEntry;
using testing::rawFile;
using testing::runAction;
using testing::TreeBuilder;
using testing::treeListing;

// Keeps only the entry names, in archive order, so cases compare plain lists of paths.
std::vector<std::string> names(const std::vector<ListedEntry>& entries) {
    std::vector<std::string> result;
    for (const ListedEntry& entry : entries) result.push_back(entry.name);
    return result;
}

// A directory source gives names below it when relative and full paths otherwise; a file source
// gives its base name or its full path. The empty directory src/empty gets no entry in any case.
TEST(ArchiveEntries, relativeAndAbsoluteNames) {
    TreeBuilder tree;
    tree.file("src/a.txt", "a").file("src/sub/b.txt", "b").dir("src/empty");
    const std::string root = tree.root().string();
    struct Case {
        std::string source;
        bool relative;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {tree.pathText("src"), true, {"a.txt", "sub/b.txt"}},
        {tree.pathText("src"), false, {root + "/src/a.txt", root + "/src/sub/b.txt"}},
        {tree.pathText("src/sub/b.txt"), true, {"b.txt"}},
        {tree.pathText("src/sub/b.txt"), false, {root + "/src/sub/b.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + (c.relative ? " relative" : " absolute"));
        // Every case writes the same out.tgz, and each expected list holds only that case's names.
        const std::string file = tree.pathText("out.tgz");
        const auto run = runAction(tree, c.source, true,
                                   [&](FileWalker& w) { archiveEntries(w, file, ArchiveType::tgz, c.relative); });
        EXPECT_EQ(run.exitCode, 0);
        std::string filter;
        EXPECT_EQ(names(testing::listArchive(file, &filter)), c.names);
        EXPECT_EQ(filter, "gzip");
    }
}

// The archive lies inside the source it archives; the lines and listing expect only a.txt, so
// pack.tar is never packed into itself.
TEST(ArchiveEntries, linesAndTheArchiveInsideTheSource) {
    TreeBuilder tree;
    tree.file("src/a.txt", "a").file("src/pack.tar", "");  // as the archive command leaves it
    for (const bool relative : {true, false}) {
        SCOPED_TRACE(relative);
        const auto run = runAction(tree, tree.pathText("src"), true, [&](FileWalker& w) {
            archiveEntries(w, tree.pathText("src/pack.tar"), ArchiveType::tar, relative);
        });
        // The same line is expected with relative and absolute names, so the log shows full paths
        // either way.
        EXPECT_LINES(run.text, {"1 archive <root>/src/a.txt", "d, archive, done."});
        const std::vector<ListedEntry> listed = testing::listArchive(tree.path("src/pack.tar"));
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].content, "a");
    }
}

// Each type must be recognised from the written bytes; format names are compared only by their
// start, so any longer libarchive name beginning with "POSIX" or "ZIP" passes.
TEST(ArchiveEntries, writesTheTypeAskedFor) {
    TreeBuilder tree;
    tree.file("src/a.txt", "a");
    const struct {
        ArchiveType type;
        const char* filter;
        const char* format;
    } cases[] = {{ArchiveType::zip, "none", "ZIP"},
                 {ArchiveType::tbz, "bzip2", "POSIX"},
                 {ArchiveType::txz, "xz", "POSIX"},
                 {ArchiveType::tar, "none", "POSIX"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(enumName(c.type));
        const std::string file = tree.pathText("out/x." + std::string(enumName(c.type)));
        // The out directory is made first, because a missing parent makes the archive write fail,
        // as failedWriteIsReported shows.
        std::filesystem::create_directories(tree.path("out"));
        runAction(tree, tree.pathText("src"), true, [&](FileWalker& w) { archiveEntries(w, file, c.type, true); });
        std::string filter;
        std::string format;
        EXPECT_EQ(names(testing::listArchive(file, &filter, &format)), std::vector<std::string>{"a.txt"});
        EXPECT_EQ(filter, c.filter);
        EXPECT_EQ(format.rfind(c.format, 0), 0u) << format;
    }
}

// The output directory does not exist, so the walk still logs a.txt and its done line, then an
// error line for the create, and the exit code is 1.
TEST(ArchiveEntries, failedWriteIsReported) {
    TreeBuilder tree;
    tree.file("src/a.txt", "a");
    const auto run = runAction(tree, tree.pathText("src"), true, [&](FileWalker& w) {
        archiveEntries(w, tree.pathText("missing/x.tgz"), ArchiveType::tgz, true);
    });
    EXPECT_LINES(run.text, {"1 archive <root>/src/a.txt", "d, archive, done.",
                            "e, archive, done, pipe tarwrite, create <root>/missing/x.tgz: No such file or directory"});
    EXPECT_EQ(run.exitCode, 1);
}

// in/b.tar holds bzip2 data under a .tar name and the capitalised X.TGZ matches too, so both are
// unpacked; notes.txt gets no line at all.
TEST(UnarchiveSources, unpacksTarArchivesByContent) {
    TreeBuilder tree;
    testing::writeRawArchive(tree.path("in/X.TGZ"), ArchiveType::tgz,
                             {testing::rawDir("docs/"), rawFile("docs/a.txt", "alpha")});
    testing::writeRawArchive(tree.path("in/b.tar"), ArchiveType::tbz, {rawFile("b.txt", "beta")});
    tree.file("in/notes.txt", "not an archive");
    const auto run = runAction(tree, tree.pathText("in"), true,
                               [&](FileWalker& w) { unarchiveSources(w, tree.pathText("out"), true); });
    // Each archive gets a "1 unarchive" line, one "1 unArchive" line per entry including the docs
    // directory, and a TarReader.endForEach line before the next archive.
    EXPECT_LINES(run.text,
                 {"1 unarchive <root>/in/X.TGZ", "1 unArchive <root>/out/docs", "1 unArchive <root>/out/docs/a.txt",
                  "d, unArchive, TarReader.endForEach.", "1 unarchive <root>/in/b.tar", "1 unArchive <root>/out/b.txt",
                  "d, unArchive, TarReader.endForEach.", "d, unarchive, done."});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(tree.read("out/docs/a.txt"), "alpha");
    EXPECT_EQ(tree.read("out/b.txt"), "beta");
}

// All four files hold zip data whatever their names; each gets a warning naming the kinds
// unarchive reads, and nothing is taken from them. In e.tar, the symbolic link and the character
// device each get a warning instead of being extracted.
TEST(UnarchiveSources, archivesOfOtherKindsAndLinkEntriesGetTheirLines) {
    TreeBuilder tree;
    for (const char* name : {"in/a.zip", "in/b.txz", "in/c.tbz", "in/d.tar.bz2"}) {
        testing::writeRawArchive(tree.path(name), ArchiveType::zip, {rawFile("x.txt", "x")});
    }
    testing::writeRawArchive(tree.path("in/e.tar"), ArchiveType::tar,
                             {testing::rawLink("link", testing::RawEntry::Kind::symlink, "/etc"),
                              testing::rawSpecial("tty", testing::RawEntry::Kind::charDevice)});
    tree.file("in/notes.txt", "not an archive");
    const auto run = runAction(tree, tree.pathText("in"), true,
                               [&](FileWalker& w) { unarchiveSources(w, tree.pathText("out"), true); });
    const std::string notRead = ", not read: unarchive reads tar, tgz and tar.gz archives";
    EXPECT_LINES(run.text,
                 {"w, unarchive, <root>/in/a.zip" + notRead, "w, unarchive, <root>/in/b.txz" + notRead,
                  "w, unarchive, <root>/in/c.tbz" + notRead, "w, unarchive, <root>/in/d.tar.bz2" + notRead,
                  "1 unarchive <root>/in/e.tar", "w, unArchive, <root>/out/link, not extracted: a symbolic link",
                  "w, unArchive, <root>/out/tty, not extracted: a character device",
                  "d, unArchive, TarReader.endForEach.", "d, unarchive, done."});
    // out/x.txt is absent, so none of the zip files was unpacked.
    EXPECT_FALSE(tree.exists("out/x.txt"));
}

TEST(UnarchiveSources, namesThatLeaveTheTarget) {
    TreeBuilder tree;
    // An absolute path inside the tree, so the non-relative case restores to it and the relative
    // case nests it under out.
    const std::string absolute = tree.pathText("restored/c.txt");
    struct Case {
        bool relative;
        std::vector<testing::RawEntry> entries;
        std::vector<std::string> lines;
    };
    // "../x.txt" from out resolves to <root>/x.txt, outside <root>/out, and "sub/../../x.txt"
    // resolves to the same place, so both are refused with isNotWithin; in relative mode
    // "/a/b.txt" lands at out/a/b.txt.
    const Case cases[] = {
        {true,
         {rawFile("../x.txt", "x"), rawFile("/a/b.txt", "b"), rawFile(absolute, "c")},
         {"1 unarchive <root>/in.tar", "e, unArchive, <root>/x.txt, isNotWithin <root>/out",
          "1 unArchive <root>/out/a/b.txt", "1 unArchive <root>/out<root>/restored/c.txt",
          "d, unArchive, TarReader.endForEach.", "d, unarchive, done."}},
        {false,
         {rawFile("../x.txt", "x"), rawFile("sub/../../x.txt", "x"), rawFile(absolute, "c")},
         {"1 unarchive <root>/in.tar", "e, unArchive, <root>/x.txt, isNotWithin <root>/out",
          "e, unArchive, <root>/x.txt, isNotWithin <root>/out", "1 unArchive <root>/restored/c.txt",
          "d, unArchive, TarReader.endForEach.", "d, unarchive, done."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        // in.tar is rewritten per case; errexit is false, so a refused entry does not end the run
        // and the exit code stays 0.
        testing::writeRawArchive(tree.path("in.tar"), ArchiveType::tar, c.entries);
        const auto run = runAction(tree, tree.pathText("in.tar"), false,
                                   [&](FileWalker& w) { unarchiveSources(w, tree.pathText("out"), c.relative); });
        EXPECT_LINES(run.text, c.lines);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_FALSE(tree.exists("x.txt"));
    }
    // Only the non-relative case writes restored/c.txt, so it is checked once after both cases.
    EXPECT_EQ(tree.read("restored/c.txt"), "c");
}

// out/taken is a directory, so renaming the unpacked file onto it fails. Without errexit a 0 line
// and an error line are logged and unpacking goes on with a.txt and b.tar; with errexit the action
// stops after the error line. The exit code is 1 in both cases.
TEST(UnarchiveSources, anEntryThatCannotBeWrittenEndsTheActionOnlyWithCloseOnError) {
    TreeBuilder tree;
    testing::writeRawArchive(tree.path("in/a.tar"), ArchiveType::tar, {rawFile("taken", "x"), rawFile("a.txt", "a")});
    testing::writeRawArchive(tree.path("in/b.tar"), ArchiveType::tar, {rawFile("b.txt", "b")});
    const std::string failure = "e, unArchive, <root>/out/taken, rename to <root>/out/taken: Is a directory";
    const std::string failedLine = "0 unArchive <root>/out/taken";
    struct Case {
        bool errexit;
        std::vector<std::string> lines;
        std::vector<std::string> unpacked;
    };
    const Case cases[] = {
        {false,
         {"1 unarchive <root>/in/a.tar", failedLine, failure, "1 unArchive <root>/out/a.txt",
          "d, unArchive, TarReader.endForEach.", "1 unarchive <root>/in/b.tar", "1 unArchive <root>/out/b.txt",
          "d, unArchive, TarReader.endForEach.", "d, unarchive, done."},
         {"a.txt", "b.txt", "taken"}},
        {true, {"1 unarchive <root>/in/a.tar", failedLine, failure}, {"taken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errexit);
        // out is rebuilt per case so the listing shows only that case's files; taken, the blocking
        // directory, appears in both.
        std::filesystem::remove_all(tree.path("out"));
        tree.dir("out/taken");
        const auto run = runAction(tree, tree.pathText("in"), c.errexit,
                                   [&](FileWalker& w) { unarchiveSources(w, tree.pathText("out"), true); });
        EXPECT_LINES(run.text, c.lines);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(treeListing(tree.path("out")), c.unpacked);
    }
}

TEST(UnarchiveSources, anArchiveThatCannotBeOpenedFailsAtOnce) {
    TreeBuilder tree;
    testing::writeRawArchive(tree.path("in/a.tar"), ArchiveType::tar, {rawFile("a.txt", "a")});
    testing::writeRawArchive(tree.path("in/b.tar"), ArchiveType::tar, {rawFile("b.txt", "b")});
    // Mode 0 makes opening a.tar fail with Permission denied; the expected lines show the failure
    // logged, a 0 line for a.tar, b.tar still unpacked, and exit code 0 since errexit is false.
    tree.mode("in/a.tar", 0);
    testing::ScopedNoFileCapabilities noCapabilities;
    const auto run = runAction(tree, tree.pathText("in"), false,
                               [&](FileWalker& w) { unarchiveSources(w, tree.pathText("out"), true); });
    EXPECT_LINES(run.text,
                 {"e, unarchive, data, unArchive, <root>/in/a.tar -> <root>/out/a.tar",
                  "d, unarchive, cancelOnError:false", "e, unarchive, error. open <root>/in/a.tar: Permission denied",
                  "0 unarchive <root>/in/a.tar", "1 unarchive <root>/in/b.tar", "1 unArchive <root>/out/b.txt",
                  "d, unArchive, TarReader.endForEach.", "d, unarchive, done."});
    EXPECT_EQ(run.exitCode, 0);
}

TEST(UnarchiveSources, corruptArchiveDoesNotStopTheOthers) {
    TreeBuilder tree;
    // 400000 bytes from a 32-bit xorshift sequence, which gzip can barely shrink, so a.bin fills
    // most of the archive and halving the file cuts into it while first.txt, written earlier,
    // stays readable.
    std::string noise(400000, '\0');
    std::uint32_t state = 2463534242u;
    for (char& c : noise) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        c = static_cast<char>(state);
    }
    testing::writeRawArchive(tree.path("in/a.tgz"), ArchiveType::tgz,
                             {rawFile("first.txt", "1"), rawFile("a.bin", noise)});
    const std::string bytes = testing::readFile(tree.path("in/a.tgz"));
    // Keeps only the first half of the gzip file, so its stream ends partway through a.bin.
    std::ofstream(tree.path("in/a.tgz"), std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    tree.file("in/b.tar.gz", "plain text, not gzip");
    testing::writeRawArchive(tree.path("in/c.tar"), ArchiveType::tar, {rawFile("c.txt", "c")});
    // An empty field list, so the walk lines hold only the path, with no status digit or action
    // name.
    const auto run = runAction(tree, tree.pathText("in"), true,
                               [&](FileWalker& w) { unarchiveSources(w, tree.pathText("out"), true); }, {});
    const std::vector<std::string> lines = testing::splitLines(run.text);
    const std::vector<std::string> expected = {
        "<root>/in/a.tgz",
        "<root>/out/first.txt",
        "e, unArchive, <root>/in/a.tgz, ",  // the reader's own words follow
        "e, unArchive, <root>/in/b.tar.gz, ",
        "<root>/in/b.tar.gz",
        "<root>/in/c.tar",
        "<root>/out/c.txt",
        "d, unArchive, TarReader.endForEach.",
        "d, unarchive, done.",
    };
    ASSERT_EQ(lines.size(), expected.size()) << run.text;
    // Lines are compared by prefix, since the error lines end in the reader's own message.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
    EXPECT_EQ(run.exitCode, 1);
    // first.txt was written before the damage was reached, and nothing came from b.tar.gz; c.tar
    // was still unpacked although errexit is on.
    EXPECT_EQ(treeListing(tree.path("out")), (std::vector<std::string>{"c.txt", "first.txt"}));
}

}  // namespace
}  // namespace qz
