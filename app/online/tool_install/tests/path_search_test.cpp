/*
 * Tests splitPathList and findOnPath. splitPathList splits a PATH-style value on a given separator
 * and drops empty entries. findOnPath walks the entries in order and collects each matching
 * regular file. Without extension rules a match must be executable; with rules the extensions are
 * tried in their listed order. makeFile builds the files under a temporary directory.
 */
#include "online/tool_install/path_search.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

void makeFile(const fs::path& path, bool executable)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    // fs::permissions replaces the whole mode by default, so a non-executable file has no execute
    // bit at all.
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(PathSearch, SplitsAndSkipsEmptyEntries)
{
    struct Case {
        const char* value;
        char separator;
        std::vector<std::string> entries;
    };
    const Case kCases[] = {
        {"", ':', {}},
        {"/a::/b:", ':', {"/a", "/b"}},
        {";C:\\x;;D:\\y", ';', {"C:\\x", "D:\\y"}},
        {"/only", ':', {"/only"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(splitPathList(c.value, c.separator), c.entries);
    }
}

TEST(PathSearch, FindsExecutablesInPathOrder)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    makeFile(root / "one" / "qz", false);  // not executable: skipped
    makeFile(root / "two" / "qz", true);
    makeFile(root / "three" / "qz", true);
    fs::create_directories(root / "four" / "qz");  // a directory: skipped
    // The value starts with an empty entry and contains "::", so this search also proves empty
    // entries are skipped. The order is one, four, two, three.
    const std::string path = ":" + (root / "one").string() + ":" + (root / "four").string() + ":" +
                             (root / "two").string() + "::" + (root / "three").string();

    const auto matches = findOnPath("qz", path, {':', {}});
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0], root / "two" / "qz");
    EXPECT_EQ(matches[1], root / "three" / "qz");
    EXPECT_TRUE(findOnPath("missing", path, {':', {}}).empty());
    // A name containing a directory part is not resolved against the PATH entries.
    EXPECT_TRUE(findOnPath("two/qz", root.string(), {':', {}}).empty());
}

TEST(PathSearch, TriesTheExtensionsInOrder)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // Windows compares names without case; the files carry PATHEXT's spelling so the test runs anywhere.
    makeFile(root / "a" / "qz.CMD", false);
    makeFile(root / "a" / "qz.EXE", false);
    // None of these files is executable, yet the .EXE and .CMD ones match, so with extensions a
    // match needs no execute bit.
    makeFile(root / "a" / "qz", false);  // without an extension a name never matches
    const PathSearchRules rules{';', {".EXE", ".CMD"}};
    const std::string path = (root / "a").string();

    const auto matches = findOnPath("qz", path, rules);
    ASSERT_EQ(matches.size(), 2u);
    // Results follow the rules' order, .EXE before .CMD, not the order the files were made.
    EXPECT_EQ(matches[0], root / "a" / "qz.EXE");
    EXPECT_EQ(matches[1], root / "a" / "qz.CMD");
    // A name that already carries an extension matches that file directly.
    const auto named = findOnPath("qz.CMD", path, rules);
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(named.front(), root / "a" / "qz.CMD");
}

}  // namespace
}  // namespace qv
