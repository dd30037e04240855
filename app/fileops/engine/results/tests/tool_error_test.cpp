/*
 * Tests ToolError's joined text, firstParagraph's cut at the first blank line, ArgumentError's
 * what text and parts, and that ExitStatus::process returns the same object on each call while a
 * local ExitStatus sets and resets on its own.
 */
#include "engine/results/tool_error.h"

#include <gtest/gtest.h>

#include "engine/results/exit_status.h"

namespace qz {
namespace {

TEST(ToolErrorTest, TextIsMessageBlankLineDetail) {
    const ToolError withDetail("err: no such option", "usage: qz list ...");
    EXPECT_EQ(withDetail.text(), "err: no such option\n\nusage: qz list ...");
    EXPECT_STREQ(withDetail.what(), "err: no such option\n\nusage: qz list ...");
    EXPECT_EQ(withDetail.message(), "err: no such option");
    // With no detail the text still ends in the blank line, giving "err: x" plus two line breaks.
    EXPECT_EQ(ToolError("err: x").text(), "err: x\n\n");
}

TEST(ToolErrorTest, FirstParagraph) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Only two line breaks end a paragraph; one stays inside it, and text opening with a blank
    // line gives "".
    constexpr Case kCases[] = {
        {"err: x\n\ndetail\n\nmore", "err: x"},
        {"one line", "one line"},
        {"two\nlines", "two\nlines"},
        {"\n\nafter", ""},
        {"", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(firstParagraph(c.text), c.expected);
    }
    EXPECT_EQ(firstParagraph(ToolError("err: bad", "help").text()), "err: bad");
}

TEST(ArgumentErrorTest, WhatNamesActionMessageAndValue) {
    const ArgumentError error("list", "validator", "source not found: /x;pattern empty");
    EXPECT_STREQ(error.what(), "Invalid argument (list): validator: source not found: /x;pattern empty");
    EXPECT_EQ(error.name(), "list");
    EXPECT_EQ(error.value(), "source not found: /x;pattern empty");
}

TEST(ExitStatusTest, ProcessStatusIsOneObject) {
    EXPECT_EQ(&ExitStatus::process(), &ExitStatus::process());
    ExitStatus own;
    own.set(127);
    EXPECT_EQ(own.code(), 127);
    own.reset();
    EXPECT_EQ(own.code(), 0);
}

}  // namespace
}  // namespace qz
