// In-process runs of qz lines: callbacks, errexit, exit codes, and the word splitter.
#include "cli/qz/run_command_lines.h"

#include <gtest/gtest.h>

#include "engine/loggers/sink_logger.h"
#include "testing/in_directory.h"
#include "testing/line_diff.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

// Collects every callback into one vector in call order, so a test can compare the exact sequence
// of line, error and done events across all the lines of a run.
struct Recorded {
    std::vector<std::string> events;
    // The three lambdas capture this, so the Recorded must outlive the runCommandLines call that
    // receives them. They fill CommandLineCallbacks in brace order: a line callback, an error
    // callback, then a done callback.
    CommandLineCallbacks callbacks() {
        return {[this](const std::string& line) { events.push_back("line: " + line); },
                [this](const std::string& error) { events.push_back("error: " + error); },
                [this] { events.push_back("done"); }};
    }
};

// With errexit on, the first line fails for want of a source and the second line never starts: its
// cmd line is absent from the log and there is no second "line:" event. The error callback gets
// the message followed by two newlines, done still fires after the failure, and the exit code is
// 1.
TEST(RunCommandLines, ErrexitStopsAfterTheFirstFailedLine) {
    testing::TreeBuilder tree;
    tree.file("a.txt", "a");
    ConsoleBufferLogger logger;
    ExitStatus status;
    Recorded recorded;
    // The fourth argument, true here, turns errexit on, and the sixth is the ExitStatus the run
    // writes its code into.
    runCommandLines({"qz list", "qz list " + tree.root().string()}, {}, logger, true, recorded.callbacks(), status,
                    nullptr, processEnvironment());
    EXPECT_LINES(logger.contents(), {"i, cmd: qz list", "i, run: qz list...", "e, list.run, err: required source",
                                     "err: required source"});
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"line: qz list", "error: err: required source\n\n", "done"}));
    EXPECT_EQ(status.code(), 1);
}

// The directory name holds a blank and text that looks like an option. ${CURDIR} still reaches
// list as a single source word, so that --pattern is never parsed. The define $OPTS is split at
// its blank into two options, and its **.txt leaves only a.txt in the output.
TEST(RunCommandLines, TheWorkingDirectoryStaysOneWordWhileDefinesExpandAsWritten) {
    testing::TreeBuilder tree;
    const std::string dir = "my dir --pattern=nothing";
    tree.file(dir + "/a.txt", "a").file(dir + "/b.md", "b");
    // The logged run line shows ${CURDIR} resolved to this directory while inside is alive.
    const testing::InDirectory inside(tree.path(dir));
    const std::set<std::string, std::less<>> own{"OPTS"};
    ConsoleBufferLogger logger;
    ExitStatus status;
    runCommandLines({"qz list ${CURDIR} $OPTS"}, {{"OPTS", "--fields=ok --pattern=**.txt"}}, logger, true, {}, status,
                    &own, processEnvironment());
    EXPECT_LINES(logger.contents(), {"i, cmd: qz list ${CURDIR} $OPTS",
                                     "i, run: qz list " + tree.pathText(dir) + " --fields=ok --pattern=**.txt...",
                                     "1 " + tree.pathText(dir + "/a.txt"), "d, list, done."});
    EXPECT_EQ(status.code(), 0);
}

// The second line runs, but its walk yields nothing: the exit code is already 1, which the walk
// says in the run's console.
TEST(RunCommandLines, WithoutErrexitEveryLineRuns) {
    testing::TreeBuilder tree;
    tree.file("a.txt", "a");
    ConsoleBufferLogger logger;
    ExitStatus status;
    Recorded recorded;
    // The first word is not checked: "anything list" still runs list, as the final "d, list,
    // done." shows. ${ROOT} comes from the defines passed beside the lines.
    const std::string second = "anything list ${ROOT} --fields=ok";
    runCommandLines({"qz list", second}, {{"ROOT", tree.root().string()}}, logger, false, recorded.callbacks(), status,
                    nullptr, processEnvironment());
    EXPECT_LINES(logger.contents(),
                 {"i, cmd: qz list", "i, run: qz list...", "e, list.run, err: required source", "err: required source",
                  "i, cmd: " + second, "i, run: anything list " + tree.root().string() + " --fields=ok...",
                  "----exitCode:1---", "d, list, done."});
    // Done fires once per line, whether the line failed or not, while error fires only for the
    // failing line.
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"line: qz list", "error: err: required source\n\n", "done",
                                                         "line: " + second, "done"}));
    EXPECT_EQ(status.code(), 1);
}

