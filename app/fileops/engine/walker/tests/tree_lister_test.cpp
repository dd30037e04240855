// The tree lister: order, pruning, links, listing errors, deep trees and parallel reading.
#include "engine/walker/tree_lister.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "testing/no_file_capabilities.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

// One syntax value, passed to every Glob these tests build.
const GlobSyntax kPosix{false, false};

// Entries as "<relative path> <type letter>" and errors as "! <error>".
std::vector<std::string> list(const std::string& root, std::string_view pattern, unsigned threads = 0,
                              bool stopAtError = false) {
    std::vector<std::string> lines;
    // The classifier does nothing, so each entry keeps the reason the walk gives it; threads 0
    // asks for one worker per core.
    TreeLister lister(
        root, '/', Glob(pattern, kPosix), [](FilteredEntry&) {}, threads);
    lister.run(
        [&](const FilteredEntry& entry) {
            const char* letter = entry.stat.type == EntryType::file        ? " f"
                                 : entry.stat.type == EntryType::directory ? " d"
                                 : entry.stat.type == EntryType::notFound  ? " n"
                                                                           : " ?";
            // Strips the root and the separator after it: with root "/t", the entry "/t/a/z"
            // becomes "a/z" followed by its type letter.
            lines.push_back(entry.path.substr(root.size() + 1) + letter);
            return true;
        },
        [&](const std::string& error) {
            lines.push_back("! " + error);
            // A false return from the error sink stops the walk, which is how stopAtError cuts the
            // listing short.
            return !stopAtError;
        });
    return lines;
}

TEST(TreeListerTest, PreOrderWithNamesInByteOrder) {
    testing::TreeBuilder tree;
    tree.file("b.txt").file("B.txt").file("a.txt").file("a/z").file("a/y/x").file("a-b").dir("empty");
    // Names sort by bytes within a directory, and each directory's contents follow it directly.
    // "B.txt" comes first because 'B' is 0x42 and 'a' 0x61. "a" precedes "a-b" as its prefix, and
    // '-' (0x2D) precedes '.' (0x2E).
    const std::vector<std::string> expected{"B.txt f", "a d",     "a/y d",   "a/y/x f", "a/z f",
                                            "a-b f",   "a.txt f", "b.txt f", "empty d"};
    // One thread and four threads must give the identical listing.
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(list(tree.root().string(), "**", threads), expected);
    }
}

struct PatternCase {
    const char* pattern;
    std::vector<std::string> lines;
};

TEST(TreeListerTest, PatternSelectsRelativePaths) {
    testing::TreeBuilder tree;
    tree.file("top.c").file("src/a.c").file("src/lib/b.c").file("src/lib/b.h").file("doc/c.c");
    const PatternCase cases[] = {
        {"*", {"doc d", "src d", "top.c f"}},
        {"src/**.c", {"src/a.c f", "src/lib/b.c f"}},
        {"**/*.c", {"doc/c.c f", "src/a.c f", "src/lib/b.c f", "top.c f"}},
        {"*/lib", {"src/lib d"}},
        {"{doc,src/lib}/*.{c,h}", {"doc/c.c f", "src/lib/b.c f", "src/lib/b.h f"}},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(list(tree.root().string(), c.pattern), c.lines);
    }
}

TEST(TreeListerTest, DoesNotEnterDirectoriesThatCannotMatch) {
    testing::TreeBuilder tree;
    tree.file("src/a.c").file("doc/a.c").mode("doc", 0);
    // "doc" is unreadable: a walk that went into it would report an error (when not root).
    EXPECT_EQ(list(tree.root().string(), "src/**.c"), std::vector<std::string>{"src/a.c f"});
    tree.mode("doc", 0755);
}

