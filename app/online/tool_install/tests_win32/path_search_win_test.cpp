// The PATH search with Windows rules on the system's own file system: ";" between entries and
// the PATHEXT extensions tried in order, names compared without case.
#include "online/tool_install/path_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Builds the test tree under the system temp directory before each test and removes it afterwards.
// SetUp clears the fixed name first, in case a previous run left it behind.
class PathSearchWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / "qz-path-search";
        fs::remove_all(m_root);
        // Only a and b hold names with extensions. c/tool has none and so never matches, and b's
        // file is spelled in upper case.
        for (const char* file : {"a/tool.cmd", "a/tool.txt", "b/TOOL.EXE", "b/other.exe", "c/tool"}) {
            fs::create_directories((m_root / file).parent_path());
            std::ofstream(m_root / file) << "x";
        }
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string entry(const char* name) const { return (m_root / name).string(); }

    fs::path m_root;
};

TEST_F(PathSearchWinTest, TriesTheExtensionsOfPathextInEveryEntry)
{
    const PathSearchRules rules = hostSearchRules({{"PATHEXT", ".EXE;.CMD"}});
    EXPECT_EQ(rules.listSeparator, ';');
    const std::string path = entry("c") + ";;" + entry("a") + ";" + entry("b");
    const std::vector<fs::path> found = findOnPath("tool", path, rules);
    ASSERT_EQ(found.size(), 2U);
    // c comes first on PATH but is skipped, then a before b. Results carry PATHEXT's spelling,
    // ".CMD", although the file is "tool.cmd".
    EXPECT_EQ(found[0], m_root / "a" / "tool.CMD");
    EXPECT_EQ(found[1], m_root / "b" / "tool.EXE");
    // A name that already has an extension is used as written.
    EXPECT_EQ(findOnPath("tool.exe", path, rules), std::vector<fs::path>{m_root / "b" / "tool.exe"});
}

TEST_F(PathSearchWinTest, WithoutPathextTheStandardExtensionsApply)
{
    const PathSearchRules rules = hostSearchRules({});
    // Without PATHEXT, ".CMD" is still among the extensions tried. The bare "tool" in c is not
    // found, nor is a name with a directory part.
    EXPECT_EQ(findOnPath("tool", entry("a"), rules), std::vector<fs::path>{m_root / "a" / "tool.CMD"});
    EXPECT_TRUE(findOnPath("tool", entry("c"), rules).empty());
    EXPECT_TRUE(findOnPath("a\\tool", m_root.string(), rules).empty());
}

}  // namespace
}  // namespace qv
