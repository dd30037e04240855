/*
 * Tests addToUserPath and sameWindowsPathEntry against a FakeUserEnvironment. Appending keeps the
 * stored kind and the existing entries, and a missing value is created expandable. An entry that
 * matches the directory after normalisation prevents any write, and a second add changes nothing.
 * A failing read reaches the caller before anything is written.
 */
#include "platform/registry/testing/fake_user_environment.h"
#include "platform/registry/user_path_editor.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

const std::string kBin = "C:\\Users\\ana\\.local\\bin";

TEST(UserPathEditor, AppendsKeepingTheKindAndTheEntries)
{
    struct Case {
        const char* name;
        std::optional<StoredText> before;
        StoredText after;
    };
    // "plain" already ends in ';', so no second separator is added. "missing" gets the expanding
    // kind because addToUserPath defaults to it.
    const Case kCases[] = {
        {"expandable",
         StoredText{"%USERPROFILE%\\go\\bin;C:\\tools", true},
         {"%USERPROFILE%\\go\\bin;C:\\tools;" + kBin, true}},
        {"plain", StoredText{"C:\\tools;", false}, {"C:\\tools;" + kBin, false}},
        {"empty", StoredText{"", false}, {kBin, false}},
        {"missing", std::nullopt, {kBin, true}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeUserEnvironment environment(c.before);
        EXPECT_EQ(addToUserPath(environment, kBin), UserPathChange::added);
        EXPECT_EQ(environment.path(), c.after);
        EXPECT_EQ(environment.announcements(), 1);
    }
}

TEST(UserPathEditor, AnEntryNamingTheDirectoryChangesNothing)
{
    // Each spelling matches once quotes and spaces are trimmed, the trailing separator is dropped,
    // "/" becomes "\" and ASCII case is lowered. The last one is found in the middle of the list.
    const char* const kPresent[] = {
        "C:\\Users\\ana\\.local\\bin",
        "c:\\users\\ANA\\.local\\bin\\",
        "C:/Users/ana/.local/bin",
        "C:\\tools; \"C:\\Users\\ana\\.local\\bin\" ;D:\\x",
    };
    for (const char* path : kPresent) {
        SCOPED_TRACE(path);
        FakeUserEnvironment environment(StoredText{path, true});
        EXPECT_EQ(addToUserPath(environment, kBin), UserPathChange::alreadyPresent);
        EXPECT_EQ(environment.writes(), 0);
        EXPECT_EQ(environment.announcements(), 0);
    }
}

TEST(UserPathEditor, SecondAddChangesNothing)
{
    FakeUserEnvironment environment(StoredText{"C:\\tools", true});
    ASSERT_EQ(addToUserPath(environment, kBin), UserPathChange::added);
    EXPECT_EQ(addToUserPath(environment, kBin), UserPathChange::alreadyPresent);
    EXPECT_EQ(environment.writes(), 1);
    EXPECT_EQ(environment.path()->text, "C:\\tools;" + kBin);
}

TEST(UserPathEditor, ARootKeepsItsSeparator)
{
    // "C:" without a separator means drive C's current folder, so it differs from the root. Two
    // empty entries never match, so an empty PATH entry cannot count as the directory.
    EXPECT_FALSE(sameWindowsPathEntry("C:", "C:\\"));
    EXPECT_TRUE(sameWindowsPathEntry("C:\\", "c:/"));
    EXPECT_FALSE(sameWindowsPathEntry("", ""));
}

TEST(UserPathEditor, ARegistryFailureReachesTheCaller)
{
    FakeUserEnvironment environment(StoredText{"C:\\tools", true});
    environment.failWith("access denied");
    // readPath throws first, so no write is attempted and the write count stays 0.
    EXPECT_THROW(addToUserPath(environment, kBin), RegistryError);
    EXPECT_EQ(environment.writes(), 0);
}

}  // namespace
}  // namespace qv