TEST(TreeListerTest, LinksAreStatedThroughButNeverEntered) {
    testing::TreeBuilder tree;
    // "d/file" links to a regular file and is listed as f, because links are stated through to
    // their target.
    tree.file("d/f.txt")
        .symlink("d/up", "..")
        .symlink("d/self", "self")
        .symlink("d/gone", "nowhere")
        .symlink("d/file", "f.txt");
    // "up" is a directory by its target but is not walked (no endless loop); a link to nothing
    // and a link loop read as not found.
    EXPECT_EQ(list(tree.root().string(), "**"),
              (std::vector<std::string>{"d d", "d/f.txt f", "d/file f", "d/gone n", "d/self n", "d/up d"}));
}

TEST(TreeListerTest, UnreadableDirectoryIsAListingErrorInItsPlace) {
    testing::TreeBuilder tree;
    tree.file("a/x").file("b/secret").file("c/y").mode("b", 0);
    const std::string root = tree.root().string();
    std::vector<std::string> all;
    std::vector<std::string> stopped;
    {
        testing::ScopedNoFileCapabilities noCapabilities;
        all = list(root, "**", 4);
        stopped = list(root, "**", 4, true);
    }
    tree.mode("b", 0755);
    const std::string error = "! cannot list " + root + "/b: Permission denied";
    // The error takes the place of b's contents, right after "b d", and the walk goes on to "c"
    // because the sink returned true.
    EXPECT_EQ(all, (std::vector<std::string>{"a d", "a/x f", "b d", error, "c d", "c/y f"}));
    // With stopAtError the sink returns false, so nothing after the error is listed.
    EXPECT_EQ(stopped, (std::vector<std::string>{"a d", "a/x f", "b d", error}));
}

TEST(TreeListerTest, MissingRootIsAListingError) {
    // The root cannot be opened, so run reports a single error of the form "cannot list", the
    // root, and strerror(errno), and lists no entries.
    EXPECT_EQ(list("/no/such/dir", "**"),
              std::vector<std::string>{"! cannot list /no/such/dir: No such file or directory"});
}

// A chain of `depth` directories "d" below `root`, made and removed through descriptors because
// its paths are longer than PATH_MAX.
class DeepChain {
public:
    // Each level is opened relative to the one above it, and every descriptor is kept: m_fds[0] is
    // the root and m_fds[i] is the i-th "d". Depth plus one descriptors therefore stay open while
    // the chain exists.
    DeepChain(const std::string& root, int depth) : m_depth(depth) {
        m_fds.push_back(::open(root.c_str(), O_RDONLY | O_DIRECTORY));
        for (int i = 0; i < depth; ++i) {
            ::mkdirat(m_fds.back(), "d", 0755);
            m_fds.push_back(::openat(m_fds.back(), "d", O_RDONLY | O_DIRECTORY));
        }
        ::close(::openat(m_fds.back(), "leaf.txt", O_CREAT | O_WRONLY, 0644));
    }
    // Tears down from the innermost level: it closes level i, then removes that level through its
    // parent's descriptor once the level is empty.
    ~DeepChain() {
        ::unlinkat(m_fds.back(), "leaf.txt", 0);
        for (int i = m_depth; i > 0; --i) {
            ::close(m_fds[static_cast<std::size_t>(i)]);
            ::unlinkat(m_fds[static_cast<std::size_t>(i - 1)], "d", AT_REMOVEDIR);
        }
        ::close(m_fds.front());
    }

private:
    int m_depth;
    std::vector<int> m_fds;
};

TEST(TreeListerTest, DeepTreeLongerThanPathMax) {
    testing::TreeBuilder tree;
    // 5000 levels of "/d" add 10000 characters to the path, beyond Linux's PATH_MAX of 4096.
    constexpr int kDepth = 5000;
    const DeepChain chain(tree.root().string(), kDepth);
    std::size_t entries = 0;
    std::string last;
    TreeLister lister(
        tree.root().string(), '/', Glob("**", kPosix), [](FilteredEntry&) {}, 1);
    const bool completed = lister.run(
        [&](const FilteredEntry& entry) {
            ++entries;
            last = entry.path;
            // Returning false on a not-found entry would stop the walk, so completed also shows
            // that every entry was stated.
            return entry.stat.type != EntryType::notFound;
        },
        [&](const std::string& error) {
            ADD_FAILURE() << error.substr(0, 200);
            return false;
        });
    EXPECT_TRUE(completed);
    // 5000 directories plus leaf.txt; the root itself is never reported as an entry.
    EXPECT_EQ(entries, std::size_t{kDepth} + 1);
    std::string expected = tree.root().string();
    for (int i = 0; i < kDepth; ++i) expected += "/d";
    EXPECT_EQ(last, expected + "/leaf.txt");
}

