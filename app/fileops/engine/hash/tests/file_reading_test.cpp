// Piecewise file checksums and byte comparisons, including files larger than one read piece.
#include "engine/hash/file_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/hash/crc64.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using qz::testing::TreeBuilder;

// 524299 bytes: two full pieces of 262144 bytes, then an 11-byte third piece.
constexpr std::size_t kBig = 256 * 1024 * 2 + 11;  // spans three read pieces

TEST(FileReading, ChecksumOfWholeFileAndOfItsStart) {
    TreeBuilder tree;
    std::string big(kBig, 'x');
    // Multiplying by 31 modulo 251 makes bytes depend on their position, so reading pieces out of
    // order or twice would change the checksum.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    tree.file("empty").file("small", "hello").file("big", big);

    struct Case {
        const char* name;
        std::uint64_t limit;
        std::string expected;
    };
    const Case kCases[] = {
        {"empty", UINT64_MAX, ""}, {"small", UINT64_MAX, "hello"},     {"small", 3, "hel"},
        {"big", UINT64_MAX, big},  {"big", 4096, big.substr(0, 4096)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.limit));
        const FileCrc result = crc64OfFile(tree.pathText(c.name), c.limit);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.crc, crc64(c.expected));
    }
}

TEST(FileReading, MissingFileNamesPathAndCause) {
    TreeBuilder tree;
    const std::string missing = tree.pathText("gone.txt");
    // The default limit reads the whole file; the cause text is strerror for ENOENT.
    const FileCrc result = crc64OfFile(missing);
    EXPECT_EQ(result.error, "cannot open " + missing + ": No such file or directory");
    tree.file("here.txt", "x");
    struct Case {
        std::string first;
        std::string second;
        int failed;
    };
    // The missing path is tried once as the first file and once as the second, and failed reports
    // 1 or 2 accordingly.
    const Case kCases[] = {
        {missing, tree.pathText("here.txt"), 1},
        {tree.pathText("here.txt"), missing, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.failed);
        const ContentComparison comparison = compareFileContents(c.first, c.second);
        EXPECT_FALSE(comparison.equal);
        EXPECT_EQ(comparison.failed, c.failed);
        EXPECT_EQ(comparison.error, "cannot open " + missing + ": No such file or directory");
    }
}

TEST(FileReading, ComparesBytesAcrossPieces) {
    TreeBuilder tree;
    const std::string big(kBig, 'q');
    std::string lastDiffers = big;
    lastDiffers.back() = 'r';
    // "e" and "f" are created with no content.
    tree.file("a", big).file("b", big).file("c", lastDiffers).file("d", big.substr(0, kBig - 1)).file("e").file("f");

    struct Case {
        const char* first;
        const char* second;
        bool equal;
    };
    const Case kCases[] = {
        {"a", "b", true},                     // equal over several pieces
        {"a", "c", false},                    // the last byte differs
        {"a", "d", false},                    // one is a prefix of the other
        {"d", "a", false}, {"e", "f", true},  // two empty files
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.first) + " vs " + c.second);
        const ContentComparison result = compareFileContents(tree.pathText(c.first), tree.pathText(c.second));
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.equal, c.equal);
    }
}

// A pipe or a directory put where a listed file was (fdups and mirror read what the walk listed
// later on) is refused at once instead of holding the run.
TEST(FileReading, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
    TreeBuilder tree;
    tree.file("file", "x").dir("dir");
    // The FIFO has no writer, so a blocking open of it would wait for ever.
    ASSERT_EQ(::mkfifo(tree.pathText("pipe").c_str(), 0600), 0);
    const std::string file = tree.pathText("file");
    // The pipe is refused after a non-blocking open; the directory opens but fstat shows it is not
    // a regular file.
    for (const char* name : {"pipe", "dir"}) {
        SCOPED_TRACE(name);
        const std::string path = tree.pathText(name);
        const std::string refusal = "cannot open " + path + ": not a regular file";
        EXPECT_EQ(crc64OfFile(path).error, refusal);
        const ContentComparison first = compareFileContents(path, file);
        EXPECT_EQ(first.error, refusal);
        // The refused path is tested as each side in turn, so failed must be 1 and then 2.
        EXPECT_EQ(first.failed, 1);
        const ContentComparison second = compareFileContents(file, path);
        EXPECT_EQ(second.error, refusal);
        EXPECT_EQ(second.failed, 2);
    }
}

}  // namespace
}  // namespace qz