// Each line gets its own runner, so the first line's -v and --pattern do not carry over. The
// second line therefore lists both files with the ok field.
TEST(RunCommandLines, RunsEachLineThroughAFreshRunner) {
    testing::TreeBuilder tree;
    tree.file("a.txt", "a").file("b.md", "b");
    ConsoleBufferLogger logger;
    ExitStatus status;
    const std::string root = tree.root().string();
    runCommandLines({"qz list " + root + " --pattern=**.md -v", "qz list " + root + " --fields=ok"}, {}, logger, true,
                    {}, status, nullptr, processEnvironment());
    EXPECT_LINES(logger.contents(),
                 {"i, cmd: qz list " + root + " --pattern=**.md -v",
                  "i, run: qz list " + root + " --pattern=**.md -v...", root + "/b.md", "d, list, done.",
                  "i, cmd: qz list " + root + " --fields=ok", "i, run: qz list " + root + " --fields=ok...",
                  "1 " + root + "/a.txt", "1 " + root + "/b.md", "d, list, done."});
    EXPECT_EQ(status.code(), 0);
}

// The status already holds 127 before the run. The failing line would set 1, yet 127 is what
// remains afterwards.
TEST(RunCommandLines, KeepsTheFirstRecordedExitCode) {
    ConsoleBufferLogger logger;
    ExitStatus status;
    status.set(127);
    runCommandLines({"qz list"}, {}, logger, true, {}, status, nullptr, processEnvironment());
    EXPECT_EQ(status.code(), 127);
}

// A lone "qz" prints the top usage and leaves code 0. A line of blanks still logs its cmd and run
// lines, then fails with "empty command line", and the same status reads 1.
TEST(RunCommandLines, OneWordShowsTheUsageAndAnEmptyLineFails) {
    ConsoleBufferLogger logger;
    ExitStatus status;
    runCommandLines({"qz"}, {}, logger, true, {}, status, nullptr, processEnvironment());
    EXPECT_EQ(status.code(), 0);
    EXPECT_NE(logger.contents().find("Run \"qz help <command>\" for more information about a command."),
              std::string::npos);
    logger.clear();
    runCommandLines({"   "}, {}, logger, true, {}, status, nullptr, processEnvironment());
    EXPECT_EQ(status.code(), 1);
    EXPECT_LINES(logger.contents(), {"i, cmd:    ", "i, run:    ...", "err: empty command line"});
}

// An unknown command is a usage error. The log shows only its first paragraph, while the error
// callback receives the whole text: that paragraph, a blank line, then the usage.
TEST(RunCommandLines, ReportsUsageErrorsByTheirFirstParagraph) {
    ConsoleBufferLogger logger;
    ExitStatus status;
    Recorded recorded;
    runCommandLines({"qz nosuch ."}, {}, logger, true, recorded.callbacks(), status, nullptr, processEnvironment());
    EXPECT_LINES(logger.contents(),
                 {"i, cmd: qz nosuch .", "i, run: qz nosuch ....", "Could not find a command named \"nosuch\"."});
    ASSERT_EQ(recorded.events.size(), 3u);
    // rfind with a start position of 0 can only match at the beginning, so this is a starts-with
    // test.
    EXPECT_EQ(recorded.events[1].rfind("error: Could not find a command named \"nosuch\".\n\nZorvatek", 0), 0u);
    EXPECT_EQ(status.code(), 1);
}

TEST(SplitCommandLine, SplitsAtBlanksOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case kCases[] = {
        {"qz list \"my dir\" --pattern='**.md'", {"qz", "list", "my dir", "--pattern=**.md"}},
        {"a\\ b", {"a\\", "b"}},
        {"  a   b  ", {"a", "b"}},
        {"a\tb", {"a\tb"}},
        {"x '' \"\" y", {"x", "y"}},
        {"'say \"hi\"' \"it's\"", {"say \"hi\"", "it's"}},
        {"a 'open quote runs on", {"a", "open quote runs on"}},
        {"pre'fix'post", {"prefixpost"}},
        {"", {}},
    };
    for (const Case& c : kCases) {
        // Each failure report is labelled with the line being split.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(splitCommandLine(c.line), c.words);
    }
}

}  // namespace
}  // namespace qz
