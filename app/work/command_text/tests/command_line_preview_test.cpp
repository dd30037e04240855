/*
 * Checks the home page's preview line against exact expected text. Each table case starts from a
 * default ConfigRecord, changes a few fields and compares the whole line, blanks included. A
 * second test checks that a source under the home directory is shortened. The expectations show
 * that a default record carries the pattern "**".
 */
#include "work/command_text/command_line_preview.h"

#include <gtest/gtest.h>

#include "engine/platform/home_path.h"

namespace qv {
namespace {

using qz::ConfigRecord;

// One table row: `change` edits a default record, `sources` stands for the control's source text,
// and `expected` is the full line compared with an empty home.
struct Case {
    const char* name;
    void (*change)(ConfigRecord&);
    std::vector<std::string> sources;
    const char* expected;
};

// The rows pin down details a maintainer could easily break: the double blank after the action, a
// record source winning over the control's, the missing blank before --replace, the flag order
// rei, res, reu, and time bounds before size bounds.
const Case kCases[] = {
    {"list with the control's source; two blanks after the action",
     [](ConfigRecord&) {},
     {"/data"},
     R"(qz list  --source="/data" --pattern="**")"},
    {"the record's first source wins",
     [](ConfigRecord& r) {
         r.sources = {"/r1", "/r2"};
     },
     {"/data"},
     R"(qz list  --source="/r1" --pattern="**")"},
    {"no source and no pattern", [](ConfigRecord& r) { r.pattern.clear(); }, {}, "qz list "},
    {"replace right after the expression's quote and blank",
     [](ConfigRecord& r) {
         r.search.regexp = "a.c";
         r.search.replace = "x";
         r.search.rei = true;
     },
     {"/d"},
     R"(qz search  --source="/d" --pattern="**" --regexp="a.c" --replace="x" --rei)"},
    {"expression without replacement, flags in the preview's order",
     [](ConfigRecord& r) {
         r.search.regexp = "a";
         r.search.rei = true;
         r.search.reu = true;
         r.search.res = true;
     },
     {"/d"},
     R"(qz search  --source="/d" --pattern="**" --regexp="a"  --rei --res --reu)"},
    {"excludes, bounds in time-then-size order, fields last",
     [](ConfigRecord& r) {
         r.excludes = {"*.o", "*.a"};
         r.sizeGe = "1K";
         r.sizeLe = "2M";
         r.timeGe = "20200101";
         r.timeLe = "20240101";
         r.fields = {"ok", "size"};
     },
     {"/d"},
     R"(qz list  --source="/d" --pattern="**" --excludes="*.o,*.a" --time_ge=20200101 --time_le=20240101 --size_ge=1K --size_le=2M --fields=ok,size)"},
};

// SCOPED_TRACE names the failing row, because all rows run inside one test.
TEST(CommandLinePreview, BuildsEachCaseExactly)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ConfigRecord record;
        c.change(record);
        EXPECT_EQ(commandLinePreview(record, c.sources, ""), c.expected);
    }
}

// This needs a real, non-empty home directory from the environment; otherwise the test stops at
// the assertion.
TEST(CommandLinePreview, AbbreviatesTheHomeDirectory)
{
    const std::string home = qz::homeDirectory();
    ASSERT_FALSE(home.empty());
    // The same source appears as "~/a b" when home is given and as the full path when home is
    // empty, quoted both times because it holds a blank.
    EXPECT_EQ(commandLinePreview(ConfigRecord{}, {home + "/a b"}, home), R"(qz list  --source="~/a b" --pattern="**")");
    EXPECT_EQ(commandLinePreview(ConfigRecord{}, {home + "/a b"}, ""),
              R"(qz list  --source=")" + home + R"(/a b" --pattern="**")");
}

}  // namespace
}  // namespace qv
