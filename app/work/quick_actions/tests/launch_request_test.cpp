// A second start's request reaches the quick actions twice (its own busy state, then the event that
// the page it opens sends again); whichever page runs it, the action runs once.
#include <gtest/gtest.h>

#include <mutex>

#include "engine/platform/profile.h"
#include "testing/qt/event_loop.h"
#include "work/quick_actions/run_threads.h"
#include "work/quick_actions/shortcut_bloc.h"

namespace qv {
namespace {

using qz::PathAction;
using Sources = std::vector<std::string>;

// One event added to the holder, with what is expected to follow from it.
struct Step {
    ShortcutEvent event;
    bool delivered;  // a new state reaches the listeners
    bool started;    // a page with RunNow on that runs every busy state starts a run
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Sources> runs;
};

// The launch and page events for `/a` differ only in `fromCommandLine`. Their busy states
// therefore differ in fields and both get delivered, but the expected `started` values show the
// second is not run again.
const ShortcutEvent kLaunchA = ShortcutListEvent({"/a"}, {}, true);
const ShortcutEvent kPageA = ShortcutListEvent({"/a"});
const ShortcutEvent kLaunchB = ShortcutListEvent({"/b"}, {}, true);
const ShortcutEvent kPageB = ShortcutListEvent({"/b"});
// An idle event settles the holder, so a later identical page event counts as a new request and is
// run again.
const ShortcutEvent kSettledA = ShortcutIdleEvent({"/a"});

// `runs` lists the sources of every run the runner performed, in order.
const Case kCases[] = {
    {"the request and the page's event for it run once", {{kLaunchA, true, true}, {kPageA, true, false}}, {{"/a"}}},
    {"two equal events give one state and one run", {{kPageA, true, true}, {kPageA, false, false}}, {{"/a"}}},
    {"after the console settled the same action runs again",
     {{kLaunchA, true, true}, {kPageA, true, false}, {kSettledA, true, false}, {kPageA, true, true}},
     {{"/a"}, {"/a"}}},
    {"a request for other sources during a run is a run of its own",
     {{kPageA, true, true}, {kLaunchB, true, true}, {kPageB, true, false}},
     {{"/a"}, {"/b"}}},
};

TEST(LaunchRequest, EachRequestRunsOnce)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::mutex mutex;
        std::vector<Sources> runs;
        // The function runs on the runner's threads, so the list of runs is guarded by a mutex.
        RunThreads runner([&](PathAction, const Sources& sources, const qz::ConfigRecord&, qz::ToolLogger&,
                              const qz::PathActionFinished&, const qz::VariableMap&) {
            const std::lock_guard lock(mutex);
            runs.push_back(sources);
        });
        auto console = std::make_shared<qz::ConsoleBufferLogger>();
        auto record = std::make_shared<qz::ConfigRecord>();
        record->os = qz::currentProfile().osName;
        const AppVariables variables{qz::processEnvironment()};
        // The holder's initial record carries the current platform's `os`.
        ShortcutBloc bloc("/w", console, RunRequest(PathAction::idle, record, console), variables);
        QObject page;
        int deliveries = 0;
        bool started = false;
        // The listener acts like a page that runs every busy state. `runRequestedAction` returns
        // whether it actually started a run, which stays false for a request already handed in.
        bloc.listen(&page, [&](const ShortcutState& state) {
            ++deliveries;
            if (const auto* busy = std::get_if<ShortcutStateBusy>(&state))
                started = runRequestedAction(busy->runRequest, runner, nullptr, {}, qz::processEnvironment());
        });

        for (const Step& step : c.steps) {
            SCOPED_TRACE(describeEvent(step.event).toStdString());
            const int before = deliveries;
            // Reset so that each step sees only a start caused by its own event.
            started = false;
            bloc.add(step.event);
            // States reach the listener through the event loop, so the queue is drained before
            // counting deliveries.
            testing::drainEvents();
            EXPECT_EQ(deliveries - before, step.delivered ? 1 : 0);
            EXPECT_EQ(started, step.started);
            // Waiting for every run here means the run list is complete at the final comparison.
            ASSERT_TRUE(runner.waitForDone(10000));
        }
        EXPECT_EQ(runs, c.runs);
    }
}

}  // namespace
}  // namespace qv
