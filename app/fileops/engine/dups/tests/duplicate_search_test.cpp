// Duplicate search on real files: grouping, order, hard links, unreadable files, and files whose
// checksums collide although their bytes differ.
#include "engine/dups/duplicate_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hash/crc64.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using qz::testing::TreeBuilder;

// Stats each named file; ::stat follows symbolic links, and on failure size, device and inode stay
// 0.
std::vector<DuplicateCandidate> candidates(const TreeBuilder& tree, const std::vector<std::string>& names) {
    std::vector<DuplicateCandidate> files;
    for (const std::string& name : names) {
        DuplicateCandidate file{tree.pathText(name), 0, 0, 0};
        struct stat st {};
        if (::stat(file.path.c_str(), &st) == 0) {
            file.size = static_cast<std::uint64_t>(st.st_size);
            file.device = st.st_dev;
            file.inode = st.st_ino;
        }
        files.push_back(file);
    }
    return files;
}

// Groups as "crc: i j k" texts, for readable comparison.
std::vector<std::string> describe(const DuplicateSearch& search) {
    std::vector<std::string> lines;
    for (const DuplicateGroup& group : search.groups) {
        std::string line = crc64Text(group.crc) + ":";
        for (std::size_t member : group.members) line += " " + std::to_string(member);
        lines.push_back(line);
    }
    return lines;
}

// A second text of the same length and CRC-64: the difference is the polynomial itself, which
// divides to nothing. Bits are placed the way the reflected checksum reads them.
std::string collidingTwin(std::string text) {
    // Flips one bit for each set degree of the constant plus degree 64, which 64 bits cannot hold,
    // counting from the last bit: for 32 bytes, bits is 256, degree 0 flips byte 31 with mask 0x80
    // and degree 64 flips byte 23 with mask 0x80. The text needs at least 9 bytes so degree 64
    // stays inside it.
    const std::size_t bits = text.size() * 8;
    for (int degree = 0; degree <= 64; ++degree) {
        const bool set = degree == 64 || ((0x42F0E1EBA9EA3693ull >> degree) & 1);
        if (!set) continue;
        const std::size_t bit = bits - 1 - static_cast<std::size_t>(degree);
        text[bit / 8] = static_cast<char>(text[bit / 8] ^ (1 << (bit % 8)));
    }
    return text;
}

