// Where archive entries land under a target, under the Windows and the Linux profile.
#include "engine/archive/entry_placement.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/platform/profile.h"

namespace qz {
namespace {

// One placement: the entry name, the rule, whether the entry is a directory, the expected
// destination and whether it is allowed.
struct Case {
    std::string_view name;
    PlacementRule rule;
    bool directory;
    std::string_view destination;
    bool allowed;
};

// The destination is checked even for refused entries. For example, "../x.txt" under "/t/out" must
// still yield "/t/x.txt" with allowed false.
void expectPlacements(std::string_view target, std::span<const Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " rule " + std::to_string(static_cast<int>(c.rule)));
        const EntryPlacement got = placeEntry(target, c.name, c.rule, c.directory);
        EXPECT_EQ(got.destination, c.destination);
        EXPECT_EQ(got.allowed, c.allowed);
    }
}

// A drive letter under relative becomes a "C_" directory inside the target. A UNC name and the
// drive-relative "C:x.txt" are refused. "./" maps to the target itself and is allowed only as a
// directory.
constexpr Case kWindowsCases[] = {
    {"sub/a.txt", PlacementRule::relative, false, R"(C:\t\out\sub\a.txt)", true},
    {"../x.txt", PlacementRule::relative, false, R"(C:\t\x.txt)", false},
    {"C:/a/b.txt", PlacementRule::relative, false, R"(C:\t\out\C_\a\b.txt)", true},
    {"a/../../x.txt", PlacementRule::relative, false, R"(C:\t\x.txt)", false},
    {R"(\\srv\share\x.txt)", PlacementRule::relative, false, R"(\\srv\share\x.txt)", false},
    {"C:/a/b.txt", PlacementRule::absolute, false, R"(C:\a\b.txt)", true},
    {"../x.txt", PlacementRule::absolute, false, R"(C:\t\x.txt)", false},
    {"C:x.txt", PlacementRule::absolute, false, "C:x.txt", false},
    {"C:/a/b.txt", PlacementRule::contained, false, R"(C:\a\b.txt)", false},
    {"./", PlacementRule::relative, true, R"(C:\t\out)", true},
    {"./", PlacementRule::relative, false, R"(C:\t\out)", false},
};

// Under relative, a leading slash is dropped. ".." is resolved before the check, so "a/../b.txt"
// stays inside. Contained allows an absolute name only when it lies under the target. An empty
// name maps to the target and is refused as a file.
constexpr Case kPosixCases[] = {
    {"sub/a.txt", PlacementRule::relative, false, "/t/out/sub/a.txt", true},
    {"../x.txt", PlacementRule::relative, false, "/t/x.txt", false},
    {"/a/b.txt", PlacementRule::relative, false, "/t/out/a/b.txt", true},
    {"a/../b.txt", PlacementRule::relative, false, "/t/out/b.txt", true},
    {"/a/b.txt", PlacementRule::absolute, false, "/a/b.txt", true},
    {"../x.txt", PlacementRule::absolute, false, "/t/x.txt", false},
    {"/a/b.txt", PlacementRule::contained, false, "/a/b.txt", false},
    {"/t/out/in.txt", PlacementRule::contained, false, "/t/out/in.txt", true},
    {"..", PlacementRule::contained, true, "/t", false},
    {"./", PlacementRule::contained, true, "/t/out", true},
    {"", PlacementRule::relative, false, "/t/out", false},
};

// The scoped profile selects Windows path rules for this test only.
TEST(PlaceEntry, windows) {
    ScopedProfile windows(PlatformProfile::forWindows());
    expectPlacements(R"(C:\t\out)", kWindowsCases);
}

TEST(PlaceEntry, posix) {
    ScopedProfile linux(PlatformProfile::forLinux());
    expectPlacements("/t/out", kPosixCases);
}

}  // namespace
}  // namespace qz
