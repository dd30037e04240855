// qz clean, qz wipe and qz rmdir through the runner: their options, what they hand to their
// actions, and their usage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/args/usage_error.h"
#include "cli/commands/clean_command.h"
#include "cli/commands/rmdir_command.h"
#include "cli/commands/wipe_command.h"
#include "cli/commands/tests/command_run.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using qz::testing::TreeBuilder;

using testing::CommandRun;

// A new list is built for every runner because each runner takes ownership of its commands through
// unique_ptr.
std::vector<std::unique_ptr<Command>> removalCommands() {
    return testing::commandsOf<CleanCommand, WipeCommand, RmdirCommand>();
}

// The verbose flag reaches the runner, so the option dump and the detail lines appear in the
// output.
CommandRun runQz(const std::vector<std::string>& args, bool verbose = false) {
    return testing::BufferedRunner(removalCommands(), verbose).run(args);
}

TEST(CleanCommand, DeletesTheFilesThePatternSelects) {
    TreeBuilder tree;
    tree.file("t/a.log", "a").file("t/b.txt", "b");
    // The pattern **.log selects only a.log, and --fields=ok,action turns the result line into "1
    // clean <path>".
    const CommandRun run = runQz({"clean", tree.pathText("t"), "--pattern=**.log", "--fields=ok,action"});
    EXPECT_EQ(run.error, "");
    EXPECT_LINES(run.output, {"1   clean " + tree.pathText("t/a.log"), "d, clean, done."});
    EXPECT_FALSE(tree.exists("t/a.log"));
    EXPECT_TRUE(tree.exists("t/b.txt"));
}

TEST(CleanCommand, MissingSourceFailsTheInputCheck) {
    TreeBuilder tree;
    const std::string missing = tree.pathText("nope");
    const CommandRun run = runQz({"clean", missing});
    // Like fdups, a missing source fails the input check with exit code 127 before anything is
    // deleted.
    EXPECT_EQ(run.error, "err: chk, path: notFound, " + missing);
    EXPECT_EQ(run.exitCode, 127);
}

TEST(WipeCommand, PassesTheLevelsInTheirOrderAndDefaultsToMedium) {
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> levels;
    };
    // With no option, the level is medium; a comma list keeps its written order; a repeated option
    // adds its values in the order given, so high then low stays high, low.
    const Case kCases[] = {
        {{}, {"medium"}},
        {{"--levels=low,high"}, {"low", "high"}},
        {{"--levels=high", "--levels=low"}, {"high", "low"}},
    };
    for (const Case& c : kCases) {
        // The three cases start with different levels, so the first level is enough to tell them
        // apart in the trace.
        SCOPED_TRACE(c.levels.front());
        TreeBuilder tree;
        tree.file("t/f.txt", "secret");
        const std::string path = tree.pathText("t/f.txt");
        std::vector<std::string> args = {"wipe", tree.pathText("t"), "--fields=ok"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CommandRun run = runQz(args);
        EXPECT_EQ(run.error, "");
        std::vector<std::string> expected;
        // One "d, wipe, level:<name>, <path>" detail line is expected per level, in order, before
        // the file's result line and the done line.
        for (const std::string& level : c.levels) expected.push_back("d, wipe, level:" + level + ", " + path);
        expected.push_back("1 " + path);
        expected.push_back("d, wipe, done.");
        EXPECT_LINES(run.output, expected);
        EXPECT_FALSE(tree.exists("t/f.txt"));
    }
}

// The parser throws a UsageError for a level outside low, medium and high before the run starts,
// so the file keeps its content.
TEST(WipeCommand, TheParserRefusesALevelItDoesNotKnow) {
    TreeBuilder tree;
    tree.file("t/f.txt", "secret");
    testing::BufferedRunner qz(removalCommands());
    EXPECT_THROW(qz.run({"wipe", tree.pathText("t"), "--levels=extreme"}), UsageError);
    EXPECT_EQ(tree.read("t/f.txt"), "secret");
}

TEST(RmdirCommand, ForceAndKeeptopReachTheAction) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool subKept;
        bool sourceKept;
    };
    // Without --force, only empty directories go; --force also removes t/full with its file and t
    // itself; adding --keeptop keeps t.
    const Case kCases[] = {
        {"empty ones only", {}, true, true},
        {"force", {"--force"}, false, false},
        {"force, keep the top", {"--force", "--keeptop"}, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TreeBuilder tree;
        tree.dir("t/empty").file("t/full/f.txt", "f");
        std::vector<std::string> args = {"rmdir", tree.pathText("t"), "--fields=ok"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CommandRun run = runQz(args);
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // t/empty goes in every case, because an empty directory is removed even without --force.
        EXPECT_FALSE(tree.exists("t/empty"));
        EXPECT_EQ(tree.exists("t/full/f.txt"), c.subKept);
        EXPECT_EQ(tree.exists("t"), c.sourceKept);
    }
}

TEST(RmdirCommand, VerboseShowsKeeptopUnderTheRemovesourceLabel) {
    TreeBuilder tree;
    tree.dir("t/empty");
    const CommandRun run = runQz({"rmdir", tree.pathText("t"), "--keeptop", "--fields=ok"}, true);
    EXPECT_EQ(run.error, "");
    const std::vector<std::string> lines = testing::splitLines(run.output);
    // The verbose dump writes --keeptop as removesource:true, next to force:false.
    const auto found = std::find(lines.begin(), lines.end(), "i, force:false, removesource:true");
    ASSERT_NE(found, lines.end()) << run.output;
    // The line comes after the option dump and right before the action's lines.
    ASSERT_EQ(lines.end() - found, 2) << run.output;
    // The action's last line is the removal of the empty subdirectory; t itself stays because of
    // --keeptop.
    EXPECT_EQ(lines.back(), "1 " + tree.pathText("t/empty"));
}

TEST(RemovalCommands, UsageLinesAndOptionHelp) {
    testing::BufferedRunner qz(removalCommands());
    struct Case {
        const char* command;
        std::vector<std::string> pieces;
    };
    // Each piece must appear verbatim in the usage text: the usage line, the option help, the help
    // of each allowed level, and the start of the description with its trailing space and newline.
    const Case kCases[] = {
        {"clean", {"qz clean <source> [arguments]", "clean source file|diretory \n"}},
        {"wipe",
         {"qz wipe <source> [arguments]", "security levels for file overwrite", "file overwritten with zeros (0)",
          "file overwritten with random bits (0|1)", "file overwritten with random bytes (0-255)",
          "secure wipe source file|diretory \n"}},
        {"rmdir",
         {"qz rmdir <source> [arguments]", "force remove if not empty.", "keep top (source) directory.",
          "remove empty source directory \n"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        const std::string usage = qz.runner().commandUsage(c.command);
        for (const std::string& piece : c.pieces)
            EXPECT_NE(usage.find(piece), std::string::npos) << piece << "\n" << usage;
    }
    // rmdir's force flag is not negatable, so the usage text has no --no-force.
    EXPECT_EQ(qz.runner().commandUsage("rmdir").find("--no-force"), std::string::npos);
}

}  // namespace
}  // namespace qz
