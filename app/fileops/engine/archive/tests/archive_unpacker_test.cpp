// Unpacking: only files and directories are written, never outside the target, never through a
// link, and never as a partial file over a good one.
#include "engine/archive/archive_unpacker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/archive/archive_reader.h"
#include "engine/archive/testing/action_output.h"
#include "engine/archive/testing/raw_archive.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::RawEntry;
using testing::TreeBuilder;
using testing::treeListing;
using Kind = RawEntry::Kind;
using testing::rawDir;
using testing::rawFile;
using testing::rawLink;
using testing::rawSpecial;

// Records what happened, paths shown relative to the tree's root.
class RecordingSink : public UnpackSink {
public:
    // m_root is the tree root with a trailing slash, so shown() turns "<root>/out/a" into "out/a".
    // goOnAfterFailure becomes failed()'s return value, which lets a test choose whether the
    // unpacker carries on after a failed entry or stops there.
    explicit RecordingSink(const TreeBuilder& tree, bool goOnAfterFailure = true)
        : m_root(tree.root().string() + "/"), m_goOnAfterFailure(goOnAfterFailure) {}

    // The stat argument is ignored; only the kind and the relative destination are recorded.
    void written(const std::string& destination, const struct stat&, bool directory) override {
        m_text += (directory ? "dir " : "file ") + shown(destination) + "\n";
    }
    // The created flag picks "write-failed" or "create-failed". shown() runs over the whole line,
    // so the root is also stripped from paths inside the error text, as in "rename to out/taken"
    // below. The return value tells the unpacker whether to go on.
    bool failed(const std::string& destination, const std::string& error, bool created, archive_entry*) override {
        m_text += shown(std::string(created ? "write-failed " : "create-failed ") + destination + ": " + error) + "\n";
        return m_goOnAfterFailure;
    }
    void refused(const std::string& destination) override { m_text += "refused " + shown(destination) + "\n"; }
    // The warning is recorded as given, without stripping the root.
    void warned(const std::string& warning) override { m_text += "warned " + warning + "\n"; }
    void skipped(const std::string& destination, const std::string& reason) override {
        m_text += "skipped " + shown(destination) + ": " + reason + "\n";
    }

