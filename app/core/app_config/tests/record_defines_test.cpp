/*
 * Tests defineOf, which looks up a name among a ConfigRecord's define pairs and returns a pointer
 * to its value, or null when the name is not defined, on a record filled by hand and on one read
 * from YAML.
 */
#include "core/app_config/record_defines.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

TEST(DefineOf, FindsTheFirstDefineOfTheExactNameAndTellsEmptyFromMissing)
{
    qz::ConfigRecord record;
    // qz_target_dir is defined twice so the first pair must win; HOME has an empty value to tell
    // empty from missing.
    record.define = {{"HOME", ""}, {"qz_target_dir", "~/a=b=c"}, {"qz_target_dir", "/later"}, {"Path", "x"}};
    struct Case {
        const char* name;
        std::optional<std::string> value;  // none: not defined
    };
    // Matching is exact and case-sensitive: "PATH" does not find "Path", the prefix "qz_target"
    // finds nothing, and an empty name finds nothing.
    const Case kCases[] = {
        {"HOME", ""},           {"qz_target_dir", "~/a=b=c"}, {"Path", "x"},
        {"PATH", std::nullopt}, {"qz_target", std::nullopt},  {"", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string* value = defineOf(record, c.name);
        // Null means not defined; a non-null pointer to "" is a defined but empty value.
        ASSERT_EQ(value != nullptr, c.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.value);
        }
    }
}

TEST(DefineOf, ReadsTheValueOfARecordReadFromItsText)
{
    const qz::ConfigRecord record = qz::ConfigRecord::fromYaml("define:\n  q: a=b==\n  empty: ''\n");
    ASSERT_NE(defineOf(record, "q"), nullptr);
    EXPECT_EQ(*defineOf(record, "q"), "a=b==");
    ASSERT_NE(defineOf(record, "empty"), nullptr);
    EXPECT_EQ(*defineOf(record, "empty"), "");
    EXPECT_EQ(defineOf(record, "HOME"), nullptr);
}

}  // namespace
}  // namespace qv
