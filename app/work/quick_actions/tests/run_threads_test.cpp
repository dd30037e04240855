/*
 * Tests of `runRequestedAction` with a `RunThreads` runner. A real list action runs over a built
 * tree, and its end is reported on the UI thread through a receiver. Replaced action functions
 * then check four more things: that a blocking action leaves the UI thread free to handle timers
 * and holder events, that one request runs only once, that a thrown error becomes exit code 1 and
 * an error line, and that the end is dropped when the receiver is destroyed. `Finished` records
 * each end callback's outcome and thread; `SlowAction` holds an action open until the test
 * releases it.
 */
#include "work/quick_actions/run_threads.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "engine/platform/profile.h"
#include "testing/qt/event_loop.h"
#include "testing/tree_builder.h"
#include "work/quick_actions/default_shortcut_config.h"
#include "work/quick_actions/shortcut_bloc.h"

namespace qv {
namespace {

using qz::PathAction;

// The callback captures `this`, so a `Finished` must outlive the run it is handed to.
struct Finished {
    bool called = false;
    RunOutcome outcome;
    bool onUiThread = false;

    RunFinished callback()
    {
        return [this](const RunOutcome& o) {
            called = true;
            outcome = o;
            // Compares the calling thread with the application's main thread to show where the end
            // was delivered.
            onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        };
    }
};

TEST(RunRequestedAction, ListsTheRecordsSourcesIntoTheConsoleAndReportsTheEnd)
{
    qz::testing::TreeBuilder tree;
    tree.file("src/a.txt", "a").file("src/sub/b.txt", "b");
    auto console = std::make_shared<qz::ConsoleBufferLogger>();
    auto record = std::make_shared<qz::ConfigRecord>(defaultShortcutConfig(tree.pathText("base"), ""));
    record->sources = {tree.pathText("src")};
    // A default-made runner runs the real action, here a listing of `src` into the console buffer.
    RunThreads runner;
    QObject receiver;
    Finished finished;

    ASSERT_TRUE(runRequestedAction(RunRequest(PathAction::list, record, console), runner, &receiver,
                                   finished.callback(), qz::processEnvironment()));
    // `waitUntil` keeps the event loop turning, which is what lets the queued end callback arrive.
    ASSERT_TRUE(testing::waitUntil([&] { return finished.called; }));
    EXPECT_TRUE(finished.onUiThread);
    EXPECT_EQ(finished.outcome.exitCode, 0);
    EXPECT_EQ(finished.outcome.error, "");
    const std::string text = console->contents();
    EXPECT_NE(text.find("a.txt"), std::string::npos) << text;
    EXPECT_NE(text.find("b.txt"), std::string::npos) << text;
}

// The same record first fails on a missing source, then succeeds. The second run's exit code of 0
// shows that the earlier failure's code does not carry over.
TEST(RunRequestedAction, EachRunStartsFromAClearedExitCode)
{
    qz::testing::TreeBuilder tree;
    tree.file("src/a.txt", "a");
    auto console = std::make_shared<qz::ConsoleBufferLogger>();
    auto record = std::make_shared<qz::ConfigRecord>(defaultShortcutConfig(tree.pathText("base"), ""));
    RunThreads runner;
    QObject receiver;

    record->sources = {tree.pathText("missing")};
    Finished failed;
    runRequestedAction(RunRequest(PathAction::list, record, console), runner, &receiver, failed.callback(),
                       qz::processEnvironment());
    ASSERT_TRUE(testing::waitUntil([&] { return failed.called; }));
    EXPECT_NE(failed.outcome.exitCode, 0);
    // An error line starts with `e, `.
    EXPECT_NE(console->contents().find("e, "), std::string::npos) << console->contents();

    // The console is cleared so the second check sees only the second run's lines.
    console->clear();
    record->sources = {tree.pathText("src")};
    Finished listed;
    runRequestedAction(RunRequest(PathAction::list, record, console), runner, &receiver, listed.callback(),
                       qz::processEnvironment());
    ASSERT_TRUE(testing::waitUntil([&] { return listed.called; }));
    EXPECT_EQ(listed.outcome.exitCode, 0);
    EXPECT_NE(console->contents().find("a.txt"), std::string::npos) << console->contents();
}

// An action that writes a line and then waits until the test lets it go on.
struct SlowAction {
    // The promise is set once by the test; the shared future lets the action thread wait on it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> ended{false};
    // Written on the runner thread and read only after the end callback has arrived.
    std::vector<std::string> sourcesSeen;

