/*
 * Checks findVariableReference and hasVariableReference on a table of texts. For each text it
 * checks whether a reference is found, its written form, its name, and that its position points at
 * that form. A second test walks three references by resuming each search just past the previous
 * match.
 */
#include "engine/vars/variable_pattern.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(VariablePatternTest, FindsTheFirstReference) {
    struct Case {
        const char* text;
        const char* written;  // nullptr: no reference
        const char* name;
    };
    // "100% of %X%" shows a sign that starts no reference being passed over. "$$A" matches $A at
    // position 1, and "${A-B}" matches nothing, since the braces do not close right after the name
    // and a bare $ needs a name character next. Bytes outside ASCII never form a name.
    constexpr Case kCases[] = {
        {"${HOME}\\x", "${HOME}", "HOME"},
        {"$HOME_DIR/x", "$HOME_DIR", "HOME_DIR"},
        {"%HOME%\\x", "%HOME%", "HOME"},
        {"%PATH", nullptr, nullptr},
        {"100% of %X%", "%X%", "X"},
        {"%a%b%", "%a%", "a"},
        {"${A-B}", nullptr, nullptr},
        {"${A", nullptr, nullptr},
        {"$$A", "$A", "A"},
        {"${}", nullptr, nullptr},
        {"a$", nullptr, nullptr},
        {"%%", nullptr, nullptr},
        {"${x}y", "${x}", "x"},
        {"$x}y", "$x", "x"},
        {"x$9_a.b", "$9_a", "9_a"},
        {"\xc3\xa9$\xc3\xa9", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const auto found = findVariableReference(c.text);
        ASSERT_EQ(found.has_value(), c.written != nullptr);
        EXPECT_EQ(hasVariableReference(c.text), found.has_value());
        if (!found) continue;
        EXPECT_EQ(found->written, c.written);
        EXPECT_EQ(found->name, c.name);
        EXPECT_EQ(std::string_view(c.text).substr(found->position, found->written.size()), c.written);
    }
}

TEST(VariablePatternTest, SearchesFromAPosition) {
    const std::string_view text = "${A}/$B/%C%";
    const auto first = findVariableReference(text);
    ASSERT_TRUE(first);
    const auto second = findVariableReference(text, first->position + first->written.size());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->written, "$B");
    const auto third = findVariableReference(text, second->position + second->written.size());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->name, "C");
    // Searching from one past the third reference's start finds nothing, because the closing %
    // alone starts no reference.
    EXPECT_FALSE(findVariableReference(text, third->position + 1));
}

}  // namespace
}  // namespace qz
