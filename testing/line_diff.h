// Exact-output assertions: compares texts line by line and shows a readable diff on mismatch.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace qz::testing {

// Splits a text at "\n" (a final line break does not add an empty last line).
std::vector<std::string> splitLines(std::string_view text);

// A unified-style diff of two line lists ("-" expected, "+" actual, " " both); "" when equal.
std::string lineDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

// GoogleTest predicate: passes when `actual` holds exactly the `expected` lines.
::testing::AssertionResult linesEqual(const char* expectedExpr, const char* actualExpr,
                                      const std::vector<std::string>& expected, std::string_view actual);

}  // namespace qz::testing

// EXPECT_LINES(text, {"line 1", "line 2"}): the text holds exactly these lines. The expected lines
// come last so that the commas of the braced list need no extra parentheses.
#define EXPECT_LINES(actual, ...) \
    EXPECT_PRED_FORMAT2(::qz::testing::linesEqual, std::vector<std::string>(__VA_ARGS__), actual)
