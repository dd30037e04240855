// Glob grammar under the POSIX and the Windows syntax, incremental stepping and pruning.
#include "engine/glob/glob.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qz {
namespace {

const GlobSyntax kPosix{false, false};
// The Windows syntax here also ignores case, so each row checks both of its rules at once.
const GlobSyntax kWindows{true, true};

struct Case {
    const char* pattern;
    const char* path;
    bool posix;    // matches under the POSIX syntax
    bool windows;  // matches under the Windows syntax
};

// Each pattern is compiled under both syntaxes. POSIX reads "a\\*" as "a" and a literal "*".
// Windows reads it as "a", a separator and a star, so it matches "a\\b" only there.
const Case kCases[] = {
    // * stays inside a segment, ** crosses separators
    {"*", "a.txt", true, true},
    {"*", "dir/a.txt", false, false},
    {"*.txt", ".txt", true, true},
    {"**", "a/b/c", true, true},
    {"**.log", "x/y/z.log", true, true},
    {"**.log", "z.log", true, true},
    {"**.log", "z.log.gz", false, false},
    {"src/**.c", "src/a.c", true, true},
    {"src/**.c", "src/x/y/a.c", true, true},
    {"src/**.c", "doc/a.c", false, false},
    {"src/**/a.c", "src/a.c", true, true},
    {"src/**/a.c", "src/x/y/a.c", true, true},
    {"src/**/a.c", "src/xa.c", false, false},
    {"**/*.c", "a.c", true, true},
    {"**/*.c", "x/y/a.c", true, true},
    {"a/*/c", "a/b/c", true, true},
    {"a/*/c", "a/b/x/c", false, false},
    // hidden entries and their contents, as an exclude on full paths
    {"/**/.**", "/home/ana/.git", true, true},
    {"/**/.**", "/home/ana/.git/objects/ab", true, true},
    {"/**/.**", "/.profile", true, true},
    {"/**/.**", "/home/ana/a.b", false, false},
    // ? and sets
    {"?.c", "a.c", true, true},
    {"?.c", "ab.c", false, false},
    {"a?c", "a/c", false, false},
    {"?", "\xC3\xA9", true, true},  // one character of two bytes
    {"[ab].c", "b.c", true, true},
    {"[ab].c", "c.c", false, false},
    {"[a-c]x", "bx", true, true},
    {"[!a-c]x", "dx", true, true},
    {"[!a-c]x", "bx", false, false},
    {"a[!x]b", "a/b", false, false},
    {"[]]", "]", true, true},
    {"[!]]", "a", true, true},
    {"[\xC3\xA9]", "\xC3\xA9", true, true},
    {"[!\xC3\xA9]", "\xC3\xA9", false, false},
    // braces, nested
    {"*.{c,h}", "a.h", true, true},
    {"*.{c,h}", "a.cpp", false, false},
    {"{src,lib}/**.{c,h}", "lib/x/y.h", true, true},
    {"a{b,{c,d}e}f", "adef", true, true},
    {"a{b,{c,d}e}f", "abf", true, true},
    {"a{b,{c,d}e}f", "adf", false, false},
    {"{,x}y", "y", true, true},
    // unclosed brackets and braces stand for themselves
    {"a[b", "a[b", true, true},
    {"a{b", "a{b", true, true},
    {"a{b,c", "a{b,c", true, true},
    {"a,b", "a,b", true, true},
    {"{a,{b}", "{a,b", true, true},
    // case: sensitive under POSIX, ignored under Windows
    {"*.TXT", "a.txt", false, true},
    {"[A-C].c", "b.c", false, true},
    {"README", "readme", false, true},
    // separators and escapes
    {"a/b", "a\\b", false, true},
    {"a\\b", "a/b", false, true},
    {"a\\*", "a*", true, false},
    {"a\\*", "ab", false, false},
    {"a\\*", "a\\b", false, true},
    // no backtracking blow-up
    {"*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, false},
    {"**a**a**a**a**a**a**b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true, true},
};

TEST(GlobTest, GrammarUnderBothSyntaxes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.path);
        EXPECT_EQ(Glob(c.pattern, kPosix).matches(c.path), c.posix) << "posix";
        EXPECT_EQ(Glob(c.pattern, kWindows).matches(c.path), c.windows) << "windows";
    }
}

// Glob(pattern) takes its syntax from the current profile. Under the Windows profile "**.LOG"
// matches a lower-case path with backslashes; under the Linux profile case counts and the match
// fails.
TEST(GlobTest, ProfileChoosesTheSyntax) {
    {
        ScopedProfile windows(PlatformProfile::forWindows());
        EXPECT_TRUE(Glob("**.LOG").matches("C:\\x\\a.log"));
    }
    ScopedProfile linux(PlatformProfile::forLinux());
    EXPECT_FALSE(Glob("**.LOG").matches("/x/a.log"));
}

#ifdef _WIN32
// With no profile put in force, Windows programs match names ignoring case, on drives and shares.
TEST(GlobTest, NativeSyntaxOnWindowsIgnoresCase) {
    EXPECT_TRUE(Glob("**.LOG").matches("C:\\x\\a.log"));
    EXPECT_TRUE(Glob("**\\Reports\\*.TXT").matches("\\\\srv\\share\\reports\\q1.txt"));
    // Forward slashes in the pattern match the path's backslashes, and case is ignored throughout.
    EXPECT_TRUE(Glob("c:/users/*/desktop").matches("C:\\Users\\ana\\Desktop"));
    // A single star cannot cross the separators before the file name.
    EXPECT_FALSE(Glob("*.log").matches("C:\\x\\a.log"));
}
#endif

TEST(GlobTest, SteppingPieceByPieceEqualsWholeMatch) {
    const Glob glob("src/**.c", kPosix);
    GlobState state = glob.start();
    // After "src" alone the state is alive but not yet accepted.
    ASSERT_TRUE(glob.advance(state, "src"));
    EXPECT_FALSE(glob.accepts(state));
    ASSERT_TRUE(glob.advance(state, "/x"));
    // Copying the directory's state lets an entry be stepped from it while the original stays as
    // it was.
    GlobState file = state;
    ASSERT_TRUE(glob.advance(file, "/a.c"));
    EXPECT_TRUE(glob.accepts(file));
}

struct PruneCase {
    const char* pattern;
    const char* directory;
    bool alive;  // something below the directory can still match
};

const PruneCase kPruneCases[] = {
    {"src/**.c", "doc/", false},  {"src/**.c", "src/", true}, {"src/**.c", "src/deep/er/", true},
    {"*.txt", "dir/", false},     {"**", "any/where/", true}, {"{a,b}/x/*", "b/", true},
    {"{a,b}/x/*", "b/y/", false},
};

TEST(GlobTest, DeadStateAfterDirectoryPrunesItsSubtree) {
    for (const PruneCase& c : kPruneCases) {
        SCOPED_TRACE(std::string(c.pattern) + " below " + c.directory);
        const Glob glob(c.pattern, kPosix);
        GlobState state = glob.start();
        // The result of advance and alive() on the state afterwards must agree.
        EXPECT_EQ(glob.advance(state, c.directory), c.alive);
        EXPECT_EQ(state.alive(), c.alive);
    }
}

TEST(GlobTest, LongPatternsAndDeepBraces) {
    std::string pattern;
    std::string path;
    // Three hundred brace groups in a row make 1803 bytes, under the limit, and each "d" segment
    // is matched by the "*" alternative.
    for (int i = 0; i < 300; ++i) {
        pattern += "{x,*}/";
        path += "d/";
    }
    pattern += "end";
    path += "end";
    EXPECT_TRUE(Glob(pattern, kPosix).matches(path));

    // Braces that never close stand for themselves, so 4096 "{" match their own text. One more
    // byte exceeds kMaxGlobLength and is refused.
    const std::string unclosed(kMaxGlobLength, '{');
    EXPECT_TRUE(Glob(unclosed, kPosix).matches(unclosed));
    EXPECT_THROW(Glob(unclosed + "{", kPosix), std::length_error);
}

}  // namespace
}  // namespace qz