    PathActionFunction function()
    {
        return [this](PathAction, const std::vector<std::string>& sources, const qz::ConfigRecord&,
                      qz::ToolLogger& console, const qz::PathActionFinished& onFinished, const qz::VariableMap&) {
            sourcesSeen = sources;
            console.writeLine("first line");
            // The runner thread blocks here, between its two lines, until `release.set_value()`.
            released.wait();
            console.writeLine("last line");
            ended = true;
            onFinished(0);
        };
    }
};

TEST(RunRequestedAction, TheUiThreadKeepsTurningWhileTheActionRuns)
{
    SlowAction slow;
    RunThreads runner(slow.function());
    auto console = std::make_shared<qz::ConsoleBufferLogger>();
    auto record = std::make_shared<qz::ConfigRecord>();
    record->os = qz::currentProfile().osName;
    record->sources = {"/a"};
    const AppVariables variables{qz::processEnvironment()};
    // The holder shares both the console and the record with the run started below.
    ShortcutBloc bloc("/w", console, RunRequest(PathAction::idle, record, console), variables);
    QObject receiver;
    Finished finished;

    ASSERT_TRUE(runRequestedAction(RunRequest(PathAction::list, record, console), runner, &receiver,
                                   finished.callback(), qz::processEnvironment()));
    // Waiting for the first line makes sure the action is running and blocked before the UI thread
    // is exercised.
    ASSERT_TRUE(testing::waitUntil([&] { return console->contents().find("first line") != std::string::npos; }));

    // Meanwhile the UI thread handles timers and events: the holder answers an event and writes its
    // detail line into the same console, and the shared record changes without reaching the run.
    bool timerFired = false;
    QTimer::singleShot(0, &receiver, [&] { timerFired = true; });
    // Handled on the UI thread while the action blocks. The holder sets the shared record's
    // sources to `/b` and writes its detail line.
    bloc.add(ShortcutIdleEvent({"/b"}));
    ASSERT_TRUE(testing::waitUntil([&] {
        return timerFired && std::holds_alternative<ShortcutStateIdle>(bloc.state()) &&
               record->sources == std::vector<std::string>{"/b"};
    }));
    EXPECT_FALSE(slow.ended);
    EXPECT_FALSE(finished.called);

    slow.release.set_value();
    ASSERT_TRUE(testing::waitUntil([&] { return finished.called; }));
    EXPECT_TRUE(finished.onUiThread);
    // The action still saw `/a`, the sources at its start, even though the record changed to `/b`
    // during the run.
    EXPECT_EQ(slow.sourcesSeen, (std::vector<std::string>{"/a"}));
    // The holder's detail line lands between the action's two lines in the same buffer.
    EXPECT_EQ(console->contents(), "first line\nd, action=PathAction.idle, config=, source=[/b]\nlast line\n");
}

// A request and a copy-constructed copy of it count as one request and start one run.
// `copyRunRequest` makes a new request that runs again, so two runs are expected.
TEST(RunRequestedAction, ARequestRunsOnceHoweverOftenItIsHandedIn)
{
    std::atomic<int> runs{0};
    RunThreads runner([&](PathAction, const std::vector<std::string>&, const qz::ConfigRecord&, qz::ToolLogger&,
                          const qz::PathActionFinished&, const qz::VariableMap&) { ++runs; });
    auto console = std::make_shared<qz::ConsoleBufferLogger>();
    const RunRequest request(PathAction::wipe, std::make_shared<qz::ConfigRecord>(), console);
    const RunRequest copy = request;
    const qz::VariableMap& environment = qz::processEnvironment();
    EXPECT_TRUE(runRequestedAction(request, runner, nullptr, {}, environment));
    EXPECT_FALSE(runRequestedAction(copy, runner, nullptr, {}, environment));
    EXPECT_TRUE(runRequestedAction(copyRunRequest(request, request.config()), runner, nullptr, {}, environment))
        << "a copy made is a new request";
    ASSERT_TRUE(runner.waitForDone(10000));
    EXPECT_EQ(runs, 2);
}

// The action reports 0 and then throws. The expected outcome shows the throw decides the end: exit
// code 1, the exception's message as the error, and an `e, ` line in the console.
TEST(RunRequestedAction, AnActionThatThrowsEndsWithAnErrorLine)
{
    RunThreads runner([](PathAction, const std::vector<std::string>&, const qz::ConfigRecord&, qz::ToolLogger&,
                         const qz::PathActionFinished& onFinished, const qz::VariableMap&) {
        onFinished(0);
        throw std::runtime_error("Cannot create file: /out/a.tgz");
    });
    auto console = std::make_shared<qz::ConsoleBufferLogger>();
    QObject receiver;
    Finished finished;
    runRequestedAction(RunRequest(PathAction::archive, std::make_shared<qz::ConfigRecord>(), console), runner,
                       &receiver, finished.callback(), qz::processEnvironment());
    ASSERT_TRUE(testing::waitUntil([&] { return finished.called; }));
    EXPECT_EQ(finished.outcome.exitCode, 1);
    EXPECT_EQ(finished.outcome.error, "Cannot create file: /out/a.tgz");
    EXPECT_EQ(console->contents(), "e, Cannot create file: /out/a.tgz\n");
}

TEST(RunRequestedAction, TheEndIsDroppedWhenTheReceiverIsGone)
{
    RunThreads runner([](PathAction, const std::vector<std::string>&, const qz::ConfigRecord&, qz::ToolLogger&,
                         const qz::PathActionFinished& onFinished, const qz::VariableMap&) { onFinished(0); });
    auto receiver = std::make_unique<QObject>();
    bool called = false;
    runRequestedAction(
        RunRequest(PathAction::list, std::make_shared<qz::ConfigRecord>(), std::make_shared<qz::ConsoleBufferLogger>()),
        runner, receiver.get(), [&](const RunOutcome&) { called = true; }, qz::processEnvironment());
    // The receiver is destroyed before the event loop turns, so the end that the runner queues for
    // it must not reach the callback.
    receiver.reset();
    ASSERT_TRUE(runner.waitForDone(10000));
    // Drained after the runner is done, so any end that was queued would have been delivered by
    // now.
    testing::drainEvents();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace qv
