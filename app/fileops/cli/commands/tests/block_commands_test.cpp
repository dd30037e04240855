// qz execute and qz shell through the runner: loading the blocks, running their lines, errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/commands/command_table.h"
#include "engine/platform/environment.h"
#include "engine/platform/profile.h"
#include "cli/commands/tests/command_run.h"
#include "testing/in_directory.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::CommandRun;

// The full command table is used so that execute can run the nested qz list lines. The environment
// is empty unless a test passes one.
CommandRun runQz(const std::vector<std::string>& args, VariableMap environment = {}) {
    return testing::BufferedRunner(makeCommandTable(), false, std::move(environment)).run(args);
}

class BlockCommandsTest : public ::testing::Test {
protected:
    BlockCommandsTest() { m_tree.file("d/a.txt", "a").file("d/b.md", "b"); }

    ScopedProfile m_linux{PlatformProfile::forLinux()};
    testing::TreeBuilder m_tree;
};

// The "cmd:" line logs each line as written, with ${DIR}, while the "run:" line shows it expanded.
// Default fields print bare paths, and --fields=ok prefixes "1 ". --delay=0 skips the pause
// between the two blocks.
TEST_F(BlockCommandsTest, ExecuteRunsTheBlocksInOrder) {
    const std::string d = m_tree.pathText("d");
    const std::string yaml = "os: linux\ndefine: {DIR: '" + d + "'}\ncommands: ['qz list ${DIR} --pattern=*.md']\n" +
                             "more: ['qz list " + d + " --pattern=\"*.txt\" --fields=ok']\n";
    const CommandRun run = runQz({"execute", ".", "--config_txt=" + yaml, "--blocks=commands,more", "--delay=0"});
    EXPECT_EQ(run.error, "");
    EXPECT_LINES(run.output, {"i, block:commands, cmd:qz list ${DIR} --pattern=*.md",
                              "i, block:commands, run:qz list " + d + " --pattern=*.md...", d + "/b.md",
                              "d, list, done.", "i, block:commands, completed.",
                              "i, block:more, cmd:qz list " + d + " --pattern=\"*.txt\" --fields=ok",
                              "i, block:more, run:qz list " + d + " --pattern=\"*.txt\" --fields=ok...",
                              "1 " + d + "/a.txt", "d, list, done.", "i, block:more, completed."});
    EXPECT_EQ(run.exitCode, 0);
}

// The first line lists a missing path. Under --errexit the second line never runs, while
// --no-errexit goes on to list d/a.txt. Both cases still end with exit code 127 from the failed
// line.
TEST_F(BlockCommandsTest, ExecuteStopsAtTheFirstFailedLineUnderErrexit) {
    const std::string yaml =
        "os: linux\ncommands: ['qz list " + m_tree.pathText("gone") + "', 'qz list " + m_tree.pathText("d") + "']\n";
    struct Case {
        const char* errexit;
        bool secondRuns;
    };
    const Case kCases[] = {{"--errexit", false}, {"--no-errexit", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit);
        const CommandRun run = runQz({"execute", ".", "--config_txt=" + yaml, c.errexit});
        EXPECT_NE(run.output.find("err: chk, path: notFound, " + m_tree.pathText("gone") + "\n"), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find(m_tree.pathText("d/a.txt")) != std::string::npos, c.secondRuns) << run.output;
        EXPECT_EQ(run.exitCode, 127);
    }
}

// Each case fails while the blocks are loaded or the options are read. These are a nested execute,
// an os that differs from the Linux profile, an undefined variable, a missing block list and a
// negative delay. The empty output shows that no line ran.
TEST_F(BlockCommandsTest, LoadFailuresRunNothing) {
    struct Case {
        std::string yaml;
        std::vector<std::string> extra;
        const char* command;
        const char* error;
    };
    const Case kCases[] = {
        {"os: linux\ncommands: ['qz execute . --config=x.yaml']",
         {},
         "execute",
         "err: subcmd qz execute . --config=x.yaml"},
        {"os: windows\ncommands: ['qz list .']", {}, "execute", "err: invalid os"},
        {"os: linux\ncommands: ['qz list $NOPE']", {}, "execute", "err: undef $NOPE, qz list $NOPE"},
        {"os: linux\nscripts: [echo a]", {"--blocks=mine"}, "shell", "err: required mine list"},
        {"os: linux\nscripts: [echo a]", {"--delay=-2"}, "shell", "sleep: duration cannot be negative"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.yaml);
        std::vector<std::string> args = {c.command, m_tree.pathText("d"), "--config_txt=" + c.yaml};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CommandRun run = runQz(args);
        EXPECT_EQ(run.error, c.error);
        EXPECT_EQ(run.output, "");
    }
}

// The export line adds GREETING to the variables for later lines, so the next run line reads "echo
// hi". pwd prints d, showing the source is the working directory. The test process's environment
// is handed to the runner.
TEST_F(BlockCommandsTest, ShellRunsScriptsInTheSourceWithTheirExportedVariables) {
    const std::string yaml = "os: linux\nscripts: ['export GREETING=hi', 'echo $GREETING', 'pwd']\n";
    const CommandRun run =
        runQz({"shell", m_tree.pathText("d"), "--config_txt=" + yaml, "--no-via_shell"}, processEnvironment());
    EXPECT_EQ(run.error, "");
    EXPECT_LINES(run.output, {"i, block:scripts, cmd:export GREETING=hi",
                              "i, block:scripts, run:export GREETING=hi ...", "i, block:scripts, cmd:echo $GREETING",
                              "i, block:scripts, run:echo hi ...", "i, exitcode:0", "hi", "i, block:scripts, cmd:pwd",
                              "i, block:scripts, run:pwd  ...", "i, exitcode:0", m_tree.pathText("d")});
}

// A directory name is never shell code; the user's own variables are.
TEST_F(BlockCommandsTest, ShellQuotesTheWorkingDirectoryButNotTheScriptsVariables) {
    // The directory name contains ";touch X;". If it were spliced into the shell line unquoted,
    // touch would run and create X.
    m_tree.file("a;touch X;b/f.txt");
    const std::string yaml = "os: linux\ndefine: {more: '; echo defined'}\nscripts: ['ls ${CURDIR} $more']\n";
    CommandRun run;
    {
        // InDirectory changes the working directory only for this block, so "." resolves to the
        // oddly named directory during the run.
        const testing::InDirectory inside(m_tree.path("a;touch X;b"));
        run = runQz({"shell", ".", "--config_txt=" + yaml, "--delay=0"}, processEnvironment());
    }
    EXPECT_EQ(run.error, "");
    // ls lists f.txt and then "defined" is printed. This shows that $more, a define, was expanded
    // as shell code while ${CURDIR} was not.
    EXPECT_NE(run.output.find("i, exitcode:0\nf.txt\ndefined\n"), std::string::npos) << run.output;
    EXPECT_FALSE(m_tree.exists("a;touch X;b/X"));
}

}  // namespace
}  // namespace qz
