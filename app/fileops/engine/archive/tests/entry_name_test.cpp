// The names archive and compress store files under, in both path styles.
#include "engine/archive/entry_name.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/platform/profile.h"

namespace qz {
namespace {

struct Case {
    std::string_view file;
    std::string_view base;
    bool directorySource;
    bool relative;
    std::string_view stored;   // as compress keeps it
    std::string_view tarName;  // as archive writes it
};

void expectNames(std::span<const Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.relative ? " relative" : " absolute"));
        const std::string stored = archiveEntryName(c.file, c.base, c.directorySource, c.relative);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(slashSeparated(stored), c.tarName);
    }
}

TEST(ArchiveEntryName, windows) {
    ScopedProfile windows(PlatformProfile::forWindows());
    const Case cases[] = {
        {R"(C:\p\sub\a.txt)", R"(C:\p)", true, true, R"(sub\a.txt)", "sub/a.txt"},
        {R"(C:\p\sub\a.txt)", R"(C:\p)", true, false, R"(C:\p\sub\a.txt)", "C:/p/sub/a.txt"},
        {R"(C:\p\a.txt)", R"(C:\p\a.txt)", false, true, "a.txt", "a.txt"},
    };
    expectNames(cases);
}

TEST(ArchiveEntryName, posix) {
    ScopedProfile linux(PlatformProfile::forLinux());
    const Case cases[] = {
        {"/p/sub/a.txt", "/p", true, true, "sub/a.txt", "sub/a.txt"},
        {"/p/sub/a.txt", "/p", true, false, "/p/sub/a.txt", "/p/sub/a.txt"},
        {"/p/a.txt", "/p/a.txt", false, true, "a.txt", "a.txt"},
        // A backslash is part of a POSIX file name, not a separator.
        {R"(/p/back\slash.txt)", "/p", true, true, R"(back\slash.txt)", R"(back\slash.txt)"},
    };
    expectNames(cases);
}

}  // namespace
}  // namespace qz