    // Each pass searches again from the start and removes one occurrence of the root, until none
    // is left. For example, a refused "../x.txt" arrives as "<root>/x.txt" and is shown as
    // "x.txt". A path equal to the root without its trailing slash is left unchanged.
    std::string shown(std::string text) const {
        for (std::size_t at = text.find(m_root); at != std::string::npos; at = text.find(m_root)) {
            text.replace(at, m_root.size(), "");
        }
        return text;
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_root;
    bool m_goOnAfterFailure;
    std::string m_text;
};

// Opens the archive, named relative to the tree, with a reader that accepts tar and zip. If
// opening fails, the reader's error is copied and unpackArchive is never called. Otherwise the
// archive is unpacked into the tree's "out" directory and unpackArchive's result is returned.
bool unpack(const TreeBuilder& tree, const std::string& archive, PlacementRule rule, RecordingSink& sink,
            std::string& error) {
    ArchiveReader reader(ArchiveFormats::tarAndZip);
    if (!reader.open(tree.pathText(archive))) {
        error = reader.error();
        return false;
    }
    return unpackArchive(reader, tree.pathText("out"), rule, sink, error);
}

// The "./" entry becomes "dir out" itself. Symlinks, hard links, FIFOs and character devices are
// only reported as skipped. The final listing proves that none of them was created, while the
// empty regular file still is.
TEST(UnpackArchive, writesFilesAndDirectoriesAndSkipsTheRest) {
    TreeBuilder tree;
    testing::writeRawArchive(
        tree.path("in.tgz"), ArchiveType::tgz,
        {rawDir("./"), rawDir("docs/"), rawFile("docs/a.txt", "alpha"), rawFile("docs/deep/b.txt", "beta"),
         rawLink("docs/link", Kind::symlink, "/etc/passwd"), rawLink("docs/hard", Kind::hardlink, "docs/a.txt"),
         rawSpecial("docs/fifo", Kind::fifo), rawSpecial("docs/tty", Kind::charDevice), rawFile("empty.txt", "")});
    RecordingSink sink(tree);
    std::string error;
    ASSERT_TRUE(unpack(tree, "in.tgz", PlacementRule::relative, sink, error)) << error;
    EXPECT_LINES(sink.text(),
                 {"dir out", "dir out/docs", "file out/docs/a.txt", "file out/docs/deep/b.txt",
                  "skipped out/docs/link: not extracted: a symbolic link",
                  "skipped out/docs/hard: not extracted: a hard link", "skipped out/docs/fifo: not extracted: a FIFO",
                  "skipped out/docs/tty: not extracted: a character device", "file out/empty.txt"});
    EXPECT_EQ(tree.read("out/docs/deep/b.txt"), "beta");
    EXPECT_EQ(treeListing(tree.path("out")),
              (std::vector<std::string>{"docs", "docs/a.txt", "docs/deep", "docs/deep/b.txt", "empty.txt"}));
}

// One escape attempt: the entry name, the placement rule, and the single line the sink must show.
struct EscapeCase {
    const char* name;
    PlacementRule rule;
    const char* expected;  // the sink's line
};

// "../x.txt" resolves to the tree root, one level above out, and is refused under both relative
// and absolute. "/abs/x.txt" is re-rooted under out by relative. Under contained it is refused,
// and the line keeps the full path because it does not contain the tree root.
TEST(UnpackArchive, neverWritesOutsideTheTarget) {
    const EscapeCase cases[] = {
        {"../x.txt", PlacementRule::relative, "refused x.txt"},
        {"a/../../x.txt", PlacementRule::relative, "refused x.txt"},
        {"../x.txt", PlacementRule::absolute, "refused x.txt"},
        {"/abs/x.txt", PlacementRule::relative, "file out/abs/x.txt"},
        {"/abs/x.txt", PlacementRule::contained, "refused /abs/x.txt"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree per case, so that the x.txt check sees only this case's result.
        TreeBuilder tree;
        testing::writeRawArchive(tree.path("in.tar"), ArchiveType::tar, {rawFile(c.name, "escaped")});
        RecordingSink sink(tree);
        std::string error;
        ASSERT_TRUE(unpack(tree, "in.tar", c.rule, sink, error)) << error;
        EXPECT_LINES(sink.text(), {c.expected});
        EXPECT_FALSE(tree.exists("x.txt"));
    }
}

// Under the absolute rule, an entry named by a full path lands at that path, outside out. The name
// is built from the tree so that it stays inside the test's directory.
TEST(UnpackArchive, absoluteNamesStandForThemselvesWhenAsked) {
    TreeBuilder tree;
    const std::string name = tree.pathText("restored/x.txt");
    testing::writeRawArchive(tree.path("in.tar"), ArchiveType::tar, {rawFile(name, "back")});
    RecordingSink sink(tree);
    std::string error;
    ASSERT_TRUE(unpack(tree, "in.tar", PlacementRule::absolute, sink, error)) << error;
    EXPECT_LINES(sink.text(), {"file restored/x.txt"});
    EXPECT_EQ(tree.read("restored/x.txt"), "back");
}

// out/sub is a symlink to a directory outside the target, and out/file.txt is a symlink to
// outside/secret.txt. Entries under sub fail before anything is created. The file.txt entry
// replaces the link itself with a regular file, so secret.txt keeps "keep".
TEST(UnpackArchive, linksInTheTargetAreNotFollowed) {
    TreeBuilder tree;
    tree.file("outside/secret.txt", "keep").dir("out");
    tree.symlink("out/sub", tree.path("outside")).symlink("out/file.txt", tree.path("outside/secret.txt"));
    testing::writeRawArchive(
        tree.path("in.tar"), ArchiveType::tar,
        {rawFile("sub/secret.txt", "overwritten"), rawDir("sub/new/"), rawFile("file.txt", "replaced the link")});
    RecordingSink sink(tree);
    std::string error;
    ASSERT_TRUE(unpack(tree, "in.tar", PlacementRule::relative, sink, error)) << error;
    EXPECT_LINES(sink.text(),
                 {"create-failed out/sub/secret.txt: Cannot extract through symlink out/sub",
                  "create-failed out/sub/new: Cannot extract through symlink out/sub", "file out/file.txt"});
    EXPECT_EQ(tree.read("outside/secret.txt"), "keep");
    EXPECT_FALSE(tree.exists("outside/new"));
    EXPECT_FALSE(std::filesystem::is_symlink(tree.path("out/file.txt")));
    EXPECT_EQ(tree.read("out/file.txt"), "replaced the link");
}

// Fills the buffer with 'x' and overwrites every 7th byte with i*31 truncated to char. For
// example, byte 7 gets 217 and byte 14 gets 434 mod 256 = 178. This makes a shifted or repeated
// chunk show up in a comparison.
std::string patterned(std::size_t size) {
    std::string bytes(size, 'x');
    for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
    return bytes;
}

TEST(UnpackArchive, truncatedArchiveKeepsGoodFiles) {
    // Files up to 4 MiB are read whole before they are written, larger ones as they are written.
    for (const std::size_t size : {std::size_t{2} << 20, std::size_t{6} << 20}) {
        SCOPED_TRACE(size);
        TreeBuilder tree;
        tree.file("out/big.bin", "the good copy");
        testing::writeRawArchive(tree.path("full.tgz"), ArchiveType::tgz,
                                 {rawFile("first.txt", "first"), rawFile("big.bin", patterned(size))});
        const std::string bytes = testing::readFile(tree.path("full.tgz"));
        // Keeps only the first half of the compressed bytes, so the stream ends inside the
        // archive.
        std::ofstream(tree.path("cut.tgz"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);

        RecordingSink sink(tree);
        std::string error;
        // The truncation is reported only through the false result and the error. The sink gets no
        // line for big.bin, the earlier out/big.bin stays as it was, and the listing shows no
        // leftover file.
        EXPECT_FALSE(unpack(tree, "cut.tgz", PlacementRule::relative, sink, error));
        EXPECT_FALSE(error.empty());
        EXPECT_LINES(sink.text(), {"file out/first.txt"});
        EXPECT_EQ(tree.read("out/big.bin"), "the good copy");
        EXPECT_EQ(treeListing(tree.path("out")), (std::vector<std::string>{"big.bin", "first.txt"}));
    }
}

TEST(UnpackArchive, largeFilesComeOutWholeAmongSmallOnes) {
    // 9 << 20 is 9 MiB, above the 4 MiB limit. The same payload is written twice, with a small
    // file between and before them, in both tgz and zip.
    const std::string large = patterned(9 << 20);
    for (const ArchiveType type : {ArchiveType::tgz, ArchiveType::zip}) {
        SCOPED_TRACE(static_cast<int>(type));
        TreeBuilder tree;
        testing::writeRawArchive(
            tree.path("in.arc"), type,
            {rawFile("a.txt", "a"), rawFile("large.bin", large), rawFile("b.txt", "b"), rawFile("again.bin", large)});
        RecordingSink sink(tree);
        std::string error;
        ASSERT_TRUE(unpack(tree, "in.arc", PlacementRule::relative, sink, error)) << error;
        EXPECT_LINES(sink.text(), {"file out/a.txt", "file out/large.bin", "file out/b.txt", "file out/again.bin"});
        EXPECT_EQ(tree.read("out/large.bin"), large);
        EXPECT_EQ(tree.read("out/again.bin"), large);
        EXPECT_EQ(tree.read("out/b.txt"), "b");
    }
}

TEST(UnpackArchive, corruptArchiveFailsCleanly) {
    TreeBuilder tree;
    testing::writeRawArchive(tree.path("full.tgz"), ArchiveType::tgz, {rawFile("a.txt", std::string(9000, 'a'))});
    std::string bytes = testing::readFile(tree.path("full.tgz"));
    // XORs every byte from offset 20 up to 8 before the end with 0x5a. The first 20 and the last 8
    // bytes stay intact, so the file begins like the real archive but its body is scrambled.
    for (std::size_t i = 20; i < bytes.size() - 8; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    std::ofstream(tree.path("bad.tgz"), std::ios::binary) << bytes;
    // 3000 bytes of 0x07, not an archive at all.
    std::ofstream(tree.path("junk.tar"), std::ios::binary) << std::string(3000, '\x07');
    // Both files share one tree, so a stray out/a.txt from either would fail the check.
    for (const char* name : {"bad.tgz", "junk.tar"}) {
        SCOPED_TRACE(name);
        RecordingSink sink(tree);
        std::string error;
        EXPECT_FALSE(unpack(tree, name, PlacementRule::relative, sink, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(tree.exists("out/a.txt"));
    }
}

// in.zip damages bad.txt but carries an intact kept.txt, which replaces the old copy whole.
// in2.zip damages kept.txt, so the file written by in.zip must survive. A damaged entry makes the
// sink record a failure, while unpack still returns true.
TEST(UnpackArchive, aDamagedEntryFailsAndLeavesNoFile) {
    TreeBuilder tree;
    tree.file("out/kept.txt", "the good copy");
    testing::writeDamagedZip(tree.path("in.zip"),
                             {rawFile("before.txt", "before"), rawFile("bad.txt", "damaged content"),
                              rawFile("kept.txt", "replacement, damaged"), rawFile("after.txt", "after")},
                             "bad.txt");
    testing::writeDamagedZip(tree.path("in2.zip"), {rawFile("kept.txt", "replacement, damaged")}, "kept.txt");
    for (const char* name : {"in.zip", "in2.zip"}) {
        SCOPED_TRACE(name);
        RecordingSink sink(tree);
        std::string error;
        ASSERT_TRUE(unpack(tree, name, PlacementRule::relative, sink, error)) << error;
        const std::string damaged = std::string(name) == "in.zip" ? "bad.txt" : "kept.txt";
        EXPECT_NE(sink.text().find("write-failed out/" + damaged + ": ZIP bad CRC"), std::string::npos) << sink.text();
    }
    // bad.txt must be absent after both runs, which proves that no partial file was left behind.
    EXPECT_EQ(treeListing(tree.path("out")), (std::vector<std::string>{"after.txt", "before.txt", "kept.txt"}));
    EXPECT_EQ(tree.read("out/kept.txt"), "replacement, damaged") << "written whole by in.zip, kept by in2.zip";
}

TEST(UnpackArchive, fileOverDirectoryFailsForThatEntryOnlyOrEndsTheUnpacking) {
    struct Case {
        std::size_t size;  // of the file that cannot be written
        bool goOn;
    };
    // Sizes of 1 byte and 5 MiB, below and above the 4 MiB limit, each with the sink going on and
    // stopping.
    const Case cases[] = {{1, true}, {1, false}, {5 << 20, true}, {5 << 20, false}};
    TreeBuilder tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.goOn ? " go on" : " stop"));
        testing::writeRawArchive(tree.path("in.zip"), ArchiveType::zip,
                                 {rawFile("taken", patterned(c.size)), rawFile("after.txt", "after")});
        // The tree is shared across cases, so out is emptied and the blocking directory "taken" is
        // made anew each time.
        std::filesystem::remove_all(tree.path("out"));
        tree.dir("out/taken");
        RecordingSink sink(tree, c.goOn);
        std::string error;
        ASSERT_TRUE(unpack(tree, "in.zip", PlacementRule::relative, sink, error)) << error;
        // The failure comes from the final rename onto the existing directory. The root is
        // stripped from the error text as well.
        const std::string failure = "write-failed out/taken: rename to out/taken: Is a directory";
        if (c.goOn) {
            EXPECT_LINES(sink.text(), {failure, "file out/after.txt"});
            EXPECT_EQ(treeListing(tree.path("out")), (std::vector<std::string>{"after.txt", "taken"}));
        } else {
            // When failed() returns false, after.txt is never written, yet unpack still returns
            // true.
            EXPECT_LINES(sink.text(), {failure});
            EXPECT_EQ(treeListing(tree.path("out")), (std::vector<std::string>{"taken"}));
        }
    }
}

}  // namespace
}  // namespace qz
