/*
 * Checks buildToolCommandLines and its helpers against exact expected text. Each table case starts
 * from plainRecord, applies its own change, builds the line for one source and compares the result
 * character for character, including the double blanks left where optional options are absent. The
 * remaining tests cover several sources at once with home abbreviation, how commandLineHome picks
 * a home or "", which actions report a dropped archive password, and backslash paths under a
 * scoped Windows profile.
 */
#include "work/command_text/tool_command_lines.h"

#include <gtest/gtest.h>

#include "engine/platform/home_path.h"
#include "engine/platform/profile.h"

namespace qv {
namespace {

using qz::ConfigRecord;
using qz::PathAction;

// Sets only the three targets, so each case's target is predictable. Everything else keeps
// ConfigRecord's defaults, which the expected lines show as pattern "**", tail 1 and relative on.
ConfigRecord plainRecord()
{
    ConfigRecord record;
    record.mirror.target = "/m";
    record.unarchive.target = "/u";
    record.archive.target = "/out";
    return record;
}

struct Case {
    const char* name;
    PathAction action;
    const char* source;
    // Alters the plain record before the build; captureless lambdas convert to this pointer, which
    // lets the table stay a constant array.
    void (*change)(ConfigRecord&);
    const char* expected;
};

// Two blanks before --source come from the blank after the pattern plus the blank that opens "
// --source" when there are no excludes; directory targets end in a blank, so "  -v" follows them.
const Case kCases[] = {
    {"list without excludes has two blanks before the source", PathAction::list, "/data/a", [](ConfigRecord&) {},
     R"(qz list --pattern="**"  --source="/data/a" -v)"},
    {"list with excludes, fields and bounds", PathAction::list, "/data/a",
     [](ConfigRecord& r) {
         r.excludes = {"*.tmp", "b"};
         r.fields = {"ok", "size"};
         r.sizeGe = "1K";
         r.sizeLe = "1M";
         r.timeGe = "20230101";
         r.timeLe = "20240101";
     },
     R"(qz list --pattern="**" --excludes="*.tmp,b" --source="/data/a" --fields=ok,size --size_ge=1K --size_le=1M --time_ge=20230101 --time_le=20240101 -v)"},
    {"a bound with a blank stays one word", PathAction::list, "/d",
     [](ConfigRecord& r) { r.timeGe = "2024-01-31 23:59:59"; },
     R"(qz list --pattern="**"  --source="/d" --time_ge="2024-01-31 23:59:59" -v)"},
    {"search writes expression, replacement and flags but not linebyline or rem", PathAction::search, "/d",
     [](ConfigRecord& r) {
         r.search.regexp = "a+";
         r.search.replace = "b";
         r.search.rei = true;
         r.search.reu = true;
         r.search.res = true;
         // rem and linebyline are set only to show they never reach the line.
         r.search.rem = true;
         r.search.linebyline = false;
     },
     R"(qz search --pattern="**"  --source="/d" --regexp="a+" --replace="b" --rei --reu --res -v)"},
    {"search without an expression has no search options", PathAction::search, "/d",
     [](ConfigRecord& r) { r.search.replace = "b"; }, R"(qz search --pattern="**"  --source="/d" -v)"},
    {"mirror with tail 2", PathAction::mirror, "/data/photos", [](ConfigRecord& r) { r.mirror.tail = 2; },
     R"(qz mirror --pattern="**"  --source="/data/photos" --target="/m/data/photos"  -v)"},
    {"mirror without relative", PathAction::mirror, "/data/photos", [](ConfigRecord& r) { r.mirror.relative = false; },
     R"(qz mirror --pattern="**"  --source="/data/photos" --target="/m/photos"  --no-relative  -v)"},
    {"mirror with tail 0 keeps the target", PathAction::mirror, "/data/photos",
     [](ConfigRecord& r) { r.mirror.tail = 0; },
     R"(qz mirror --pattern="**"  --source="/data/photos" --target="/m"  -v)"},
    {"decompress uses the unarchive section", PathAction::decompress, "/data/a.gz", [](ConfigRecord&) {},
     R"(qz decompress --pattern="**"  --source="/data/a.gz" --target="/u/a.gz"  -v)"},
    {"archive tgz with a password leaves it out: qz takes none", PathAction::archive, "/data/photos",
     [](ConfigRecord& r) { r.archive.password = "pw"; },
     R"(qz archive --pattern="**"  --source="/data/photos" --target="/out/photos.tgz" --type=tgz -v)"},
    {"archive tgz without a password", PathAction::archive, "/data/photos", [](ConfigRecord&) {},
     R"(qz archive --pattern="**"  --source="/data/photos" --target="/out/photos.tgz" --type=tgz -v)"},
    {"archive zip carries no password", PathAction::archive, "/data/photos",
     [](ConfigRecord& r) {
         r.archive.type = "zip";
         r.archive.password = "pw";
     },
     R"(qz archive --pattern="**"  --source="/data/photos" --target="/out/photos.zip" --type=zip -v)"},
    {"an unknown archive type is tgz", PathAction::compress, "/data/photos",
     [](ConfigRecord& r) {
         // "rar" is no ArchiveType name, so the type falls back to tgz; relative off adds "
         // --no-relative ", again leaving two blanks before -v.
         r.archive.type = "rar";
         r.archive.relative = false;
     },
     R"(qz compress --pattern="**"  --source="/data/photos" --target="/out/photos.tgz" --type=tgz --no-relative  -v)"},
    {"a define whose name occurs in the source", PathAction::list, "${HOME}/docs",
     [](ConfigRecord& r) {
         // OUT does not occur in "${HOME}/docs", so only HOME is written.
         r.define = {{"OUT", "/o"}, {"HOME", "/home/ana"}};
     },
     R"(qz list --pattern="**"  --source="${HOME}/docs" --define="HOME=/home/ana" -v)"},
    {"defines of the source, then of the target; one in both is listed twice", PathAction::mirror, "${HOME}/docs",
     [](ConfigRecord& r) {
         // The source yields HOME; the target "${OUT}/${HOME}/docs" then yields OUT and HOME in
         // the record's order, so HOME appears twice.
         r.define = {{"OUT", "/o"}, {"HOME", "/home/ana"}};
         r.mirror.target = "${OUT}/${HOME}";
     },
     R"(qz mirror --pattern="**"  --source="${HOME}/docs" --target="${OUT}/${HOME}/docs"  --define="HOME=/home/ana,OUT=/o,HOME=/home/ana" -v)"},
    {"a regular expression holding quotes stays one word", PathAction::search, "/d",
     [](ConfigRecord& r) { r.search.regexp = R"(x" --replace="y)"; },
     R"(qz search --pattern="**"  --source="/d" --regexp="x"'"'" --replace="'"'"y" -v)"},
};

// SCOPED_TRACE tags any failure with the case's name; each case gets a fresh record, so changes
// never leak between cases.
TEST(BuildToolCommandLines, BuildsEachCaseExactly)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ConfigRecord record = plainRecord();
        c.change(record);
        EXPECT_EQ(buildToolCommandLines(c.action, {c.source}, record, qz::homeDirectory()),
                  std::vector<std::string>{c.expected});
    }
}

