/*
 * Tests runScriptLines against real processes: each script line is run as a program, not through a
 * shell, and its steps are written to a buffer logger. The runLines helper builds one ScriptLines
 * request, waits on the event loop for its completion callback, and returns the log, the order of
 * the callbacks and the exit status code. The cases cover the log's layout, where a failing
 * program or one that cannot start stops the run, and how expanded values are split into words
 * without ever being read as shell syntax.
 */
#include "work/scheduler/script_lines.h"

#include "engine/loggers/sink_logger.h"
#include "platform/program_runner/process_program_runner.h"
#include "testing/in_directory.h"
#include "testing/line_diff.h"
#include "testing/qt/event_loop.h"
#include "testing/tree_builder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// What one run leaves behind: the logger's text, each callback in the order it fired, and the exit
// status code.
struct Outcome {
    std::string log;
    std::vector<std::string> calls;
    int exitCode = 0;
};

// Blocks until the completion callback fires, so the locals captured by reference below stay alive
// for every callback. `ownNames` names the variables that count as defines, whose values split
// into words at blanks; other values stay one word.
Outcome runLines(std::vector<std::string> lines, bool errexit, const std::string& workdir,
                 qz::VariableMap variables = {}, std::set<std::string, std::less<>> ownNames = {})
{
    ProcessProgramRunner runner;
    qz::ConsoleBufferLogger logger;
    qz::ExitStatus exitStatus;
    Outcome outcome;
    bool finished = false;
    ScriptLines run;
    run.lines = std::move(lines);
    run.variables = std::move(variables);
    run.ownNames = std::move(ownNames);
    run.environment = qz::processEnvironment();
    run.logger = &logger;
    run.errexit = errexit;
    run.workingDirectory = QString::fromStdString(workdir);
    run.exitStatus = &exitStatus;
    // Each line is traced as "line <its text>", so a trace shows which lines started and where
    // "error" and "done" fell.
    run.callbacks.onLine = [&](const std::string& line) { outcome.calls.push_back("line " + line); };
    run.callbacks.onError = [&](const std::string&) { outcome.calls.push_back("error"); };
    run.callbacks.onDone = [&] { outcome.calls.push_back("done"); };
    // A non-null failure here means the run itself failed, not one of its programs; the tests
    // expect that never to happen.
    runScriptLines(runner, std::move(run), [&](std::exception_ptr failure) {
        EXPECT_FALSE(failure);
        finished = true;
    });
    // waitUntil spins the event loop until the flag is set; if it gives up, the expectation fails
    // and the outcome holds whatever was logged so far.
    EXPECT_TRUE(testing::waitUntil([&] { return finished; }));
    outcome.log = logger.contents();
    // The status is 1 after a failing line, not the program's own code: in the first test, fail.sh
    // exits with 2 and the run reports 1.
    outcome.exitCode = exitStatus.code();
    return outcome;
}

// Each line logs "cmd:" with its text as written, "run:" with its expanded text and "...", then
// "exitcode:" ("i" on 0, "e" otherwise), then its output. The double blank in "echo one  two"
// makes an empty word, so echo prints "one", "", "two" joined by single blanks, which is "one
// two" again. After the non-zero exit, "echo never" does not run, even without errexit.
TEST(RunScriptLines, OutputOfEachLineThenAFailingProgramStopsTheRest)
{
    qz::testing::TreeBuilder tree;
    tree.file("fail.sh", "echo partial\necho 'went wrong' >&2\nexit 2\n");
    const Outcome outcome = runLines({"echo one  two", "pwd", "sh fail.sh", "echo never"}, false, tree.root().string());
    EXPECT_LINES(outcome.log, {
                                  "i, cmd:echo one  two",
                                  "i, run:echo one  two...",
                                  "i, exitcode:0",
                                  "one  two",
                                  "i, cmd:pwd",
                                  "i, run:pwd...",
                                  "i, exitcode:0",
                                  tree.root().string(),
                                  "i, cmd:sh fail.sh",
                                  "i, run:sh fail.sh...",
                                  "e, exitcode:2",
                                  "went wrong",
                              });
    EXPECT_EQ(outcome.calls,
              (std::vector<std::string>{"line echo one  two", "done", "line pwd", "done", "line sh fail.sh", "done"}));
    // fail.sh exits with 2, but the run's status is 1.
    EXPECT_EQ(outcome.exitCode, 1);
}

