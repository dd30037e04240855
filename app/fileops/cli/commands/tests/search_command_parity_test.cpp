// The node parity table through qz search: line by line over a file that holds every subject and
// whole-text over a file per subject, each run reports the lines and files node's RegExp matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/commands/search_command.h"
#include "cli/commands/tests/command_run.h"
#include "engine/regex/testing/node_parity_cases.h"
#include "engine/regex/testing/node_runner.h"
#include "engine/search/testing/search_test_support.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::kParityCases;
using testing::ParityCase;

// Each flag letter of the case adds the matching qz option: i gives --rei, m --rem, s --res and u
// --reu; any other letter adds nothing. lineByLine false adds --no-linebyline, which searches each
// file's whole text.
testing::CommandRun runSearch(const std::string& source, const ParityCase& c, bool lineByLine) {
    std::vector<std::string> args = {"search", source, std::string("--regexp=") + c.pattern, "--fields=ok"};
    if (!lineByLine) args.push_back("--no-linebyline");
    const std::string flags = c.flags;
    if (flags.find('i') != std::string::npos) args.push_back("--rei");
    if (flags.find('m') != std::string::npos) args.push_back("--rem");
    if (flags.find('s') != std::string::npos) args.push_back("--res");
    if (flags.find('u') != std::string::npos) args.push_back("--reu");
    return testing::BufferedRunner(testing::commandsOf<SearchCommand>()).run(args);
}

TEST(SearchCommandParity, ReportsTheLinesAndFilesNodeMatches) {
    // The expected matches come from running node, so the test is skipped where node is missing.
    if (!testing::nodeInstalled()) GTEST_SKIP() << "node is not installed";
    testing::TreeBuilder tree;
    // writeParityFiles writes the "lines" file and the "texts" directory into the tree and holds
    // node's matches for both layouts.
    const testing::ParityFiles files = testing::writeParityFiles(tree);
    const testing::NodeMatches& byLine = files.byLine;
    const testing::NodeMatches& byText = files.byText;

    for (std::size_t i = 0; i < std::size(kParityCases); ++i) {
        const ParityCase& c = kParityCases[i];
        if (std::string(c.pattern).empty()) continue;  // qz search refuses an empty expression
        SCOPED_TRACE(std::string("/") + c.pattern + "/" + c.flags);
        const testing::CommandRun lineRun = runSearch(tree.pathText("lines"), c, true);
        // When node refuses a pattern, qz must also refuse it with an error starting "err: invalid
        // regexp /", and the whole-text run for that case is skipped.
        if (byLine.refused(i)) {
            EXPECT_EQ(lineRun.error.rfind("err: invalid regexp /", 0), 0u) << lineRun.error;
            continue;
        }
        EXPECT_EQ(lineRun.error, "");
        // The numbers of the lines qz reports are passed through comparable before they are
        // compared with node's numbers for the case.
        EXPECT_TRUE(testing::sameNumbersAsNode(byLine.comparable(c, testing::matchLines(lineRun.output).numbers),
                                               byLine.expected(i, c)));

        const testing::CommandRun textRun = runSearch(tree.pathText("texts"), c, false);
        EXPECT_EQ(textRun.error, "");
        std::vector<int> texts;
        // Each reported file becomes its 1-based position in subjectFiles; for example, the third
        // subject's file gives 3.
        for (const std::string& file : testing::matchLines(textRun.output).files) {
            const auto at = std::find(files.subjectFiles.begin(), files.subjectFiles.end(), file);
            texts.push_back(static_cast<int>(at - files.subjectFiles.begin()) + 1);
        }
        // Sorting makes the comparison independent of the order in which the walk reported the
        // files.
        std::sort(texts.begin(), texts.end());
        EXPECT_TRUE(testing::sameNumbersAsNode(byText.comparable(c, texts),
                                               testing::nonEmptyTexts(byText.expected(i, c), files.subjects)))
            << "whole text";
    }
}

}  // namespace
}  // namespace qz
