/*
 * Tests finding and using the home directory in path texts. homeDirectory picks it from a variable
 * map. expandHomePrefix and splitHomePrefix replace a leading "~" or "%USERPROFILE%" with it.
 * abbreviateHomePath turns it back into the profile's prefix. The cases run under ScopedProfile,
 * because whether "\" counts as a separator depends on the profile's path style.
 */
#include "engine/platform/home_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/environment.h"
#include "engine/platform/profile.h"

namespace qz {
namespace {

TEST(HomeDirectoryTest, HomeThenUserProfile) {
    struct Case {
        VariableMap environment;
        const char* expected;
    };
    // HOME is preferred even when USERPROFILE is also set; with neither variable the result is "",
    // not a missing value.
    const Case kCases[] = {
        {{{"HOME", "/home/ana"}, {"USERPROFILE", "C:\\Users\\ana"}}, "/home/ana"},
        {{{"USERPROFILE", "C:\\Users\\ana"}}, "C:\\Users\\ana"},
        {{{"PATH", "/bin"}}, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(homeDirectory(c.environment), c.expected);
    }
}

struct HomeCase {
    const char* path;
    const char* expected;
};

TEST(ExpandHomePrefixTest, WindowsProfile) {
    ScopedProfile windows(PlatformProfile::forWindows());
    // Either marker expands, but only when it is the whole path or is followed by a separator.
    // What follows is copied as written, so "/Documents/a.txt" keeps its forward slashes. A longer
    // word ("~x", "%USERPROFILEX") or a marker later in the path is left alone.
    constexpr HomeCase kCases[] = {
        {"%USERPROFILE%", "C:\\Users\\ana"},
        {"~", "C:\\Users\\ana"},
        {"~\\Documents", "C:\\Users\\ana\\Documents"},
        {"~/Documents/a.txt", "C:\\Users\\ana\\Documents/a.txt"},
        {"%USERPROFILE%\\x", "C:\\Users\\ana\\x"},
        {"%USERPROFILEX", "%USERPROFILEX"},
        {"~x", "~x"},
        {"D:\\%USERPROFILE%\\x", "D:\\%USERPROFILE%\\x"},
        {"", ""},
    };
    for (const HomeCase& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(expandHomePrefix(c.path, "C:\\Users\\ana"), c.expected);
    }
    // An empty home leaves the marker unexpanded rather than producing the bare "\x".
    EXPECT_EQ(expandHomePrefix("~\\x", ""), "~\\x");
}

TEST(ExpandHomePrefixTest, LinuxProfile) {
    ScopedProfile linux(PlatformProfile::forLinux());
    // The Windows marker also expands under Linux; only the separator rule changes.
    constexpr HomeCase kCases[] = {
        {"~", "/home/ana"},
        {"%USERPROFILE%", "/home/ana"},
        {"~/Documents", "/home/ana/Documents"},
        {"%USERPROFILE%/x", "/home/ana/x"},
        {"~x", "~x"},
        {"~\\x", "~\\x"},  // a backslash is part of a POSIX file name
        {"/srv/~/x", "/srv/~/x"},
        {"%USERPROFILEX", "%USERPROFILEX"},
    };
    for (const HomeCase& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(expandHomePrefix(c.path, "/home/ana"), c.expected);
    }
}

TEST(SplitHomePrefixTest, TheHomeDirectoryAndTheRestThatFollowsIt) {
    ScopedProfile linux(PlatformProfile::forLinux());
    struct Case {
        const char* path;
        const char* home;
        const char* expectedHome;  // nullptr: the path is left as it is
        const char* expectedRest;
    };
    // When the home ends in a separator, the rest loses its own leading one ("/home/ana/" + "x"),
    // so no separator is doubled. A "%" inside the home does not matter. A path that does not
    // start with a marker, or an empty home, gives no split.
    constexpr Case kCases[] = {
        {"~", "/home/ana", "/home/ana", ""},      {"~/x", "/home/ana", "/home/ana", "/x"},
        {"~/x", "/home/ana/", "/home/ana/", "x"}, {"%USERPROFILE%/x", "/srv/E%", "/srv/E%", "/x"},
        {"~x", "/home/ana", nullptr, ""},         {"~/x", "", nullptr, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.home);
        const std::optional<HomeExpansion> split = splitHomePrefix(c.path, c.home);
        ASSERT_EQ(split.has_value(), c.expectedHome != nullptr);
        if (!split) continue;
        EXPECT_EQ(split->home, c.expectedHome);
        EXPECT_EQ(split->rest, c.expectedRest);
        // A split is exactly the expansion cut in two, so callers may rely on home + rest matching
        // expandHomePrefix.
        EXPECT_EQ(std::string(split->home) + split->rest, expandHomePrefix(c.path, c.home));
    }
}

TEST(AbbreviateHomePathTest, WindowsProfile) {
    ScopedProfile windows(PlatformProfile::forWindows());
    constexpr HomeCase kCases[] = {
        {"C:\\Users\\ana", "%USERPROFILE%"},
        {"C:\\Users\\ana\\Documents\\a.txt", "%USERPROFILE%\\Documents\\a.txt"},
        {"C:\\Users\\anabel\\x", "C:\\Users\\anabel\\x"},
        {"c:\\users\\ana\\x", "c:\\users\\ana\\x"},
        {"Users\\ana\\x", "Users\\ana\\x"},
        {"D:\\m\\C_\\data\\a.txt", "D:\\m\\C_\\data\\a.txt"},
    };
    for (const HomeCase& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(abbreviateHomePath(c.path, "C:\\Users\\ana"), c.expected);
    }
    EXPECT_EQ(abbreviateHomePath("C:\\Users\\ana\\x", ""), "C:\\Users\\ana\\x");
}

TEST(AbbreviateHomePathTest, LinuxProfile) {
    ScopedProfile linux(PlatformProfile::forLinux());
    constexpr HomeCase kCases[] = {
        {"/home/ana", "~"},
        {"/home/ana/Documents/a.txt", "~/Documents/a.txt"},
        {"/home/anabel/x", "/home/anabel/x"},
        {"home/ana/x", "home/ana/x"},
        {"/home/Ana/x", "/home/Ana/x"},
    };
    for (const HomeCase& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(abbreviateHomePath(c.path, "/home/ana"), c.expected);
    }
    // A home written with a trailing separator still matches, both for the home itself ("~") and
    // for paths under it ("~/x").
    EXPECT_EQ(abbreviateHomePath("/home/ana/x", "/home/ana/"), "~/x");
    EXPECT_EQ(abbreviateHomePath("/home/ana", "/home/ana/"), "~");
}

}  // namespace
}  // namespace qz
