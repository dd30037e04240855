/*
 * Tests the pieces of a result line: field-name parsing, size, permission, type and time texts,
 * and whole lines from formatResultLine. Most tests run a table of cases, each traced by its
 * expected text. Time inputs come from fromLocal, or expected texts from toLocal, so the tests
 * hold in any zone.
 */
#include "engine/results/entry_result.h"

#include <gtest/gtest.h>

#include "engine/platform/home_path.h"
#include "engine/platform/profile.h"

namespace qz {
namespace {

using namespace std::chrono_literals;

TEST(ParseFormatFieldsTest, KeepsExactNamesInOrder) {
    struct Case {
        std::vector<std::string> names;
        std::vector<FormatField> expected;
    };
    // Only exact names count: "sizes", "FormatField.size", other case and "" are dropped, while
    // order and repeats are kept.
    const Case kCases[] = {
        {{"ok", "sizes", "FormatField.size"}, {FormatField::ok}},
        {{"extra", "ok"}, {FormatField::extra, FormatField::ok}},
        {{"OK", "Mime", ""}, {}},
        {{"time", "time"}, {FormatField::time, FormatField::time}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.names));
        EXPECT_EQ(parseFormatFields(c.names), c.expected);
    }
}

TEST(FormatSizeTest, UsesBinaryUnitsWithOneDecimal) {
    struct Case {
        std::uint64_t bytes;
        const char* expected;
    };
    // Under 1024 bytes the count prints with B; above that it is divided by 1024 per unit and
    // shown with one decimal. 1'048'575 is still K and rounds to 1024.0K, and 2^60 stays 1024.0P
    // because P is the top unit.
    constexpr Case kCases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1.0K"},
        {1536, "1.5K"},
        {1'048'575, "1024.0K"},
        {1'048'576, "1.0M"},
        {1ULL << 30, "1.0G"},
        {(1ULL << 40) * 3 / 2, "1.5T"},
        {1ULL << 50, "1.0P"},
        {1ULL << 60, "1024.0P"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(formatSize(c.bytes), c.expected);
    }
}

TEST(FormatPermissionsTest, MarkersAndTriplets) {
    struct Case {
        std::uint32_t mode;
        const char* expected;
    };
    // The first three marks are setuid, setgid and sticky (s, g, t, else _), then the rwx
    // triplets; type bits are ignored, so 0100644 reads like 0644.
    constexpr Case kCases[] = {
        {0100644, "___ rw-r--r--"}, {04755, "s__ rwxr-xr-x"},  {07000, "sgt ---------"},
        {01777, "__t rwxrwxrwx"},   {040750, "___ rwxr-x---"}, {0, "___ ---------"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(formatPermissions(c.mode), c.expected);
    }
}

TEST(EntryTypeTest, LettersAndNames) {
    struct Case {
        EntryType type;
        const char* letter;
        const char* name;
    };
    constexpr Case kCases[] = {
        {EntryType::file, "f", "file"},   {EntryType::directory, "d", "directory"},
        {EntryType::link, "l", "link"},   {EntryType::unixDomainSock, "s", "unixDomainSock"},
        {EntryType::pipe, "p", "pipe"},   {EntryType::notFound, "n", "notFound"},
        {EntryType::other, "?", "other"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entryTypeLetter(c.type), c.letter);
        EXPECT_EQ(entryTypeName(c.type), c.name);
    }
}

TEST(FormatEntryTimeTest, ShowsTheYearFromExactly180DaysAgo) {
    // 15'552'000 seconds is 180 days; a time exactly that old shows day and year, and one second
    // newer shows day and hour:minute. substr(4) skips the month and its space.
    const DateTime boundary = now() - std::chrono::seconds(15'552'000);
    const LocalDateTime old = toLocal(boundary);
    char expectedOld[32];
    // %-5d pads the year on the right to the five characters of hh:mm.
    std::snprintf(expectedOld, sizeof expectedOld, "%02d %-5d", old.day, old.year);
    const std::string oldText = formatEntryTime(boundary);
    EXPECT_EQ(oldText.substr(4), expectedOld);

    const DateTime recent = boundary + 1s;
    const LocalDateTime fresh = toLocal(recent);
    char expectedRecent[32];
    std::snprintf(expectedRecent, sizeof expectedRecent, "%02d %02d:%02d", fresh.day, fresh.hour, fresh.minute);
    EXPECT_EQ(formatEntryTime(recent).substr(4), expectedRecent);
}

TEST(FormatEntryTimeTest, WritesMonthAbbreviations) {
    constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const DateTime time = fromLocal(LocalDateTime{2023, month, 5, 13, 45, 0, 0});
        EXPECT_EQ(formatEntryTime(time), std::string(kMonths[month - 1]) + " 05 2023 ");
    }
    // A three-digit year is padded the same way, giving "999  ".
    EXPECT_EQ(formatEntryTime(fromLocal(LocalDateTime{999, 7, 1, 0, 0, 0, 0})), "Jul 01 999  ");
}

// Only size, mode and modification time are set; the other fields keep EntryStat's defaults.
EntryStat fileStat(std::uint64_t size, std::uint32_t mode, DateTime modified) {
    EntryStat stat;
    stat.type = EntryType::file;
    stat.size = size;
    stat.mode = mode;
    stat.modified = modified;
    return stat;
}

TEST(FormatResultLineTest, FieldsInFixedOrder) {
    const DateTime old = fromLocal(LocalDateTime{2023, 1, 5, 13, 45, 0, 0});
    const EntryStat stat = fileStat(1536, 0100644, old);
    struct Case {
        std::vector<std::string> fields;
        bool ok;
        const char* action;
        const char* extra;
        const char* expected;
    };
    // Naming order does not matter, and with no fields only the path prints. In the fourth case
    // the action is right-aligned to seven characters ("   list"), the size to six ("  1.5K"), and
    // the time "Jan 05 2023 " keeps its trailing space before the path's separator. A shown extra
    // that is empty still adds its space.
    const Case kCases[] = {
        {{}, true, "list", "x", "/data/a.txt"},
        {{"ok", "sizes", "FormatField.size"}, true, "list", "", "1 /data/a.txt"},
        {{"extra", "ok"}, false, "list", "why not", "0 /data/a.txt why not"},
        {{"time", "size", "type", "action", "ok"}, true, "list", "", "1    list f   1.5K Jan 05 2023  /data/a.txt"},
        {{"action", "perm"}, true, "unarchive", "", "unarchive ___ rw-r--r-- /data/a.txt"},
        {{"action"}, true, " mirror", "", " mirror /data/a.txt"},
        {{"extra"}, true, "list", "", "/data/a.txt "},
        {{"extra", "mime"}, true, "list", "x", "/data/a.txt text/plain x"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        const EntryResult result("/data/a.txt", stat, c.extra, c.action, c.ok, parseFormatFields(c.fields));
        EXPECT_EQ(formatResultLine(result), c.expected);
    }
}

// An unknown extension gives an empty mime text whose separator stays, leaving two spaces before
// e.
TEST(FormatResultLineTest, UnknownMimeTypeLeavesAnEmptyField) {
    const EntryResult result("/data/archive.nosuchext", fileStat(1, 0644, now()), "e", "list", true,
                             {FormatField::ok, FormatField::mime, FormatField::extra});
    EXPECT_EQ(formatResultLine(result), "1 /data/archive.nosuchext  e");
}

TEST(FormatResultLineTest, PadsSizesToSixCharacters) {
    struct Case {
        std::uint64_t size;
        const char* expected;
    };
    // Sizes are right-aligned in six characters, as in "    0B"; " a" is the separator and the
    // path.
    constexpr Case kCases[] = {
        {1023, " 1023B a"}, {1024, "  1.0K a"}, {1'048'576, "  1.0M a"}, {1ULL << 50, "  1.0P a"}, {0, "    0B a"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.size);
        const EntryResult result("a", fileStat(c.size, 0644, now()), "", "list", true, {FormatField::size});
        EXPECT_EQ(formatResultLine(result), c.expected);
    }
}

TEST(FormatResultLineTest, WritesTheHomeDirectoryAsThePrefix) {
    const std::string home = homeDirectory();
    // With no home, or a home of "/", there is no prefix to replace.
    if (home.empty() || home == "/") GTEST_SKIP() << "no home directory to abbreviate";
#ifdef _WIN32
    GTEST_SKIP() << "the Linux profile abbreviates POSIX home directories only";
#endif
    // The Linux profile makes the abbreviation follow POSIX paths; the home alone prints as "~".
    ScopedProfile linux(PlatformProfile::forLinux());
    const EntryStat stat = fileStat(1, 0644, now());
    EXPECT_EQ(formatResultLine(EntryResult(home, stat, "", "list", true, {})), "~");
    EXPECT_EQ(formatResultLine(EntryResult(home + "/Documents/a.txt", stat, "", "list", true, {FormatField::ok})),
              "1 ~/Documents/a.txt");
}

}  // namespace
}  // namespace qz
