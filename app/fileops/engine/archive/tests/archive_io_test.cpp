// The archive writer and reader: every type round-trips names, sizes, modes and times, and the
// reader recognises compression and format by content.
#include <archive.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/archive/archive_reader.h"
#include "engine/archive/archive_writer.h"
#include "engine/archive/testing/raw_archive.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::ListedEntry;
using testing::TreeBuilder;

// One archive type, the name it is written under, and the filter and format prefix libarchive must
// report when reading it.
struct TypeCase {
    ArchiveType type;
    const char* file;  // the archive's name: deliberately misleading for some
    const char* filter;
    const char* formatStart;
};

// out.bin holds a tar and out.tar.gz holds a bzip2 tar, so anything judging by the name would fail
// these cases.
constexpr TypeCase kTypes[] = {
    {ArchiveType::tgz, "out.TGZ", "gzip", "POSIX pax"}, {ArchiveType::tar, "out.bin", "none", "POSIX"},
    {ArchiveType::zip, "out.zip", "none", "ZIP"},       {ArchiveType::tbz, "out.tar.gz", "bzip2", "POSIX"},
    {ArchiveType::txz, "out.txz", "xz", "POSIX"},
};

// The open's result is not checked; failedWriteKeepsTheOldArchive passes a missing file this way
// so that addFile reports it.
ReadFile opened(const std::string& path) {
    ReadFile file;
    file.open(path, 1024);
    return file;
}

// A 215-character name (120 + 1 + 90 + 4) whose directory part alone is 120 characters, to test
// long-name handling in every type.
const std::string kLongName = std::string(120, 'n') + "/" + std::string(90, 'm') + ".txt";

TEST(ArchiveWriter, everyTypeRoundTrips) {
    TreeBuilder tree;
    tree.file("src/a.txt", "alpha").mode("src/a.txt", 0640).mtime("src/a.txt", 1600000000);
    // 3 * 1024 * 1024 + 17 = 3145745 bytes, an odd size several megabytes long.
    tree.sizedFile("src/big.bin", 3 * 1024 * 1024 + 17).mode("src/big.bin", 0755).mtime("src/big.bin", 1650000000);
    tree.file("src/empty.txt", "").mtime("src/empty.txt", 1234567890);
    tree.file("src/ü.txt", "umlaut");
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path out = tree.path(c.file);
        ArchiveWriter writer(out.string(), c.type);
        ASSERT_TRUE(writer.open()) << writer.error();
        ASSERT_TRUE(writer.addFile("a.txt", opened(tree.pathText("src/a.txt")))) << writer.error();
        ASSERT_TRUE(writer.addFile("sub/big.bin", opened(tree.pathText("src/big.bin")))) << writer.error();
        // The long name is given an explicit mode 0644 and holds the empty file; the listing
        // checks only its size and time.
        ASSERT_TRUE(writer.addFile(kLongName, opened(tree.pathText("src/empty.txt")), 0644)) << writer.error();
        ASSERT_TRUE(writer.addFile("dir/ü.txt", opened(tree.pathText("src/ü.txt")))) << writer.error();
        ASSERT_TRUE(writer.finish()) << writer.error();

        std::string filter;
        std::string format;
        const std::vector<ListedEntry> listed = testing::listArchive(out, &filter, &format);
        EXPECT_EQ(filter, c.filter);
        EXPECT_EQ(format.rfind(c.formatStart, 0), 0u) << format;
        ASSERT_EQ(listed.size(), 4u);
        EXPECT_EQ(listed[0].name, "a.txt");
        EXPECT_EQ(listed[0].content, "alpha");
        EXPECT_EQ(listed[0].mode, 0640u);
        EXPECT_EQ(listed[0].mtime, 1600000000);
        EXPECT_EQ(listed[1].name, "sub/big.bin");
        EXPECT_EQ(listed[1].content, tree.read("src/big.bin"));
        EXPECT_EQ(listed[1].mode, 0755u);
        EXPECT_EQ(listed[1].mtime, 1650000000);
        EXPECT_EQ(listed[2].name, kLongName);
        EXPECT_EQ(listed[2].size, 0);
        EXPECT_EQ(listed[2].mtime, 1234567890);
        EXPECT_EQ(listed[3].name, "dir/ü.txt");
        EXPECT_EQ(listed[3].content, "umlaut");
    }
    // Nothing but the archives is left next to them.
    std::size_t files = 0;
    // src is a directory and not counted, so exactly one regular file per type must remain, and no
    // temporary file may be left beside them.
    for (const auto& item : std::filesystem::directory_iterator(tree.root())) files += item.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, std::size(kTypes));
}

