// qz search through the runner: its options and what it hands to the search action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/commands/search_command.h"
#include "cli/commands/tests/command_run.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using qz::testing::TreeBuilder;

using testing::CommandRun;

CommandRun runQz(const std::vector<std::string>& args, bool verbose = false) {
    return testing::BufferedRunner(testing::commandsOf<SearchCommand>(), verbose).run(args);
}

TEST(SearchCommand, HandsItsOptionsToTheSearch) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> lines;  // after the result line of t/a.txt; "@" stands for its path
    };
    const Case kCases[] = {
        {"plain expression", {"--regexp=a.b"}, {"i, L:1, I:a.b, F:@", "i, L:2, I:axb, F:@"}},
        {"escaped expression matches itself", {"--regexp=a.b", "--esc"}, {"i, L:1, I:a.b, F:@"}},
        {"case-insensitive", {"--regexp=^AX", "--rei"}, {"i, L:2, I:axb, F:@"}},
        {"whole text", {"--regexp=b\\na", "--no-linebyline"}, {"i, L:1, I:......, F:@"}},
        {"dot-all and multi-line", {"--regexp=b.^a", "--no-linebyline", "--res", "--rem"}, {"i, L:1, I:......, F:@"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        tree.file("t/a.txt", "a.b\naxb\n");
        const std::string path = tree.pathText("t/a.txt");
        std::vector<std::string> args = {"search", tree.pathText("t")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CommandRun run = runQz(args);
        EXPECT_EQ(run.error, "");
        // The file's own result line, marked as a text file, comes before its match lines.
        std::vector<std::string> expected = {path + "  isTextFile:true"};
        // The line is a copy, so replacing "@" with the path leaves the case table unchanged.
        for (std::string line : c.lines) expected.push_back(line.replace(line.find('@'), 1, path));
        expected.push_back("d, search, done.");
        EXPECT_LINES(run.output, expected);
    }
}

TEST(SearchCommand, VerboseRunShowsItsOptionsAndExtraPairsMakeText) {
    TreeBuilder tree;
    tree.file("t/a.tml", "version: 1.0.0\n");
    const std::string path = tree.pathText("t/a.tml");
    // --extmime maps the tml extension to text/toml so the file is searched as text, and --replace
    // writes the replacement into the file.
    const CommandRun run = runQz({"search", tree.pathText("t"), "--regexp=1.0.0", "--esc", "--extmime=tml=text/toml",
                                  "--replace=2.0.0", "--fields=ok"},
                                 true);
    EXPECT_EQ(run.error, "");
    const std::string output = run.output;
    // The verbose dump lists every option, then the escaped expression, where --esc has turned
    // each dot into \. .
    EXPECT_NE(output.find("i, regexp:1.0.0, replace:2.0.0, linebyline:true, rei:false,reu:false,rem:false,res:false. "
                          "extmime:[tml=text/toml]\ni, escape:true, 1\\.0\\.0\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("1 " + path + "  isTextFile:true\ni, L:1, O:version: 2.0.0, F:" + path + "\n"),
              std::string::npos)
        << output;
    // The match is replaced in the file itself, not only in the output line.
    EXPECT_EQ(tree.read("t/a.tml"), "version: 2.0.0\n");
}

TEST(SearchCommand, MissingOrInvalidExpressionFailsTheRun) {
    TreeBuilder tree;
    tree.file("t/a.txt", "x\n");
    // With no --regexp, the run fails with "err: regexp empty", and the output starts with that
    // error line.
    const CommandRun empty = runQz({"search", tree.pathText("t")});
    EXPECT_EQ(empty.error, "err: regexp empty");
    EXPECT_EQ(empty.output.rfind("e, search.run, err: regexp empty\n", 0), 0u) << empty.output;

    // The quantifier {2,1} does not compile, so the run fails before any file is searched and
    // writes no output.
    const CommandRun invalid = runQz({"search", tree.pathText("t"), "--regexp=a{2,1}"});
    EXPECT_EQ(invalid.error, "err: invalid regexp /a{2,1}/: numbers out of order in {} quantifier");
    EXPECT_EQ(invalid.output, "") << "nothing is searched";
}

}  // namespace
}  // namespace qz
