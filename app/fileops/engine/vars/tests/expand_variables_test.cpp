/*
 * Exercises expandVariables and expandVariablePieces under a fixed zone and clock. The tests cover
 * the three reference forms, unknown names left as written, values not expanded a second time, and
 * the computed CURDATE, CURDATETIME, CURDIR and AGODATE names. They also cover computed names
 * taking precedence over the caller's map without changing it, and how pieces are quoted for a
 * shell.
 */
#include "engine/vars/expand_variables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/results/testing/scoped_time_zone.h"

namespace qz {
namespace {

// Builds the moment that reads as the given clock in the time zone in force when called.
DateTime localTime(int year, int month, int day, int hour, int minute, int second, int micro = 0) {
    return fromLocal(LocalDateTime{year, month, day, hour, minute, second, micro});
}

TEST(ExpandVariablesTest, ReplacesKnownReferences) {
    testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // A maps to "$B" to show that an inserted value is not expanded again: "$A" yields "$B", not
    // "b".
    const VariableMap variables = {{"HOME", "C:\\Users\\ana"}, {"A", "$B"}, {"B", "b"}, {"PATH", "/bin"}};
    const DateTime clock = localTime(2024, 1, 31, 23, 59, 59, 500'000);
    struct Case {
        const char* text;
        const char* expected;
    };
    // AGODATE counts back from the clock: 7 days from 31 January gives 24 January, 90 minutes from
    // 23:59:59 gives 22:29:59, and 1 year gives 2023-01-31. A lower-case agodate is an ordinary
    // unknown name.
    constexpr Case kCases[] = {
        {"${HOME}\\x", "C:\\Users\\ana\\x"},
        {"%HOME%\\x", "C:\\Users\\ana\\x"},
        {"$HOME\\x", "C:\\Users\\ana\\x"},
        {"$HOME_DIR", "$HOME_DIR"},
        {"%PATH", "%PATH"},
        {"${NOPE}/x", "${NOPE}/x"},
        {"$A", "$B"},
        {"backup_${CURDATE}", "backup_20240131"},
        {"${CURDATE}-${CURDATETIME}", "20240131-20240131235959"},
        {"%CURDATETIME%", "20240131235959"},
        {"${AGODATE7days}", "20240124"},
        {"${AGODATE2weeks}", "20240117"},
        {"${AGODATETIME1year}", "20230131235959"},
        {"$AGODATETIME90minutes", "20240131222959"},
        {"${AGODATE3fortnights}", "AGODATE3fortnights"},
        {"${agodate7days}", "${agodate7days}"},
        {"${agodate7days}_${AGODATE1day}", "20240124_20240130"},
        {"${AGODATE0days}", "20240131"},
        {"$AGODATE12", "AGODATE12"},
        {"${AGODATE5}", "${AGODATE5}"},
        {"${AGODATE99999999999999999999days}", "AGODATE99999999999999999999days"},
        {"${AGODATE999999999years}", "AGODATE999999999years"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expandVariables(c.text, variables, clock), c.expected);
    }
}

TEST(ExpandVariablesTest, MonthsCountTheCalendarWay) {
    testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // One month before 31 March is 31 February, which rolls over to 2 March in leap 2024 and to 3
    // March in 2023.
    EXPECT_EQ(expandVariables("%AGODATE1month%", {}, localTime(2024, 3, 31, 10, 0, 0)), "20240302");
    EXPECT_EQ(expandVariables("%AGODATE1month%", {}, localTime(2023, 3, 31, 10, 0, 0)), "20230303");
}

TEST(ExpandVariablesTest, ComputedNamesOverrideButLeaveTheCallersMap) {
    testing::ScopedTimeZone zone("UTC0");
    const VariableMap variables = {{"CURDATE", "stale"}, {"AGODATE1day", "stale"}};
    const DateTime clock = localTime(2024, 1, 31, 12, 0, 0);
    // The computed dates replace the stale values the map gives for CURDATE and AGODATE1day.
    EXPECT_EQ(expandVariables("${CURDATE} ${AGODATE1day}", variables, clock), "20240131 20240130");
    EXPECT_EQ(variables.at("CURDATE"), "stale");
    EXPECT_EQ(variables.at("AGODATE1day"), "stale");
    // Without an upper-case AGODATE in the text, the caller's value is used as given.
    EXPECT_EQ(expandVariables("%CURDATE%", variables, clock), "20240131");
}

TEST(ExpandVariablesTest, PiecesKeepOtherValuesOneWordAndQuoteThemForTheShell) {
    const VariableMap variables = {{"OWN", "-l; echo $x"}, {"PLACE", "it's a dir"}};
    const std::set<std::string, std::less<>> own = {"OWN"};
    const DateTime clock = localTime(2024, 1, 31, 12, 0, 0);
    // OWN is in the own set, so its value goes in unquoted. PLACE and CURDATE are single-quoted,
    // with an inner quote written as '\'', and the unknown $NOPE stays as written.
    const std::vector<ExpandedPiece> pieces =
        expandVariablePieces("ls $OWN ${PLACE}/x $NOPE ${CURDATE}", variables, own, clock);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(plainText(pieces), "ls -l; echo $x it's a dir/x $NOPE 20240131");
    EXPECT_EQ(shellText(pieces), "ls -l; echo $x 'it'\\''s a dir'/x $NOPE '20240131'");
}

TEST(ExpandVariablesTest, CurrentDirectory) {
    // CURDIR is the process's working directory. $CURDIRX is a different, undefined name and is
    // left alone.
    EXPECT_EQ(expandVariables("${CURDIR}/x", {}), std::filesystem::current_path().string() + "/x");
    EXPECT_EQ(expandVariables("$CURDIRX", {}), "$CURDIRX");
}

}  // namespace
}  // namespace qz
