// The entry filter's time, size and exclude tests and the order of their reasons.
#include "engine/walker/entry_filter.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/results/testing/scoped_time_zone.h"

namespace qz {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;
using namespace std::chrono_literals;

// Builds the DateTime at midnight of a civil date; with the time zone pinned to UTC below, such a
// value prints as "YYYY-MM-DD 00:00:00.000" in the reasons.
DateTime day(int y, unsigned m, unsigned d) {
    return DateTime(sys_days(year_month_day(std::chrono::year(y), std::chrono::month(m), std::chrono::day(d))));
}

// A file entry with only its type, size and modification time set, the three things the filter's
// tests read here.
EntryStat fileStat(std::uint64_t size, DateTime modified) {
    EntryStat stat;
    stat.type = EntryType::file;
    stat.size = size;
    stat.modified = modified;
    return stat;
}

// One filter setup (excludes, sizes, times), one entry to test against it, and the exact reason
// expected, "" when the entry is accepted.
struct Case {
    const char* name;
    std::vector<std::string> excludes;
    std::vector<std::uint64_t> sizes;
    std::vector<DateTime> times;
    const char* path;
    std::uint64_t size;
    DateTime modified;
    const char* reason;
};

TEST(EntryFilterTest, TestsInOrderWithTheirReasons) {
    // Pinned so the times quoted in the reasons read the same whatever the host's time zone is.
    testing::ScopedTimeZone utc("UTC");
    // Three bounds where only the first and last count: the 1970 in the middle is ignored, so 1971
    // falls below the lower bound 2024-01-01 and is rejected although it lies above the middle
    // value.
    const std::vector<DateTime> jan{day(2024, 1, 1), day(1970, 1, 1), day(2024, 2, 1)};
    // Later cases set two tests that both fail to show the order of the reasons: time before size,
    // size before exclude, and among excludes the first matching pattern is named.
    const Case cases[] = {
        {"no bounds accept", {}, {}, {}, "/t/a", 5, day(2000, 1, 1), ""},
        {"middle time ignored: inside", {}, {}, jan, "/t/a", 5, day(2024, 1, 15), ""},
        {"middle time ignored: lower bound inclusive", {}, {}, jan, "/t/a", 5, day(2024, 1, 1), ""},
        {"middle time ignored: upper bound inclusive", {}, {}, jan, "/t/a", 5, day(2024, 2, 1), ""},
        {"middle time ignored: 1971 is below",
         {},
         {},
         jan,
         "/t/a",
         5,
         day(1971, 1, 1),
         "_isNotInTimes_, [2024-01-01 00:00:00.000, 1970-01-01 00:00:00.000, 2024-02-01 00:00:00.000], "
         "modified:1971-01-01 00:00:00.000"},
        {"one time bound is a lower bound", {}, {}, {day(2024, 1, 1)}, "/t/a", 5, day(2030, 1, 1), ""},
        {"one size bound accepts it exactly", {}, {100}, {}, "/t/a", 100, day(2000, 1, 1), ""},
        {"one size bound rejects below", {}, {100}, {}, "/t/a", 99, day(2000, 1, 1), "_isNotInSizes_, [100], size:99"},
        {"size range lower end", {}, {0, 100}, {}, "/t/a", 0, day(2000, 1, 1), ""},
        {"size range upper end", {}, {0, 100}, {}, "/t/a", 100, day(2000, 1, 1), ""},
        {"size range above", {}, {0, 100}, {}, "/t/a", 101, day(2000, 1, 1), "_isNotInSizes_, [0, 100], size:101"},
        {"time reason wins over size",
         {},
         {100},
         {day(2024, 1, 1)},
         "/t/a",
         1,
         day(2023, 6, 1) + 1500ms,
         "_isNotInTimes_, [2024-01-01 00:00:00.000], modified:2023-06-01 00:00:01.500"},
        {"size reason wins over exclude",
         {"**.log"},
         {100},
         {},
         "/t/x.log",
         1,
         day(2000, 1, 1),
         "_isNotInSizes_, [100], size:1"},
        {"exclude", {"/**/.**", "**.log"}, {}, {}, "/t/x.log", 1, day(2000, 1, 1), "_isInExcludes_, **.log"},
        {"first matching exclude", {"**.log", "**"}, {}, {}, "/t/x.log", 1, day(2000, 1, 1), "_isInExcludes_, **.log"},
        {"hidden entries", {"/**/.**"}, {}, {}, "/t/.git/config", 1, day(2000, 1, 1), "_isInExcludes_, /**/.**"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh filter per case, since each case brings its own bounds and excludes.
        const EntryFilter filter(c.excludes, c.sizes, c.times);
        EXPECT_EQ(filter.reason(c.path, fileStat(c.size, c.modified)), c.reason);
    }
}

// Under the Windows profile the exclude matches a backslash path regardless of case, and the
// reason quotes the pattern as it was written.
TEST(EntryFilterTest, WindowsExcludesIgnoreCase) {
    ScopedProfile windows(PlatformProfile::forWindows());
    const EntryFilter filter({"**.log"}, {}, {});
    EXPECT_EQ(filter.reason("C:\\data\\APP.LOG", fileStat(1, day(2000, 1, 1))), "_isInExcludes_, **.log");
    EXPECT_EQ(filter.reason("C:\\data\\app.txt", fileStat(1, day(2000, 1, 1))), "");
}

}  // namespace
}  // namespace qz
