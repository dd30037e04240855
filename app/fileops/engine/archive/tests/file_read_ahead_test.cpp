// Reading ahead: files come back in list order with their status and content, failures in their
// place, whatever the number of files held ahead.
#include "engine/archive/file_read_ahead.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/tree_builder.h"

namespace qz {
namespace {

// The content of `file`: its head and the rest read from its descriptor.
std::string contentOf(const ReadFile& file) {
    std::string content(file.head().begin(), file.head().end());
    if (!file.more()) return content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        if (got <= 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

TEST(FileReadAhead, givesEveryFileInOrderWithFailuresInPlace) {
    testing::TreeBuilder tree;
    std::vector<std::string> paths;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "f" + std::to_string(i);
        if (i == 5 || i == 150) {
            tree.dir(name);  // not a regular file
        } else if (i == 7) {
            // missing
        } else if (i == 200) {
            tree.sizedFile(name, 600 * 1024 + 1);  // longer than the head
        } else {
            tree.file(name, std::string(static_cast<std::size_t>(i), static_cast<char>('a' + i % 26)));
        }
        paths.push_back(tree.pathText(name));
        expected.push_back(i == 5 || i == 7 || i == 150 ? "" : tree.read(name));
    }
    FileReadAhead ahead(paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        const ReadFile file = ahead.next();
        EXPECT_EQ(file.path(), paths[i]);
        if (i == 5 || i == 150) {
            EXPECT_EQ(file.error(), "read " + paths[i] + ": not a regular file");
        } else if (i == 7) {
            EXPECT_EQ(file.error(), "open " + paths[i] + ": No such file or directory");
        } else {
            ASSERT_EQ(file.error(), "");
            EXPECT_EQ(file.status().st_size, static_cast<off_t>(expected[i].size()));
            EXPECT_EQ(file.more(), i == 200);
            EXPECT_EQ(contentOf(file), expected[i]);
        }
    }
}

TEST(FileReadAhead, stopsEarlyWithoutTakingEveryFile) {
    testing::TreeBuilder tree;
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        tree.file("f" + std::to_string(i), "x");
        paths.push_back(tree.pathText("f" + std::to_string(i)));
    }
    FileReadAhead ahead(paths);
    EXPECT_EQ(contentOf(ahead.next()), "x");
}

}  // namespace
}  // namespace qz
