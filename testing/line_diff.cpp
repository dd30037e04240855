// Line diff for exact-output assertions: a longest-common-subsequence diff, fine for test outputs.
#include "testing/line_diff.h"

#include <algorithm>
#include <sstream>

namespace qz::testing {

// Each "\n" ends a line, and text after the last one becomes a final line. Examples: "a\n\nb"
// gives {"a","","b"}, "a\n" gives {"a"}, and "" gives {}.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string lineDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    if (expected == actual)
        return {};
    const std::size_t n = expected.size();
    const std::size_t m = actual.size();
    // lcs[i][j]: length of the common subsequence of expected[i..] and actual[j..].
    std::vector<std::vector<std::size_t>> lcs(n + 1, std::vector<std::size_t>(m + 1, 0));
    // The table is filled from the ends backwards, so the three cells each entry needs are already
    // set. Row n and column m stay 0. The i-- > 0 form stops at 0 without wrapping the unsigned
    // index.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            lcs[i][j] = expected[i] == actual[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        }
    }
    std::ostringstream out;
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks both lists once. A shared line is kept. Otherwise the actual line is emitted as "+"
    // when skipping it keeps at least as long a common subsequence, else the expected line as "-".
    // Ties favour "+": for expected {a} and actual {b}, the output is "+ b" then "- a".
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            out << "  " << expected[i] << '\n';
            ++i;
            ++j;
        } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
            out << "+ " << actual[j++] << '\n';
        } else {
            out << "- " << expected[i++] << '\n';
        }
    }
    return out.str();
}

::testing::AssertionResult linesEqual(const char* expectedExpr, const char* actualExpr,
                                      const std::vector<std::string>& expected, std::string_view actual)
{
    // Only actual is split, so a trailing newline in the output does not add an empty line.
    const std::string diff = lineDiff(expected, splitLines(actual));
    if (diff.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " differs from " << expectedExpr
                                         << " (- expected, + actual):\n"
                                         << diff;
}

}  // namespace qz::testing
