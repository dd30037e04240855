/*
 * Tests for resolveRelativeToCwd, which joins only paths that start with a point onto the given
 * directory, and for defaultShortcutConfig, which places the mirror, archive, unarchive and
 * job-log directories under a base, expanding "~" with the given home; both are also checked under
 * the Windows profile.
 */
#include <gtest/gtest.h>

#include "engine/platform/profile.h"
#include "work/quick_actions/default_shortcut_config.h"
#include "work/quick_actions/relative_path.h"

namespace qv {
namespace {

struct PathCase {
    const char* path;
    const char* expected;
};

TEST(ResolveRelativeToCwd, JoinsOnlyPathsThatStartWithAPoint)
{
    // For example "../x" from "/w/c" gives "/w/x", and ".hidden" is joined because it starts with
    // a point; absolute, plain relative and empty paths come back unchanged.
    constexpr PathCase kCases[] = {
        {".", "/w/c"},
        {"./a/b", "/w/c/a/b"},
        {"../x", "/w/x"},
        {".hidden", "/w/c/.hidden"},
        {"/abs/./p", "/abs/./p"},
        {"rel/../p", "rel/../p"},
        {"", ""},
    };
    for (const PathCase& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(resolveRelativeToCwd(c.path, "/w/c"), c.expected);
    }
}

TEST(ResolveRelativeToCwd, WindowsPathsUnderTheWindowsProfile)
{
    // The profile is switched only for this scope, so Windows separators and drive letters apply.
    const qz::ScopedProfile windows(qz::PlatformProfile::forWindows());
    // "..\b" from "C:\w" climbs to "C:\b"; a path with a drive letter is kept as it is.
    constexpr PathCase kCases[] = {{R"(.\a)", R"(C:\w\a)"}, {R"(..\b)", R"(C:\b)"}, {R"(D:\x)", R"(D:\x)"}};
    for (const PathCase& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(resolveRelativeToCwd(c.path, R"(C:\w)"), c.expected);
    }
}

struct ConfigCase {
    const char* base;
    std::string mirror, archive, unarchive, joblogs;
};

// The first field of a case is only its label and is never compared.
void expectTargets(const qz::ConfigRecord& record, const ConfigCase& c)
{
    EXPECT_EQ(record.mirror.target, c.mirror);
    EXPECT_EQ(record.archive.target, c.archive);
    EXPECT_EQ(record.unarchive.target, c.unarchive);
    EXPECT_EQ(record.job.logpath, c.joblogs);
}

TEST(DefaultShortcutConfig, PutsTheDirectoriesUnderTheBase)
{
    const std::string home = "/home/ana";
    // A trailing separator on the base gives no doubled separator, and "~/q" becomes
    // "/home/ana/q".
    const ConfigCase kCases[] = {
        {"/work", "/work/mirror", "/work/archive", "/work/unarchive", "/work/joblogs"},
        {"/work/", "/work/mirror", "/work/archive", "/work/unarchive", "/work/joblogs"},
        {"~/q", home + "/q/mirror", home + "/q/archive", home + "/q/unarchive", home + "/q/joblogs"},
    };
    for (const ConfigCase& c : kCases) {
        SCOPED_TRACE(c.base);
        expectTargets(defaultShortcutConfig(c.base, home), c);
    }
}

TEST(DefaultShortcutConfig, WindowsBaseUnderTheWindowsProfile)
{
    const qz::ScopedProfile windows(qz::PlatformProfile::forWindows());
    // The label is empty here; the home is empty too, since the base needs no expansion.
    expectTargets(defaultShortcutConfig(R"(D:\work)", ""),
                  {"", R"(D:\work\mirror)", R"(D:\work\archive)", R"(D:\work\unarchive)", R"(D:\work\joblogs)"});
}

// Only the four targets and the job section differ from a record built by default, and os stays
// empty.
TEST(DefaultShortcutConfig, EverythingElseHasTheDefaults)
{
    const qz::ConfigRecord record = defaultShortcutConfig("/b", "");
    qz::ConfigRecord expected;
    expected.mirror.target = "/b/mirror";
    expected.archive.target = "/b/archive";
    expected.unarchive.target = "/b/unarchive";
    expected.job = qz::defaultJobSection("/b/joblogs");
    EXPECT_EQ(record, expected);
    EXPECT_EQ(record.job.action, "stop");
    EXPECT_EQ(record.job.expression, "0 0 * * *");
    EXPECT_EQ(record.archive.type, "tgz");
    EXPECT_EQ(record.pattern, "**");
    EXPECT_TRUE(record.search.linebyline);
    EXPECT_TRUE(record.unarchive.restricted);
    EXPECT_TRUE(record.errexit);
    EXPECT_EQ(record.os, "");
}

}  // namespace
}  // namespace qv
