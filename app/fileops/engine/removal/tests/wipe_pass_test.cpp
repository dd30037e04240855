#include "engine/removal/wipe_pass.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::TreeBuilder;

// The bytes a fixed-pattern level must leave in a file of `length` bytes.
std::string expectedBytes(FileWriteLevel level, std::size_t length) {
    std::string bytes(length, '\0');
    if (level == FileWriteLevel::medium) {
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i % 2);
    }
    return bytes;
}

int openForWriting(const TreeBuilder& tree, const char* name) {
    return ::open(tree.path(name).c_str(), O_WRONLY | O_CLOEXEC);
}

TEST(WipePassTest, FixedLevelsWriteTheirPatternOverTheWholeFile) {
    constexpr std::size_t kBlock = WipePassWriter::kBlockSize;
    struct Case {
        const char* name;
        FileWriteLevel level;
        std::size_t length;
    };
    const Case kCases[] = {
        {"low of a 10-byte file", FileWriteLevel::low, 10},
        {"medium of an odd length", FileWriteLevel::medium, 5},
        {"empty file stays empty", FileWriteLevel::low, 0},
        {"medium across a block boundary", FileWriteLevel::medium, 2 * kBlock + 3},
        {"low across a block boundary", FileWriteLevel::low, kBlock + 1},
        // After the larger passes above, a shorter pass must not write past the file's end.
        {"medium shorter than the block filled before", FileWriteLevel::medium, 7},
    };
    WipePassWriter writer;  // one writer for all cases: its block is reused from pass to pass
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        tree.sizedFile("f.bin", c.length);
        const int fd = openForWriting(tree, "f.bin");
        ASSERT_GE(fd, 0);
        EXPECT_FALSE(writer.writePass(fd, c.level));
        ::close(fd);
        EXPECT_EQ(tree.read("f.bin"), expectedBytes(c.level, c.length));
    }
}

TEST(WipePassTest, HighWritesRandomBytesOfTheFilesLength) {
    constexpr std::size_t kLength = WipePassWriter::kBlockSize + 10;
    TreeBuilder tree;
    tree.sizedFile("f.bin", kLength);
    const std::string before = tree.read("f.bin");
    WipePassWriter writer;
    const int fd = openForWriting(tree, "f.bin");
    ASSERT_GE(fd, 0);
    ASSERT_FALSE(writer.writePass(fd, FileWriteLevel::high));
    ASSERT_FALSE(writer.writePass(fd, FileWriteLevel::low));
    ASSERT_FALSE(writer.writePass(fd, FileWriteLevel::high));
    ::close(fd);
    const std::string after = tree.read("f.bin");
    ASSERT_EQ(after.size(), kLength);
    EXPECT_NE(after, before);
    // Random in the last block too, not zeros left from the low pass.
    EXPECT_NE(after.substr(kLength - 10), std::string(10, '\0'));
    EXPECT_NE(after.substr(0, 4096), std::string(4096, '\0'));
}

TEST(WipePassTest, FailsOnAFileNotOpenForWriting) {
    TreeBuilder tree;
    tree.file("f.txt", "keep me");
    const int fd = ::open(tree.path("f.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    WipePassWriter writer;
    EXPECT_EQ(writer.writePass(fd, FileWriteLevel::low), std::errc::bad_file_descriptor);
    ::close(fd);
    EXPECT_EQ(tree.read("f.txt"), "keep me");
}

}  // namespace
}  // namespace qz
