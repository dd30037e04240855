// Source files opened at action time with the walk's guarantees, and where a chain of links at a
// name ends.
#include "engine/walker/source_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "testing/tree_builder.h"

namespace qz {
namespace {

// What the walk listed may have been swapped since: a file for a pipe or a directory, a directory
// on the way for a link to a folder outside. None of these may hang, and none is read.
TEST(SourceFilesTest, OpensOnlyARegularFileReachedBelowTheSource) {
    testing::TreeBuilder tree;
    tree.file("s/ok.txt", "in").file("s/real/in.txt", "in").file("out/f.txt", "outside").dir("s/dir.txt");
    tree.symlink("s/sub", tree.path("out")).symlink("s/link.txt", "real/in.txt");
    ASSERT_EQ(::mkfifo(tree.pathText("s/pipe.txt").c_str(), 0600), 0);
    const std::string source = tree.pathText("s");
    const SourceFiles files(source, true);
    DirectoryCursor cursor(files.baseFd());
    struct Case {
        const char* relative;
        const char* error;  // after "cannot open <path>: "; "" when it opens
    };
    const Case kCases[] = {
        {"ok.txt", ""},
        {"link.txt", ""},  // a link at the name is followed, as the walk follows it
        {"pipe.txt", "not a regular file"},
        {"dir.txt", "not a regular file"},
        {"sub/f.txt", "a symbolic link stands on its way"},
        {"gone.txt", "No such file or directory"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.relative);
        const std::string path = source + "/" + c.relative;
        SourceFile file;
        const std::string error = files.openForReading(path, cursor, file);
        EXPECT_EQ(error, *c.error == 0 ? "" : "cannot open " + path + ": " + c.error);
        EXPECT_EQ(file.fd.valid(), *c.error == 0);
    }
}

TEST(SourceFilesTest, ALinkChainCountsOnlyWhileItStaysInsideTheSource) {
    testing::TreeBuilder tree;
    tree.file("s/a/real.txt").file("out/f.txt").dir("s/b");
    tree.symlink("s/plain.txt", "a/real.txt")
        .symlink("s/b/up.txt", "../a/real.txt")
        .symlink("s/b/chain.txt", "../plain.txt")
        .symlink("s/absolute.txt", tree.path("s/a/real.txt"))
        .symlink("s/out.txt", "../out/f.txt")
        .symlink("s/b/far.txt", "../../out/f.txt")
        .symlink("s/outabs.txt", tree.path("out/f.txt"))
        .symlink("s/self.txt", "self.txt")
        .symlink("s/linkdir", "a")
        .symlink("s/through.txt", "linkdir/real.txt");
    const std::string source = tree.pathText("s");
    const SourceFiles files(source, true);
    DirectoryCursor cursor(files.baseFd());
    struct Case {
        const char* relative;
        int error;
        const char* final;  // the path below the source, when error is 0
    };
    const Case kCases[] = {
        {"a/real.txt", 0, "a/real.txt"},  {"plain.txt", 0, "a/real.txt"},    {"b/up.txt", 0, "a/real.txt"},
        {"b/chain.txt", 0, "a/real.txt"}, {"absolute.txt", 0, "a/real.txt"}, {"out.txt", EXDEV, ""},
        {"b/far.txt", EXDEV, ""},         {"outabs.txt", EXDEV, ""},         {"self.txt", ELOOP, ""},
        {"through.txt", ELOOP, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.relative);
        std::string relative;
        EXPECT_EQ(files.finalPathBelow(source + "/" + c.relative, cursor, relative), c.error);
        if (c.error == 0) {
            EXPECT_EQ(relative, c.final);
        }
    }
}

}  // namespace
}  // namespace qz
