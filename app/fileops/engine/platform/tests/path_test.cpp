/*
 * Tests the text-only path functions in both styles by passing the style explicitly, so Windows
 * cases run on any system. The functions check roots and absoluteness, splitting, normalising,
 * joining, relative paths, containment and name parts. The last tests leave out the style and
 * check that the current profile's style is used.
 */
#include "engine/platform/path.h"

#include <gtest/gtest.h>

namespace qz::path {
namespace {

constexpr PathStyle kPosix = PathStyle::posix;
constexpr PathStyle kWindows = PathStyle::windows;

TEST(PathTest, RootsAndAbsoluteness) {
    struct Case {
        PathStyle style;
        const char* path;
        const char* root;
        bool absolute;
    };
    // Under POSIX a drive letter is plain text. Under Windows, "C:" alone or with a relative rest
    // has a root but is relative. A UNC root includes the share and any separator written after
    // it. "\\server" with no share yields only "\". A digit is not a drive letter.
    constexpr Case kCases[] = {
        {kPosix, "/usr/bin", "/", true},
        {kPosix, "usr/bin", "", false},
        {kPosix, "", "", false},
        {kPosix, "C:\\x", "", false},
        {kWindows, "C:\\Users\\ana", "C:\\", true},
        {kWindows, "c:/Users", "c:/", true},
        {kWindows, "C:", "C:", false},
        {kWindows, "C:x\\y", "C:", false},
        {kWindows, "\\\\server\\share\\dir", "\\\\server\\share\\", true},
        {kWindows, "//server/share", "//server/share", true},
        {kWindows, "\\\\server", "\\", true},
        {kWindows, "\\temp", "\\", true},
        {kWindows, "/temp", "/", true},
        {kWindows, "Users\\ana", "", false},
        {kWindows, "1:\\x", "", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(rootPrefix(c.path, c.style), c.root);
        EXPECT_EQ(isAbsolute(c.path, c.style), c.absolute);
    }
}

TEST(PathTest, SplitsIntoRootAndParts) {
    // "." is kept, while doubled and trailing separators make no empty parts. Under POSIX the
    // backslash stays inside the part "a\b", and "//" gives the root "/".
    const SplitPath windows = split("C:\\Users//ana\\.\\x\\", kWindows);
    EXPECT_EQ(windows.root, "C:\\");
    EXPECT_EQ(windows.parts, (std::vector<std::string>{"Users", "ana", ".", "x"}));
    const SplitPath unc = split("\\\\srv\\share\\a", kWindows);
    EXPECT_EQ(unc.root, "\\\\srv\\share\\");
    EXPECT_EQ(unc.parts, std::vector<std::string>{"a"});
    const SplitPath posix = split("//a\\b/../c", kPosix);
    EXPECT_EQ(posix.root, "/");
    EXPECT_EQ(posix.parts, (std::vector<std::string>{"a\\b", "..", "c"}));
    EXPECT_TRUE(split("", kPosix).parts.empty());
}

TEST(PathTest, Normalize) {
    struct Case {
        PathStyle style;
        const char* path;
        const char* expected;
    };
    // A ".." at a root is dropped ("/" and "C:\x"), but a relative path keeps its leading ones
    // ("../b"). "C:..\x" is left as it is because it depends on the drive's current directory. A
    // share root gains a trailing "\". Only the Windows style rewrites "/" as "\".
    constexpr Case kCases[] = {
        {kPosix, "/a//b/./c/", "/a/b/c"},
        {kPosix, "/a/b/../../..", "/"},
        {kPosix, "a/../../b", "../b"},
        {kPosix, "./", "."},
        {kPosix, "", "."},
        {kPosix, "a\\b", "a\\b"},
        {kWindows, "C:/Users//ana/./Documents/../a.txt", "C:\\Users\\ana\\a.txt"},
        {kWindows, "C:\\..\\x", "C:\\x"},
        {kWindows, "C:..\\x", "C:..\\x"},
        {kWindows, "C:", "C:"},
        {kWindows, "\\\\server\\share", "\\\\server\\share\\"},
        {kWindows, "//server/share/a/../b", "\\\\server\\share\\b"},
        {kWindows, "D:\\m\\C_\\data\\a.txt", "D:\\m\\C_\\data\\a.txt"},
        {kWindows, "a/b\\", "a\\b"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(normalize(c.path, c.style), c.expected);
    }
}

TEST(PathTest, Join) {
    struct Case {
        PathStyle style;
        const char* base;
        const char* child;
        const char* expected;
    };
    // An existing trailing separator is not doubled, and an empty side yields the other. A child
    // with any root, even a bare "\", replaces the base. join does not normalise, so "a/" keeps
    // its forward slash under Windows.
    constexpr Case kCases[] = {
        {kPosix, "/a", "b", "/a/b"},
        {kPosix, "/a/", "b", "/a/b"},
        {kPosix, "/a", "/b", "/b"},
        {kPosix, "", "b", "b"},
        {kPosix, "a", "", "a"},
        {kWindows, "C:\\Users\\ana", "Documents\\a.txt", "C:\\Users\\ana\\Documents\\a.txt"},
        {kWindows, "C:\\", "x", "C:\\x"},
        {kWindows, "D:\\m", "C:\\data", "C:\\data"},
        {kWindows, "D:\\m", "\\data", "\\data"},
        {kWindows, "a/", "b", "a/b"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.child);
        EXPECT_EQ(join(c.base, c.child, c.style), c.expected);
    }
}

TEST(PathTest, Relative) {
    struct Case {
        PathStyle style;
        const char* path;
        const char* base;
        const char* expected;
    };
    // POSIX comparison is case-sensitive ("/a/B" from "/a/b" is "../B"), Windows comparison is
    // not. An absolute path against a relative base, different drives, and a base starting with
    // ".." all return the path itself. A base's trailing separator is ignored.
    constexpr Case kCases[] = {
        {kPosix, "/a/b/c", "/a", "b/c"},
        {kPosix, "/a/b", "/a/b", "."},
        {kPosix, "/a/x", "/a/b/c", "../../x"},
        {kPosix, "/a/B", "/a/b", "../B"},
        {kPosix, "a/b", "a", "b"},
        {kPosix, "/a", "a", "/a"},
        {kPosix, "x", "../y", "x"},
        {kWindows, "C:\\Users\\ana\\Documents\\a.txt", "C:\\Users\\ana", "Documents\\a.txt"},
        {kWindows, "c:/users/ANA/x", "C:\\Users\\ana", "x"},
        {kWindows, "D:\\x", "C:\\x", "D:\\x"},
        {kWindows, "C:\\x", "C:\\x\\y\\", ".."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.path) + " from " + c.base);
        EXPECT_EQ(relative(c.path, c.base, c.style), c.expected);
    }
}

TEST(PathTest, IsWithin) {
    struct Case {
        PathStyle style;
        const char* path;
        const char* dir;
        bool expected;
    };
    // Containment is strict (a directory is not within itself) and goes by whole parts ("/ab" is
    // not in "/a"). Both paths are normalised first, so "/a/../b" is outside. The root contains
    // everything, and "." contains relative paths that do not climb out.
    constexpr Case kCases[] = {
        {kPosix, "/a/b", "/a", true},
        {kPosix, "/a", "/a", false},
        {kPosix, "/ab", "/a", false},
        {kPosix, "/a/../b", "/a", false},
        {kPosix, "/A/b", "/a", false},
        {kPosix, "/a/b", "/", true},
        {kPosix, "a/b", ".", true},
        {kPosix, "../b", ".", false},
        {kWindows, "C:\\Users\\ANA\\x", "c:/users/ana", true},
        {kWindows, "C:\\Users\\anabel\\x", "C:\\Users\\ana", false},
        {kWindows, "D:\\Users\\ana\\x", "C:\\Users\\ana", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.dir);
        EXPECT_EQ(isWithin(c.path, c.dir, c.style), c.expected);
    }
}

TEST(PathTest, NameParts) {
    struct Case {
        PathStyle style;
        const char* path;
        const char* base;
        const char* dir;
        const char* ext;
    };
    // The extension is taken after the last point of the base name only ("a.b/c" has none,
    // "file.tar.gz" gives ".gz"). A root alone is its own base and directory. A name with no
    // directory has the directory ".".
    constexpr Case kCases[] = {
        {kPosix, "/a/b/file.tar.gz", "file.tar.gz", "/a/b", ".gz"},
        {kPosix, "/a/b/", "b", "/a", ""},
        {kPosix, "/a", "a", "/", ""},
        {kPosix, "/", "/", "/", ""},
        {kPosix, "name", "name", ".", ""},
        {kPosix, "~/.bashrc", ".bashrc", "~", ""},
        {kPosix, "a/.notes.txt", ".notes.txt", "a", ".txt"},
        {kPosix, "a.b/c", "c", "a.b", ""},
        {kPosix, "", "", ".", ""},
        {kWindows, "C:\\Users\\ana\\a.TXT", "a.TXT", "C:\\Users\\ana", ".TXT"},
        {kWindows, "C:\\a", "a", "C:\\", ""},
        {kWindows, "C:/x/y.z", "y.z", "C:/x", ".z"},
        {kWindows, "C:\\", "C:\\", "C:\\", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(baseName(c.path, c.style), c.base);
        EXPECT_EQ(dirName(c.path, c.style), c.dir);
        EXPECT_EQ(extension(c.path, c.style), c.ext);
    }
}

// The inner scope ends before the Linux profile is put in force, so each half sees only one style:
// "C:\a" is absolute under Windows and a relative name under Linux.
TEST(PathTest, DefaultStyleFollowsTheProfile) {
    {
        ScopedProfile windows(PlatformProfile::forWindows());
        EXPECT_EQ(normalize("C:/a/./b"), "C:\\a\\b");
        EXPECT_TRUE(isAbsolute("C:\\a"));
        EXPECT_EQ(separatorOf(), '\\');
    }
    ScopedProfile linux(PlatformProfile::forLinux());
    EXPECT_EQ(normalize("C:/a/./b"), "C:/a/b");
    EXPECT_FALSE(isAbsolute("C:\\a"));
    EXPECT_EQ(separatorOf(), '/');
}

#ifdef _WIN32
// With no profile put in force, Windows programs read paths in the Windows style.
TEST(PathTest, NativeStyleOnWindowsReadsDrivesAndShares) {
    // No ScopedProfile is in force, so these calls use the native Windows style. The drive letter
    // comparison in relative ignores case ("d:\m").
    EXPECT_EQ(separatorOf(), '\\');
    EXPECT_EQ(normalize("C:/Users/ana/../bo/./x.txt"), "C:\\Users\\bo\\x.txt");
    EXPECT_EQ(rootPrefix("\\\\srv\\share\\d\\a.txt"), "\\\\srv\\share\\");
    EXPECT_EQ(join("\\\\srv\\share", "d"), "\\\\srv\\share\\d");
    EXPECT_TRUE(isAbsolute("D:\\m\\C_\\data\\a.txt"));
    EXPECT_FALSE(isAbsolute("D:data"));
    EXPECT_EQ(relative("D:\\m\\C_\\data\\a.txt", "d:\\m"), "C_\\data\\a.txt");
}
#endif

}  // namespace
}  // namespace qz::path
