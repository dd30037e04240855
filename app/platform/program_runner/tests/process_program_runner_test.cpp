/*
 * Tests ProcessProgramRunner against real programs. Each request goes through runToEnd, which
 * starts it and spins the event loop until the callback delivers a ProgramResult. runToEnd also
 * checks that the callback fired exactly once and not before the loop ran. The cases cover the
 * exit code, captured outputs, working directory and environment, arguments passed without shell
 * interpretation, and programs that fail to start. A last case destroys a runner while its program
 * runs, and it must not call back.
 */
#include "platform/program_runner/process_program_runner.h"

#include "testing/qt/event_loop.h"
#include "testing/tree_builder.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <optional>

namespace qv {
namespace {

std::optional<ProgramResult> runToEnd(ProgramRunner& runner, const ProgramRequest& request)
{
    // Set only from the callback, so it staying empty right after start shows the answer waits for
    // the event loop.
    std::optional<ProgramResult> result;
    int calls = 0;
    runner.start(request, [&](const ProgramResult& r) {
        result = r;
        ++calls;
    });
    EXPECT_FALSE(result.has_value()) << "answered before the event loop ran";
    EXPECT_TRUE(testing::waitUntil([&] { return result.has_value(); }));
    // Events are processed once more after the first answer, so a second callback would show up in
    // the count below.
    testing::drainEvents();
    EXPECT_EQ(calls, 1);
    return result;
}

TEST(ProcessProgramRunner, ExitCodeOutputsWorkingDirectoryAndEnvironment)
{
    qz::testing::TreeBuilder tree;
    tree.dir("work");
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("GREETING"), QStringLiteral("hello there"));
    ProcessProgramRunner runner;
    // The shell prints its working directory, then the inherited variable, then cat's input, then
    // writes to standard error and exits with 3. Each of these is checked on its own below.
    const auto result = runToEnd(runner, {QStringLiteral("/bin/sh"),
                                          {QStringLiteral("-c"), QStringLiteral("pwd; echo \"$GREETING\"; cat; "
                                                                                "echo oops >&2; exit 3")},
                                          QString::fromStdString(tree.pathText("work")),
                                          environment});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->started);
    EXPECT_FALSE(result->crashed);
    EXPECT_EQ(result->exitCode, 3);
    // Standard input is empty: cat ends at once.
    EXPECT_EQ(result->standardOutput.toStdString(), tree.pathText("work") + "\nhello there\n");
    EXPECT_EQ(result->standardError.toStdString(), "oops\n");
}

TEST(ProcessProgramRunner, ArgumentsReachTheProgramUnchanged)
{
    ProcessProgramRunner runner;
    // printf reuses "[%s]" for each argument, so the output has one bracketed item per argument.
    // That shows "a b" is not split, "$HOME;*" is not expanded and the empty argument is not
    // dropped.
    const auto result =
        runToEnd(runner, {QStringLiteral("printf"),
                          {QStringLiteral("[%s]"), QStringLiteral("a b"), QStringLiteral("$HOME;*"), QString()}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 0);
    EXPECT_EQ(result->standardOutput.toStdString(), "[a b][$HOME;*][]");
}

TEST(ProcessProgramRunner, ProgramThatCannotStart)
{
    qz::testing::TreeBuilder tree;
    ProcessProgramRunner runner;
    struct Case {
        const char* name;
        ProgramRequest request;
    };
    // Two ways to fail before the program runs: a file that does not exist, and a working
    // directory the tree never created.
    const Case kCases[] = {
        {"missing program", {QStringLiteral("/no/such/program"), {}}},
        {"missing working directory",
         {QStringLiteral("/bin/sh"),
          {QStringLiteral("-c"), QStringLiteral("true")},
          QString::fromStdString(tree.pathText("gone"))}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto result = runToEnd(runner, c.request);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->started);
        EXPECT_FALSE(result->startError.isEmpty());
    }
}

TEST(ProcessProgramRunner, EndsRunningProgramsWithoutCallingBack)
{
    bool called = false;
    {
        ProcessProgramRunner runner;
        runner.start({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 30")}},
                     [&](const ProgramResult&) { called = true; });
        // Waits until the runner's single child QProcess is running, so the end of the block
        // destroys the runner with a live program.
        ASSERT_TRUE(testing::waitUntil([&] {
            const auto processes = runner.findChildren<QProcess*>(Qt::FindDirectChildrenOnly);
            return processes.size() == 1 && processes.front()->state() == QProcess::Running;
        }));
    }
    // Delivers any events left queued by the ended process; a callback arriving from them would
    // set called.
    testing::drainEvents();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace qv
