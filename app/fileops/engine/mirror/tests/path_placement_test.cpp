// Where an absolute path lands under a target, and the tail of a source path, in both path styles.
#include <gtest/gtest.h>

#include <string>

#include "engine/mirror/drive_safe_path.h"
#include "engine/mirror/source_path_tail.h"
#include "engine/platform/path.h"
#include "engine/platform/profile.h"

namespace qz {
namespace {

struct PlacementCase {
    std::string_view path;
    std::string_view safe;
    std::string_view underM;  // the target joined with the safe form
};

TEST(DriveSafePath, Windows) {
    ScopedProfile windows(PlatformProfile::forWindows());
    const PlacementCase kCases[] = {
        {"C:\\data\\a.txt", "C_\\data\\a.txt", "D:\\m\\C_\\data\\a.txt"},
        {"c:/data/a.txt", "c_/data/a.txt", "D:\\m\\c_/data/a.txt"},
        // No ":" in the root: unchanged, so the joined path is the absolute path itself.
        {"\\\\server\\share\\x.txt", "\\\\server\\share\\x.txt", "\\\\server\\share\\x.txt"},
        {"\\x.txt", "\\x.txt", "\\x.txt"},
        {"data\\a.txt", "data\\a.txt", "D:\\m\\data\\a.txt"},
    };
    for (const PlacementCase& c : kCases) {
        SCOPED_TRACE(std::string(c.path));
        EXPECT_EQ(driveSafePath(c.path), c.safe);
        EXPECT_EQ(path::join("D:\\m", driveSafePath(c.path)), c.underM);
    }
}

TEST(DriveSafePath, Posix) {
    ScopedProfile posix(PlatformProfile::forLinux());
    const PlacementCase kCases[] = {
        {"/data/a.txt", "data/a.txt", "/m/data/a.txt"},
        {"//data/a.txt", "data/a.txt", "/m/data/a.txt"},
        {"/a:b/c", "a:b/c", "/m/a:b/c"},
        {"data/a.txt", "data/a.txt", "/m/data/a.txt"},
    };
    for (const PlacementCase& c : kCases) {
        SCOPED_TRACE(std::string(c.path));
        EXPECT_EQ(driveSafePath(c.path), c.safe);
        EXPECT_EQ(path::join("/m", driveSafePath(c.path)), c.underM);
    }
}

struct TailCase {
    std::string_view path;
    int n;
    std::string_view tail;
};

TEST(SourcePathTail, Windows) {
    ScopedProfile windows(PlatformProfile::forWindows());
    const TailCase kCases[] = {
        {"C:\\a\\b\\c", 2, "b\\c"},
        {"C:\\a\\b\\c", 1, "c"},
        {"C:\\a\\b\\c", 4, "C:\\a\\b\\c"},
        {"C:\\a\\b\\c", 9, "C:\\a\\b\\c"},
        {"\\\\server\\share\\x\\y", 3, "\\\\server\\share\\x\\y"},
        {"C:\\a\\b\\c", 0, ""},
        {"C:\\a\\b\\c", -1, ""},
        {"", 2, ""},
    };
    for (const TailCase& c : kCases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.n));
        EXPECT_EQ(sourcePathTail(c.path, c.n), c.tail);
    }
}

TEST(SourcePathTail, Posix) {
    ScopedProfile posix(PlatformProfile::forLinux());
    const TailCase kCases[] = {
        {"/home/ana/docs", 2, "ana/docs"},
        {"/home/ana/docs", 4, "/home/ana/docs"},
        {"/home/ana/docs/", 1, "docs"},
        {"docs/2024", 5, "docs/2024"},
        {"/", 1, "/"},
        {"/home/ana/docs", 0, ""},
    };
    for (const TailCase& c : kCases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.n));
        EXPECT_EQ(sourcePathTail(c.path, c.n), c.tail);
    }
}

// The tail of the source goes below the target. A tail that reaches the root stays below it too
// for the commands, so the target never becomes the source itself; for the desktop's sections it
// replaces the target.
TEST(TargetWithSourceTail, StaysBelowTheTargetUnlessTheRootReplacesIt) {
    ScopedProfile posix(PlatformProfile::forLinux());
    struct Case {
        const char* source;
        std::int64_t tail;
        const char* below;
        const char* replaced;
    };
    const Case kCases[] = {
        {"/data/docs/a", 0, "/m", "/m"},
        {"/data/docs/a", 2, "/m/docs/a", "/m/docs/a"},
        {"/data/docs/a", 9, "/m/data/docs/a", "/data/docs/a"},
        {"/src", 2, "/m/src", "/src"},
        {"", 2, "/m", "/m"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.source) + " tail " + std::to_string(c.tail));
        EXPECT_EQ(targetWithSourceTail("/m", c.source, c.tail, RootTail::belowTarget), c.below);
        EXPECT_EQ(targetWithSourceTail("/m", c.source, c.tail, RootTail::replacesTarget), c.replaced);
    }
}

}  // namespace
}  // namespace qz