TEST(BuildToolCommandLines, OneLinePerSourceInOrderWithHomeAbbreviated)
{
    const std::string home = qz::homeDirectory();
    // Without a home the "~" expectation below could not hold, so the test stops here.
    ASSERT_FALSE(home.empty());
    const std::vector<std::string> lines =
        buildToolCommandLines(PathAction::idle, {home + "/docs", "/tmp/b"}, plainRecord(), home);
    EXPECT_EQ(lines, (std::vector<std::string>{R"(qz idle --pattern="**"  --source="~/docs" -v)",
                                               R"(qz idle --pattern="**"  --source="/tmp/b" -v)"}));
    // No sources gives no lines, not an empty line.
    EXPECT_TRUE(buildToolCommandLines(PathAction::list, {}, plainRecord(), home).empty());
}

TEST(BuildToolCommandLines, ARunWithAnotherHomeGetsAbsolutePaths)
{
    const std::string login = "/home/ana";
    // A run whose home equals the login home may use it as the prefix; any other home gives "", so
    // paths stay absolute.
    EXPECT_EQ(commandLineHome({{"HOME", login}}, login), login);
    const std::string other = commandLineHome({{"HOME", "/srv/other-home"}}, login);
    EXPECT_EQ(other, "");
    ConfigRecord record = plainRecord();
    record.mirror.target = login + "/m";
    // With home "", both the source and the target keep "/home/ana"; tail 1 places "keep" under
    // the target.
    EXPECT_EQ(buildToolCommandLines(PathAction::mirror, {login + "/keep"}, record, other),
              std::vector<std::string>{R"(qz mirror --pattern="**"  --source=")" + login + R"(/keep" --target=")" +
                                       login + R"(/m/keep"  -v)"});
}

TEST(BuildToolCommandLines, OnlyArchiveLinesLeaveAPasswordOut)
{
    ConfigRecord record = plainRecord();
    // No password means nothing is dropped, even for archive.
    EXPECT_FALSE(dropsArchivePassword(PathAction::archive, record));
    record.archive.password = "pw";
    EXPECT_TRUE(dropsArchivePassword(PathAction::archive, record));
    EXPECT_TRUE(dropsArchivePassword(PathAction::compress, record));
    // Only archive and compress lines carry an archive password to drop.
    EXPECT_FALSE(dropsArchivePassword(PathAction::list, record));
}

TEST(BuildToolCommandLines, WindowsPathsUnderTheWindowsProfile)
{
    // Paths are treated the Windows way while `windows` lives.
    const qz::ScopedProfile windows(qz::PlatformProfile::forWindows());
    ConfigRecord record;
    record.mirror.target = R"(D:\m)";
    record.mirror.tail = 2;
    record.archive.target = R"(D:\out)";
    // Tail 2 appends "data\photos" to "D:\m" with backslashes.
    EXPECT_EQ(buildToolCommandLines(PathAction::mirror, {R"(C:\data\photos)"}, record, ""),
              std::vector<std::string>{
                  R"(qz mirror --pattern="**"  --source="C:\data\photos" --target="D:\m\data\photos"  -v)"});
    // The expected archive name is "photos.tgz" although the source ends in "Photos".
    EXPECT_EQ(
        buildToolCommandLines(PathAction::archive, {R"(C:\data\Photos)"}, record, ""),
        std::vector<std::string>{
            R"(qz archive --pattern="**"  --source="C:\data\Photos" --target="D:\out\photos.tgz" --type=tgz -v)"});
}

}  // namespace
}  // namespace qv