TEST(TreeListerTest, ParallelWalkGivesTheSequentialOrderEveryTime) {
    testing::TreeBuilder tree;
    // A fixed seed builds the same tree every run: 600 names, each under a directory made earlier,
    // and about one in three is itself a directory.
    std::mt19937 random(7);
    std::vector<std::string> dirs{""};
    for (int i = 0; i < 600; ++i) {
        const std::string& parent = dirs[random() % dirs.size()];
        const std::string name = parent + (parent.empty() ? "" : "/") + "n" + std::to_string(random() % 50);
        if (random() % 3 == 0) {
            tree.dir(name);
            dirs.push_back(name);
        } else {
            tree.file(name + ".txt");
        }
    }
    const std::vector<std::string> sequential = list(tree.root().string(), "**", 1);
    // Makes sure the tree is big enough that eight workers have many directories to read ahead.
    ASSERT_GT(sequential.size(), 500u);
    // Scheduling differs between the three parallel runs, but the order must not.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(list(tree.root().string(), "**", 8), sequential);
    // Stopping early leaves nothing running behind.
    std::size_t seen = 0;
    TreeLister lister(
        tree.root().string(), '/', Glob("**", kPosix), [](FilteredEntry&) {}, 8);
    // The sink returns false on the tenth entry, so run reports a stop after exactly ten entries;
    // TreeLister::run stops the workers before returning.
    EXPECT_FALSE(
        lister.run([&](const FilteredEntry&) { return ++seen < 10; }, [](const std::string&) { return true; }));
    EXPECT_EQ(seen, 10u);
}

// A reader that takes far longer than a read (as one that lost its core does) is overtaken by
// the walk, which reads that directory itself: every entry still comes once, in order, with the
// classifier's verdict.
TEST(TreeListerTest, SlowReaderIsOvertakenWithTheSameListing) {
    testing::TreeBuilder tree;
    for (const char* name :
         {"a/slow/x.txt", "a/slow/sub/y.txt", "a/slow/sub/deeper/z.txt", "a/b.txt", "c/slow/w.txt"}) {
        tree.file(name);
    }
    // Forty more directories, each holding one file.
    for (int i = 0; i < 40; ++i) tree.file("m" + std::to_string(i) + "/f.txt");
    const std::string root = tree.root().string();
    const auto listWith = [&](unsigned threads) {
        std::vector<std::string> lines;
        TreeLister lister(
            root, '/', Glob("**", kPosix),
            [](FilteredEntry& entry) {
                // Every entry under a "slow" directory costs 2 ms in the classifier, far longer
                // than the walk's 100 µs wait for a worker's read.
                if (entry.path.find("/slow/") != std::string::npos)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                // The reason is compared as well, so a directory the walk reads itself must still
                // get the classifier's verdict on each entry.
                entry.reason = entry.path.ends_with(".txt") ? "file" : "other";
            },
            threads);
        lister.run(
            [&](const FilteredEntry& entry) {
                lines.push_back(entry.path.substr(root.size() + 1) + " " + entry.reason);
                return true;
            },
            [&](const std::string& error) {
                lines.push_back("! " + error);
                return true;
            });
        return lines;
    };
    const std::vector<std::string> sequential = listWith(1);
    // 91 lines: 8 under "a" (a, slow, sub, deeper, three files, b.txt), 3 under "c", and 40
    // directories with 40 files.
    ASSERT_EQ(sequential.size(), 91u);
    for (int run = 0; run < 3; ++run) EXPECT_EQ(listWith(8), sequential);
}

}  // namespace
}  // namespace qz