TEST(DuplicateSearch, GroupsByContentInOrderOfFirstMember) {
    TreeBuilder tree;
    const std::string big(40000, 'b');
    std::string bigLate = big;
    bigLate[39000] = 'c';  // same size and first block, different later on
    // "unique size" is never read, and 6 and 7 are empty, so they group under crc 0 unread. 8, 9
    // and 10 have 40000 bytes, above 16384, so they get the first-block stage, which cannot split
    // them since the change is at 39000; the whole-file checksum does.
    tree.file("0", "yyy")
        .file("1", "xxx")
        .file("2", "xxx")
        .file("3", "unique size")
        .file("4", "yyy")
        .file("5", "xxx")
        .file("6")
        .file("7")
        .file("8", big)
        .file("9", bigLate)
        .file("10", big);

    const DuplicateSearch search =
        searchDuplicates(candidates(tree, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    const std::vector<std::string> expected = {
        crc64Text(crc64("yyy")) + ": 0 4",
        crc64Text(crc64("xxx")) + ": 1 2 5",
        "0: 6 7",
        crc64Text(crc64(big)) + ": 8 10",
    };
    EXPECT_EQ(describe(search), expected);
    EXPECT_TRUE(search.unreadable.empty());
}

TEST(DuplicateSearch, EqualChecksumsWithDifferentBytesAreNotDuplicates) {
    struct Case {
        std::string text;
    };
    // 32 bytes is below the first-block threshold and 20000 above it, with the flipped bits past
    // the first 4096 bytes, so only the byte comparison tells twins apart.
    const Case kCases[] = {{std::string(32, 'a')}, {std::string(20000, 'z')}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text.size());
        const std::string twin = collidingTwin(c.text);
        ASSERT_NE(twin, c.text);
        ASSERT_EQ(crc64(twin), crc64(c.text));

        TreeBuilder tree;
        // lone is one byte longer, so size keeps it out; a2 matches a in the first comparison,
        // while b and b2 are placed afterwards into a class of their own.
        tree.file("a", c.text).file("b", twin).file("a2", c.text).file("b2", twin).file("lone", c.text + "!");
        const DuplicateSearch search = searchDuplicates(candidates(tree, {"a", "b", "a2", "b2", "lone"}));
        const std::string crc = crc64Text(crc64(c.text));
        EXPECT_EQ(describe(search), (std::vector<std::string>{crc + ": 0 2", crc + ": 1 3"}));

        TreeBuilder pair;
        pair.file("a", c.text).file("b", twin);
        // Two contents that compare unequal form two classes of one record each, so there is no
        // group.
        EXPECT_TRUE(searchDuplicates(candidates(pair, {"a", "b"})).groups.empty());
    }
}

TEST(DuplicateSearch, HardLinksJoinTheGroupOfTheirFile) {
    TreeBuilder tree;
    tree.file("a", "same").file("copy", "same").file("alone", "solo").dir("d");
    ASSERT_EQ(::link(tree.pathText("a").c_str(), tree.pathText("d/link").c_str()), 0);
    ASSERT_EQ(::link(tree.pathText("alone").c_str(), tree.pathText("d/alone-link").c_str()), 0);

    // Each link shares device and inode with its file, so that file is read once and the link's
    // record joins it; alone and d/alone-link form a group of two records though one file holds
    // those bytes. All three contents have 4 bytes and split by checksum.
    const DuplicateSearch search = searchDuplicates(candidates(tree, {"a", "alone", "d/link", "copy", "d/alone-link"}));
    EXPECT_EQ(describe(search),
              (std::vector<std::string>{crc64Text(crc64("same")) + ": 0 2 3", crc64Text(crc64("solo")) + ": 1 4"}));
}

TEST(DuplicateSearch, UnreadableFilesJoinNoGroup) {
    TreeBuilder tree;
    tree.file("a", "12345").file("b", "12345").file("c", "abcde");
    std::vector<DuplicateCandidate> files = candidates(tree, {"a", "b", "c"});
    // Size 5 and its own inode put it beside a and b as a separate content; opening it by path
    // fails, so it lands in unreadable under index 3.
    files.push_back({tree.pathText("gone"), 5, files[0].device, 999999999});  // vanished after listing

    const DuplicateSearch search = searchDuplicates(files);
    EXPECT_EQ(describe(search), (std::vector<std::string>{crc64Text(crc64("12345")) + ": 0 1"}));
    ASSERT_EQ(search.unreadable.size(), 1u);
    EXPECT_EQ(search.unreadable[0].index, 3u);
    EXPECT_EQ(search.unreadable[0].error, "cannot open " + tree.pathText("gone") + ": No such file or directory");
}

// Listed files whose place changed after the walk: a directory swapped for a link to a folder
// outside, a file swapped for a pipe. Neither is read (nor waited for); both join no group.
TEST(DuplicateSearch, FilesAreReadOnlyAsTheWalkFoundThem) {
    TreeBuilder tree;
    tree.file("s/a", "12345").file("s/b", "12345").file("out/c", "12345").file("s/p", "12345");
    tree.symlink("s/sub", tree.path("out"));
    // Listed while s/sub is still a link and s/p a regular file; stat follows the link, so all
    // four are 5-byte candidates.
    std::vector<DuplicateCandidate> files = candidates(tree, {"s/a", "s/b", "s/sub/c", "s/p"});
    ASSERT_EQ(::unlink(tree.pathText("s/p").c_str()), 0);
    ASSERT_EQ(::mkfifo(tree.pathText("s/p").c_str(), 0600), 0);
    // Opening through the directory source rejects the link on the way and the non-regular file;
    // unreadable is sorted by index, s/sub/c (2) before s/p (3).
    const SourceFiles source(tree.pathText("s"), true);

    const DuplicateSearch search = searchDuplicates(files, &source);
    EXPECT_EQ(describe(search), (std::vector<std::string>{crc64Text(crc64("12345")) + ": 0 1"}));
    ASSERT_EQ(search.unreadable.size(), 2u);
    EXPECT_EQ(search.unreadable[0].error,
              "cannot open " + tree.pathText("s/sub/c") + ": a symbolic link stands on its way");
    EXPECT_EQ(search.unreadable[1].error, "cannot open " + tree.pathText("s/p") + ": not a regular file");
}

}  // namespace
}  // namespace qz