// addFile fails on a missing source, and the writer goes out of scope without finish; old.tgz must
// keep its old content with nothing new beside it.
TEST(ArchiveWriter, failedWriteKeepsTheOldArchive) {
    TreeBuilder tree;
    tree.file("old.tgz", "previous archive").file("a.txt", "a");
    {
        ArchiveWriter writer(tree.pathText("old.tgz"), ArchiveType::tgz);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.addFile("a.txt", opened(tree.pathText("a.txt"))));
        EXPECT_FALSE(writer.addFile("gone.txt", opened(tree.pathText("gone.txt"))));
        EXPECT_NE(writer.error().find("gone.txt"), std::string::npos) << writer.error();
    }
    EXPECT_EQ(tree.read("old.tgz"), "previous archive");
    // Only old.tgz and a.txt remain in the root.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.root()), {}), 2);
}

TEST(ArchiveReader, recognisesContentNotName) {
    TreeBuilder tree;
    tree.file("a.txt", "a");
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.file);
        ArchiveWriter writer(tree.pathText(c.file), c.type);
        ASSERT_TRUE(writer.open() && writer.addFile("a.txt", opened(tree.pathText("a.txt"))) && writer.finish());
        // Every type is read both with tar only and with tar and zip; a tar-only reader refuses
        // the zip either at open or at the first next(), and the refusal is not a system error.
        for (const ArchiveFormats formats : {ArchiveFormats::tar, ArchiveFormats::tarAndZip}) {
            ArchiveReader reader(formats);
            const bool zipRefused = c.type == ArchiveType::zip && formats == ArchiveFormats::tar;
            if (!reader.open(tree.pathText(c.file))) {
                EXPECT_TRUE(zipRefused) << reader.error();
                EXPECT_FALSE(reader.systemError());
                continue;
            }
            const ArchiveReader::Next next = reader.next();
            if (zipRefused) {
                EXPECT_EQ(next, ArchiveReader::Next::failed);
                continue;
            }
            ASSERT_EQ(next, ArchiveReader::Next::entry) << reader.error();
            EXPECT_EQ(reader.entryName(), "a.txt");
            EXPECT_EQ(reader.next(), ArchiveReader::Next::end);
        }
    }
}

// A missing file is a system error, unlike a refused format in recognisesContentNotName.
TEST(ArchiveReader, missingFileIsASystemError) {
    TreeBuilder tree;
    ArchiveReader reader(ArchiveFormats::tar);
    EXPECT_FALSE(reader.open(tree.pathText("none.tgz")));
    EXPECT_TRUE(reader.systemError());
    EXPECT_NE(reader.error().find("No such file"), std::string::npos) << reader.error();
}

// A zero-byte file opens and yields end at once rather than failing.
TEST(ArchiveReader, emptyFileHasNoEntries) {
    TreeBuilder tree;
    tree.file("empty.tar", "");
    ArchiveReader reader(ArchiveFormats::tar);
    ASSERT_TRUE(reader.open(tree.pathText("empty.tar"))) << reader.error();
    EXPECT_EQ(reader.next(), ArchiveReader::Next::end);
}

}  // namespace
}  // namespace qz