// No value may run as a command: ";", "|", "${IFS}", "$(...)", backticks, quotes and "*" all reach
// echo as plain text. The apostrophe in "it's" is printed too, so the line's own text is not
// shell-quoted either. The missing "made" file proves that nothing was run.
TEST(RunScriptLines, ExpandedValuesAreNeverShellSyntax)
{
    qz::testing::TreeBuilder tree;
    const Outcome outcome = runLines({"echo ${VALUE}", "echo it's $HOME_X"}, true, tree.root().string(),
                                     {{"VALUE", "a;touch${IFS}made|$(touch made)'\"*"}, {"HOME_X", "`touch made`"}});
    EXPECT_LINES(outcome.log, {
                                  "i, cmd:echo ${VALUE}",
                                  "i, run:echo a;touch${IFS}made|$(touch made)'\"*...",
                                  "i, exitcode:0",
                                  "a;touch${IFS}made|$(touch made)'\"*",
                                  "i, cmd:echo it's $HOME_X",
                                  "i, run:echo it's `touch made`...",
                                  "i, exitcode:0",
                                  "it's `touch made`",
                              });
    EXPECT_FALSE(tree.exists("made"));
    EXPECT_EQ(outcome.exitCode, 0);
}

TEST(RunScriptLines, ValuesFromOutsideTheDefinesStayOneWord)
{
    // The working directory and the environment's values are names, whatever they hold; a define
    // is part of the line as the user wrote it, so its blanks part words.
    qz::testing::TreeBuilder tree;
    tree.dir("a b;touch X;c");
    // Changes the test process's directory to a folder whose name has a blank and ";", so
    // ${CURDIR} expands to an awkward path.
    const qz::testing::InDirectory inside(tree.path("a b;touch X;c"));
    const std::string curdir = std::filesystem::current_path().string();
    const qz::VariableMap variables{{"PLACE", "My Docs;touch X"}, {"WORDS", "one  two|touch X"}};
    // printf repeats "[%s]" once per argument, so the output shows each word the line was split
    // into.
    struct Case {
        const char* line;
        std::string output;
    };
    // Only WORDS is a define, so its double blank splits it into [one][][two|touch][X]. PLACE and
    // CURDIR stay one word each. A word that joins text to a value keeps it, as in "${CURDIR}/"
    // with the first word "one", and "$PLACE" with "!".
    const Case kCases[] = {
        {"printf [%s] ${CURDIR}", "[" + curdir + "]"},
        {"printf [%s] $PLACE", "[My Docs;touch X]"},
        {"printf [%s] ${WORDS}", "[one][][two|touch][X]"},
        {"printf [%s] ${CURDIR}/${WORDS} $PLACE!", "[" + curdir + "/one][][two|touch][X][My Docs;touch X!]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        // The working directory is the tree root, while the expected ${CURDIR} is the test
        // process's directory set above, not the run's working directory.
        const Outcome outcome = runLines({c.line}, true, tree.root().string(), variables, {"WORDS"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.log;
        // The program's output is the log's last line.
        EXPECT_EQ(qz::testing::splitLines(outcome.log).back(), c.output) << outcome.log;
    }
    // The file is checked for both in the run's working directory and in the process's directory.
    EXPECT_FALSE(tree.exists("X")) << "a value ran as a command";
    EXPECT_FALSE(tree.exists("a b;touch X;c/X"));
}

// A working directory that does not exist keeps every program from starting. Each line then logs a
// ProcessException with its command and fires "error" and then "done", with no "exitcode" line.
// With errexit the run stops after the first line with status 1; without it, every line is tried
// and the status stays 0.
TEST(RunScriptLines, ProgramThatCannotStartStopsOnlyWithErrexit)
{
    qz::testing::TreeBuilder tree;
    const std::string missing = tree.pathText("missing");
    struct Case {
        bool errexit;
        std::vector<std::string> calls;
        int exitCode;
    };
    const Case kCases[] = {
        {true, {"line echo a", "error", "done"}, 1},
        {false, {"line echo a", "error", "done", "line echo b", "error", "done"}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.errexit);
        const Outcome outcome = runLines({"echo a", "echo b"}, c.errexit, missing);
        EXPECT_EQ(outcome.calls, c.calls);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_NE(outcome.log.find("\nProcessException: "), std::string::npos) << outcome.log;
        EXPECT_NE(outcome.log.find("\n  Command: echo a\n"), std::string::npos) << outcome.log;
        EXPECT_EQ(outcome.log.find("exitcode"), std::string::npos) << outcome.log;
    }
}

// The double blank makes an empty argument, and the command shown in the error still has both
// blanks, so joining the arguments back does not lose it.
TEST(RunScriptLines, CommandOfALineThatCannotStartKeepsTheBlankOfAnEmptyFirstArgument)
{
    qz::testing::TreeBuilder tree;
    const Outcome outcome = runLines({"echo  b"}, true, tree.pathText("missing"));
    EXPECT_NE(outcome.log.find("\n  Command: echo  b\n"), std::string::npos) << outcome.log;
}

}  // namespace
}  // namespace qv
