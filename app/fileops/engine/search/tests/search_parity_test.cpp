// The node parity table through the search of files: line by line over one file that holds every
// subject, and whole-text over a file per subject. A search reports the lines (and files) on which
// node's RegExp finds a match, with and without the literals the expression requires.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/loggers/sink_logger.h"
#include "engine/regex/reg_exp.h"
#include "engine/regex/testing/node_parity_cases.h"
#include "engine/regex/testing/node_runner.h"
#include "engine/search/file_search.h"
#include "engine/search/testing/search_test_support.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::kParityCases;
using testing::ParityCase;

// Runs one FileSearcher over `path` into a BufferedOutput, replays it into a ConsoleBufferLogger,
// and returns the line numbers of the match lines. In whole-text mode, only whether the result is
// empty matters.
std::vector<int> searchedLineNumbers(const std::string& path, const RegExp& regExp, bool lineByLine,
                                     bool withLiterals) {
    SearchPlan plan;
    plan.regExp = &regExp;
    plan.lineByLine = lineByLine;
    // The required literals are added only on request. caselessLiterals follows ignoreCase, so the
    // runs with and without literals must agree even for caseless patterns.
    if (withLiterals) plan.literals = regExp.requiredLiterals();
    plan.caselessLiterals = regExp.flags().ignoreCase;
    FileSearcher searcher(plan);
    BufferedOutput out;
    // A pattern outside node's refusals must always finish its file with `done`, never fail.
    EXPECT_EQ(searcher.search(path, path, out), FileSearchOutcome::done);
    ConsoleBufferLogger logger;
    out.replay(logger);
    return testing::matchLines(logger.contents()).numbers;
}

TEST(SearchParityTest, FindsTheLinesAndTextsNodeFinds) {
    if (!testing::nodeInstalled()) GTEST_SKIP() << "node is not installed";
    testing::TreeBuilder tree;
    const testing::ParityFiles files = testing::writeParityFiles(tree);
    const testing::NodeMatches& byLine = files.byLine;
    const testing::NodeMatches& byText = files.byText;

    for (std::size_t i = 0; i < std::size(kParityCases); ++i) {
        const ParityCase& c = kParityCases[i];
        SCOPED_TRACE(std::string("/") + c.pattern + "/" + c.flags);
        const RegExpFlags flags = testing::flagsFromLetters(c.flags);
        // A pattern node refuses for lines must also make the RegExp constructor throw
        // RegExpError, and then no search runs.
        if (byLine.refused(i)) {
            EXPECT_THROW(RegExp(c.pattern, flags, RegExpSubject::lines), RegExpError);
            continue;
        }
        const RegExp forLines(c.pattern, flags, RegExpSubject::lines);
        const std::vector<int> expected = byLine.expected(i, c);
        // Both runs are compared with the same expected list, so the literals must not change
        // which lines match.
        for (const bool withLiterals : {true, false}) {
            const std::vector<int> found = searchedLineNumbers(files.linesFile, forLines, true, withLiterals);
            EXPECT_TRUE(testing::sameNumbersAsNode(byLine.comparable(c, found), expected))
                << (withLiterals ? "with literals" : "without literals");
        }

        const RegExp forText(c.pattern, flags, RegExpSubject::text);
        std::vector<int> texts;
        // Subject files are numbered from 1. `texts` holds s+1 for each file with a match, and is
        // compared with node's texts after nonEmptyTexts filters them against the subjects.
        for (std::size_t s = 0; s < files.subjectFiles.size(); ++s) {
            if (!searchedLineNumbers(files.subjectFiles[s], forText, false, false).empty()) {
                texts.push_back(static_cast<int>(s + 1));
            }
        }
        EXPECT_TRUE(testing::sameNumbersAsNode(byText.comparable(c, texts),
                                               testing::nonEmptyTexts(byText.expected(i, c), files.subjects)))
            << "whole text";
    }
}

}  // namespace
}  // namespace qz
