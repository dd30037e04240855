/*
 * Checks how a run record's filter texts become bounds, and how a section's target and the
 * source's tail give the directory or archive file a run writes to. Size and time bounds come out
 * as flat vectors whose length shows which ends were given. The target cases run under a Windows
 * profile and then a Linux one, so separators, roots and the expansion of ~ follow the profile in
 * effect.
 */
#include "engine/desktop/desktop_targets.h"

#include <gtest/gtest.h>

#include "engine/platform/profile.h"

namespace qz {
namespace {

TEST(DesktopTargetsTest, SizeBoundsKeepTheFilterShape) {
    struct Case {
        const char* ge;
        const char* le;
        std::vector<std::uint64_t> sizes;
    };
    // A lower bound alone gives one value, an upper bound alone gives {0, upper}, and both give
    // {lower, 0, upper}; "1K" reads as 1024 and "1M" as 1048576, and an unreadable text such as
    // "lots" counts as not given.
    const Case kCases[] = {
        {"", "", {}},       {"1K", "1M", {1024, 0, 1048576}}, {"", "100", {0, 100}},
        {"2K", "", {2048}}, {"lots", "1K", {0, 1024}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.ge) + " / " + c.le);
        ConfigRecord config;
        config.sizeGe = c.ge;
        config.sizeLe = c.le;
        EXPECT_EQ(configSizeBounds(config), c.sizes);
    }
}

TEST(DesktopTargetsTest, TimeBoundsStartAtTheLocalEpoch) {
    // The default LocalDateTime plays the part that 0 plays for sizes: it is the lower end paired
    // with an upper bound.
    const DateTime epoch = fromLocal(LocalDateTime{});
    const DateTime newYear = fromLocal(LocalDateTime{2024, 1, 1});
    const DateTime march = fromLocal(LocalDateTime{2024, 3, 1, 12});
    ConfigRecord config;
    config.timeLe = "20240101";
    EXPECT_EQ(configTimeBounds(config), (std::vector<DateTime>{epoch, newYear}));
    config.timeGe = "2024-03-01 12:00:00";
    EXPECT_EQ(configTimeBounds(config), (std::vector<DateTime>{march, epoch, newYear}));
    // An unreadable upper bound drops its pair, so only the lower bound is left.
    config.timeLe = "someday";
    EXPECT_EQ(configTimeBounds(config), (std::vector<DateTime>{march}));
}

TEST(DesktopTargetsTest, SectionTargetTakesTheSourceTail) {
    struct Case {
        const char* source;
        const char* target;
        int tail;
        const char* directory;
    };
    const VariableMap variables = {{"OUT", "D:\\o"}};
    {
        ScopedProfile windows(PlatformProfile::forWindows());
        // The tail counts the source's last components appended to the target: tail 2 of
        // C:\data\photos appends data\photos, tail 0 appends nothing, and ${OUT} expands before
        // the join.
        const Case kCases[] = {
            {"C:\\data\\photos", "D:\\m", 2, "D:\\m\\data\\photos"},
            {"C:\\data\\photos", "D:\\m", 1, "D:\\m\\photos"},
            {"C:\\data\\photos", "D:\\m", 0, "D:\\m"},
            {"C:\\src", "D:\\m", 2, "C:\\src"},  // the tail reaches the root: the target is the source
            {"C:\\data", "${OUT}\\mirror", 1, "D:\\o\\mirror\\data"},
        };
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.source);
            EXPECT_EQ(sectionTargetDirectory(c.source, c.target, c.tail, variables, ""), c.directory);
        }
    }
    ScopedProfile linux(PlatformProfile::forLinux());
    const Case kCases[] = {
        {"/data/photos", "/m", 2, "/m/data/photos"},
        {"/src", "/m", 2, "/src"},
        {"/data", "${OUT}/mirror", 1, "D:\\o/mirror/data"},
        {"/data", "~/mirror", 1, "/home/ana/mirror/data"},  // the home given, not a HOME of the variables
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.source);
        VariableMap withHome = variables;
        // This HOME in the variables must not win over the home argument, which the last case's ~
        // reads.
        withHome.insert_or_assign("HOME", "/elsewhere");
        EXPECT_EQ(sectionTargetDirectory(c.source, c.target, c.tail, withHome, "/home/ana"), c.directory);
    }
}

TEST(DesktopTargetsTest, ArchiveFileIsNamedAfterTheTail) {
    struct Case {
        const char* source;
        const char* target;
        int tail;
        const char* type;
        const char* file;
        ArchiveType archiveType;
    };
    ScopedProfile linux(PlatformProfile::forLinux());
    // The file takes the source's last component in lower case plus the type's extension; a target
    // ending in .tar is the file itself with tail 0 and makes the type tar despite tgz, and rar
    // falls back to tgz.
    const Case kCases[] = {
        {"/data/Photos", "/a", 1, "tgz", "/a/photos.tgz", ArchiveType::tgz},
        {"/data/photos", "/a", 1, "tar", "/a/photos.tar", ArchiveType::tar},
        {"/data/photos", "/a/set.tar", 0, "tgz", "/a/set.tar", ArchiveType::tar},
        {"/data/photos", "/a", 1, "rar", "/a/photos.tgz", ArchiveType::tgz},
        {"/data/photos", "${OUT}", 1, "tgz", "/o/photos.tgz", ArchiveType::tgz},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.type);
        ArchiveSection section{c.target, true, c.tail, c.type, ""};
        const ArchiveTarget target = sectionArchiveFile(c.source, section, {{"OUT", "/o"}}, "");
        EXPECT_EQ(target.file, c.file);
        EXPECT_EQ(target.type, c.archiveType);
    }
}

}  // namespace
}  // namespace qz
