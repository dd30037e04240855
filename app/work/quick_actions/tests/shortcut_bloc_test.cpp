/*
 * Tests that drive a ShortcutBloc through its event queue and check which states reach a listener,
 * what it writes to the console, and how it changes the shared config record. The fixture builds a
 * temporary tree, a record with default targets under "base", and a bloc holding an idle run
 * request for that record. Each test sends events through send, which drains the event loop so
 * that only the states of that event come back. Further tests cover handing back busy runs, config
 * files named by an event, and what an observer is shown.
 */
#include "work/quick_actions/shortcut_bloc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/config/config_file.h"
#include "engine/platform/profile.h"
#include "testing/line_diff.h"
#include "testing/qt/event_loop.h"
#include "testing/tree_builder.h"
#include "work/quick_actions/default_shortcut_config.h"

namespace qv {
namespace {

using qz::PathAction;

// Each test gets a fresh tree, console, record and bloc, so no state carries over between tests.
class ShortcutBlocTest : public ::testing::Test {
protected:
    // The os is set to this system's so the bloc's os check passes; "/previous" marks the sources,
    // so a test can see whether an event replaced them.
    ShortcutBlocTest()
    {
        record->os = qz::currentProfile().osName;
        record->sources = {"/previous"};
        // The listener is tied to context, which lives as long as the fixture, and it collects
        // every delivered state in order.
        bloc.listen(&context, [this](const ShortcutState& state) { states.push_back(state); });
    }

    // Adds the event and handles it; returns the states it delivered.
    std::vector<ShortcutState> send(const ShortcutEvent& event)
    {
        // Delivered states are appended, so the slice past this count holds only this event's
        // states: with 3 states before and one delivered, the result is the one at index 3.
        const std::size_t before = states.size();
        bloc.add(event);
        // add only queues the event; nothing is handled or delivered until the loop is drained.
        testing::drainEvents();
        return {states.begin() + static_cast<std::ptrdiff_t>(before), states.end()};
    }

    qz::testing::TreeBuilder tree;
    ConsoleHandle console = std::make_shared<qz::ConsoleBufferLogger>();
    // The bloc's run request shares this record, so tests can watch the bloc change it and can
    // change it under the bloc.
    ConfigHandle record = std::make_shared<qz::ConfigRecord>(defaultShortcutConfig(tree.pathText("base"), ""));
    // HOME points into the tree; the bloc reads "~" in an event's file name against this map, not
    // against the process environment.
    AppVariables variables{{{"HOME", tree.pathText("home")}}};
    // Members are initialised in declaration order, so tree, console, record and variables are
    // ready before the bloc uses them.
    ShortcutBloc bloc{tree.pathText("work"), console, RunRequest(PathAction::idle, record, console), variables};
    QObject context;
    std::vector<ShortcutState> states;
};

TEST_F(ShortcutBlocTest, StartsIdleWithTheRequestsRecordAndConsole)
{
    // The bloc's state before any event is the idle alternative, built from the request given to
    // the constructor.
    const auto* idle = std::get_if<ShortcutStateIdle>(&bloc.state());
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->config, record);
    EXPECT_EQ(idle->console, console);
    EXPECT_EQ(idle->action, PathAction::idle);
    EXPECT_EQ(idle->message, "");
    EXPECT_FALSE(idle->fromCommandLine);
}

// One event with the console line, state alternative, action, message and record sources it must
// produce.
struct Case {
    const char* name;
    ShortcutEvent event;
    const char* detailLine;
    // From these cases: 0 is the idle alternative, 1 busy and 2 error.
    std::size_t kind;  // index in ShortcutState
    PathAction stateAction;
    const char* message;
    // Refused events leave "/previous" in place; accepted ones store the event's sources with
    // blank entries dropped.
    std::vector<std::string> recordSources;  // after the event
};

// For example {"/a", " ", "/b"} is written raw in the console line but stored as {"/a", "/b"}, and
// a search with no expression gives a busy state whose action is list.
const Case kCases[] = {
    {"an empty list is refused and keeps the previous sources",
     ShortcutListEvent({}),
     "d, action=PathAction.list, config=, source=[]",
     2,
     PathAction::idle,
     "e: empty source.",
     {"/previous"}},
    {"blank sources are dropped before the checks",
     ShortcutWipeEvent({"", "  "}),
     "d, action=PathAction.wipe, config=, source=[,   ]",
     2,
     PathAction::idle,
     "e: empty source.",
     {"/previous"}},
    {"a list event is busy with the event's sources",
     ShortcutListEvent({"/a", " ", "/b"}),
     "d, action=PathAction.list, config=, source=[/a,  , /b]",
     1,
     PathAction::list,
     "",
     {"/a", "/b"}},
    {"a search without an expression is a list state",
     ShortcutSearchEvent({"/a"}),
     "d, action=PathAction.search, config=, source=[/a]",
     1,
     PathAction::list,
     "",
     {"/a"}},
    {"an idle event is idle",
     ShortcutIdleEvent({"/a"}),
     "d, action=PathAction.idle, config=, source=[/a]",
     0,
     PathAction::idle,
     "",
     {"/a"}},
    {"a file that is not YAML",
     ShortcutListEvent({"/a"}, "a.txt"),
     "d, action=PathAction.list, config=a.txt, source=[/a]",
     2,
     PathAction::idle,
     "e: not yaml config file.",
     {"/previous"}},
    {"a missing YAML file",
     ShortcutMirrorEvent({"/a"}, "/nowhere/cfg.yml", true),
     "d, action=PathAction.mirror, config=/nowhere/cfg.yml, source=[/a]",
     2,
     PathAction::idle,
     "e: not exist config file.",
     {"/previous"}},
};

TEST_F(ShortcutBlocTest, AnswersEachEventWithOneState)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Equal states in a row are not delivered, so each case starts from an error state that
        // none of the cases repeat.
        send(ShortcutListEvent({}));  // an error state: whatever the case gives differs from it
        // The reset error event keeps the sources, but a previous case may have replaced them.
        record->sources = {"/previous"};
        // Clearing makes the console hold only the line this case's event writes.
        console->clear();

        const std::vector<ShortcutState> delivered = send(c.event);
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_LINES(console->contents(), {c.detailLine});
        const ShortcutState& state = delivered.front();
        EXPECT_EQ(state.index(), c.kind);
        // stateFields gives the fields shared by every alternative, so one check covers idle, busy
        // and error.
        const ShortcutStateBase& fields = stateFields(state);
        EXPECT_EQ(fields.action, c.stateAction);
        EXPECT_EQ(fields.message, c.message);
        EXPECT_EQ(fields.config, record);
        EXPECT_EQ(fields.console, console);
        EXPECT_EQ(fields.fromCommandLine, c.event.fromCommandLine);
        EXPECT_EQ(record->sources, c.recordSources);
        // Events may change the shared record's contents, but the bloc keeps the same record
        // object in its request.
        EXPECT_EQ(bloc.runRequest().config(), record) << "the holder's request is never replaced by an event";
    }
}

// The busy state shows list for a search without an expression, while its run request keeps
// search; once the record has an expression the state shows search.
TEST_F(ShortcutBlocTest, ABusyStateCarriesARequestForTheEventsActionWithTheSharedRecord)
{
    const auto delivered = send(ShortcutSearchEvent({"/a"}));
    ASSERT_EQ(delivered.size(), 1u);
    const auto& busy = std::get<ShortcutStateBusy>(delivered.front());
    EXPECT_EQ(busy.action, PathAction::list);
    EXPECT_EQ(busy.runRequest.action(), PathAction::search) << "the run lists a search without an expression";
    EXPECT_EQ(busy.runRequest.config(), record);
    EXPECT_EQ(busy.runRequest.console(), console);

    // The bloc goes back to idle before the second search, so that search starts from a state
    // other than busy.
    send(ShortcutIdleEvent({"/a"}));
    record->search.regexp = "x";
    const auto searching = send(ShortcutSearchEvent({"/a"}));
    ASSERT_EQ(searching.size(), 1u);
    EXPECT_EQ(stateFields(searching.front()).action, PathAction::search);
}

// With a record for another os, every action tried is refused with the same message and the
// record's sources stay as they were.
TEST_F(ShortcutBlocTest, ARecordForAnotherSystemIsRefusedForEveryEvent)
{
    record->os = "plan9";
    for (const PathAction action : {PathAction::idle, PathAction::list, PathAction::search, PathAction::wipe}) {
        SCOPED_TRACE(qz::enumText(action));
        const auto delivered = send(shortcutEventFor(action, {"/a"}));
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(stateFields(delivered.front()).message, "e: invalid os in config file.");
    }
    EXPECT_EQ(record->sources, (std::vector<std::string>{"/previous"}));
}

// Unlike idle and busy states, an error equal to the previous one is still delivered.
TEST_F(ShortcutBlocTest, ARepeatedErrorIsDeliveredAgain)
{
    EXPECT_EQ(send(ShortcutListEvent({})).size(), 1u);
    EXPECT_EQ(send(ShortcutListEvent({})).size(), 1u);
}

// Two equal list events queued before one drain give a single busy state, and a second idle event
// gives no state.
TEST_F(ShortcutBlocTest, TwoEqualEventsGiveOneState)
{
    bloc.add(ShortcutListEvent({"/a"}));
    bloc.add(ShortcutListEvent({"/a"}));
    testing::drainEvents();
    EXPECT_EQ(states.size(), 1u);
    send(ShortcutIdleEvent({"/a"}));
    EXPECT_EQ(send(ShortcutIdleEvent({"/a"})).size(), 0u) << "a second idle state is not delivered";
}

// A second run that differs in sources or action is delivered and replaces the busy request; the
// same run again is dropped and the first request stays current.
TEST_F(ShortcutBlocTest, EveryOtherRunIsDeliveredAndAReleasedRunEndsBusy)
{
    struct RunCase {
        const char* name;
        ShortcutEvent second;
        std::size_t delivered;
    };
    const RunCase runCases[] = {
        {"other sources", ShortcutListEvent({"/b"}), 1},
        {"other action on the same record", ShortcutSearchEvent({"/a"}), 1},
        {"the same run again", ShortcutListEvent({"/a"}), 0},
    };
    for (const RunCase& c : runCases) {
        SCOPED_TRACE(c.name);
        send(ShortcutIdleEvent({"/a"}));
        ASSERT_EQ(send(ShortcutListEvent({"/a"})).size(), 1u);
        // A copy of the first busy state, to be handed back later as a run that may no longer be
        // current.
        const ShortcutStateBusy first = std::get<ShortcutStateBusy>(bloc.state());
        EXPECT_EQ(send(c.second).size(), c.delivered);
        const ShortcutStateBusy current = std::get<ShortcutStateBusy>(bloc.state());
        // Requests are the same only in the case where the second event was dropped.
        EXPECT_EQ(current.runRequest.sameRequest(first.runRequest), c.delivered == 0);

        // Handing back a run that is no longer current changes nothing; the current one ends busy,
        // without a line in the console.
        if (c.delivered > 0) {
            // The first run was replaced, so handing it back must leave the bloc busy.
            bloc.releaseRun(first);
            testing::drainEvents();
            EXPECT_TRUE(std::holds_alternative<ShortcutStateBusy>(bloc.state()));
        }
        const std::string before = console->contents();
        // Handing back the current run makes the bloc idle and writes nothing to the console.
        bloc.releaseRun(current);
        testing::drainEvents();
        EXPECT_TRUE(std::holds_alternative<ShortcutStateIdle>(bloc.state()));
        EXPECT_EQ(console->contents(), before);
    }
}

// A run started with fromCommandLine set and then sent again by a page differs in that flag, so it
// is delivered, but its request counts as the same one.
TEST_F(ShortcutBlocTest, AStateThatAnotherPageTookAgainIsNotReleased)
{
    send(ShortcutListEvent({"/a"}, {}, true));
    const ShortcutStateBusy fromSecondStart = std::get<ShortcutStateBusy>(bloc.state());
    // The page the second start opens sends the run again as its own: the same request.
    ASSERT_EQ(send(ShortcutListEvent({"/a"})).size(), 1u);
    EXPECT_TRUE(std::get<ShortcutStateBusy>(bloc.state()).runRequest.sameRequest(fromSecondStart.runRequest));
    // The state was taken again by the page's event, so handing back the first state leaves the
    // bloc busy.
    bloc.releaseRun(fromSecondStart);
    testing::drainEvents();
    EXPECT_TRUE(std::holds_alternative<ShortcutStateBusy>(bloc.state()));
}

TEST_F(ShortcutBlocTest, TheRecordTakesTheEventsSources)
{
    send(ShortcutListEvent({"/x", "/y"}));
    EXPECT_EQ(record->sources, (std::vector<std::string>{"/x", "/y"}));
    // workDir returns the work path passed to the constructor unchanged.
    EXPECT_EQ(bloc.workDir(), tree.pathText("work"));
}

// Changes the working directory for its lifetime and restores the previous one in its destructor,
// so later tests start from the same directory.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& dir) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~CurrentDirectory() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

TEST_F(ShortcutBlocTest, AnEventsOwnFileServesThatEventOnly)
{
    // The file's os matches this system so it is accepted; its pattern differs from the default
    // "**" so the test can tell the records apart.
    tree.file("cfg/cfg.yaml", "os: " + qz::currentProfile().osName + "\npattern: '*.txt'\n");
    const CurrentDirectory cwd(tree.path("cfg"));

    // "./cfg.yaml" is read relative to the current directory, which now is the tree's "cfg".
    const auto delivered = send(ShortcutListEvent({"/a"}, "./cfg.yaml"));
    ASSERT_EQ(delivered.size(), 1u);
    const auto& busy = std::get<ShortcutStateBusy>(delivered.front());
    // A file named by the event yields a new record that holds the event's sources; the holder's
    // record keeps its pattern and "/previous".
    ASSERT_NE(busy.config, record);
    EXPECT_EQ(busy.config->pattern, "*.txt");
    EXPECT_EQ(busy.config->sources, (std::vector<std::string>{"/a"}));
    EXPECT_EQ(busy.runRequest.config(), busy.config);
    EXPECT_EQ(record->pattern, "**");
    EXPECT_EQ(record->sources, (std::vector<std::string>{"/previous"}));

    // The next event without a file goes back to the holder's record.
    const auto next = send(ShortcutIdleEvent({"/b"}));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(stateFields(next.front()).config, record);
}

TEST_F(ShortcutBlocTest, AFileUnderTheHomeIsReadFromTheApplicationsHome)
{
    // The application's HOME, not this process's, stands for "~" in the file an event names.
    tree.file("home/cfg.yaml", "os: " + qz::currentProfile().osName + "\npattern: '*.md'\n");
    // "~" here means the fixture's HOME entry, which is the tree's "home" directory.
    const auto delivered = send(ShortcutListEvent({"/a"}, "~/cfg.yaml"));
    ASSERT_EQ(delivered.size(), 1u);
    const auto* busy = std::get_if<ShortcutStateBusy>(&delivered.front());
    // When the state is not busy, its message is printed to show why.
    ASSERT_NE(busy, nullptr) << stateFields(delivered.front()).message;
    EXPECT_EQ(busy->config->pattern, "*.md");
}

// A file that fails to parse and a YAML list both give an error state with a non-empty message
// after "e: "; a directory counts as no file at all.
TEST_F(ShortcutBlocTest, AFileThatDoesNotParseIsAnErrorState)
{
    tree.file("bad.yaml", "pattern: [unclosed\n");
    tree.file("list.yaml", "- a\n- b\n");
    tree.dir("dir.yaml");
    for (const char* name : {"bad.yaml", "list.yaml"}) {
        SCOPED_TRACE(name);
        const auto delivered = send(ShortcutListEvent({"/a"}, tree.pathText(name)));
        ASSERT_EQ(delivered.size(), 1u);
        const std::string& message = stateFields(delivered.front()).message;
        EXPECT_TRUE(message.starts_with("e: ") && message.size() > 3) << message;
        EXPECT_EQ(delivered.front().index(), 2u);
    }
    const auto directory = send(ShortcutListEvent({"/a"}, tree.pathText("dir.yaml")));
    ASSERT_EQ(directory.size(), 1u);
    EXPECT_EQ(stateFields(directory.front()).message, "e: not exist config file.");
    // A file past the reader's cap is not read into memory.
    tree.file("huge.yaml", "# " + std::string(qz::kDefaultConfigFileCap, 'x') + "\n");
    const auto huge = send(ShortcutListEvent({"/a"}, tree.pathText("huge.yaml")));
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(stateFields(huge.front()).message, "e: cannot read config file.");
}

// Keeps every change it is told about, in order, for the test to read.
struct RecordingObserver final : StateObserver {
    std::vector<StateChange> changes;
    void onChange(const StateChange& change) override { changes.push_back(change); }
};

// The observer is told the holder, event and states as text; the record's archive password must
// appear in none of them.
TEST(ShortcutBlocObserver, SeesKindsAndActionsButNoRecordValues)
{
    RecordingObserver observer;
    auto console = std::make_shared<qz::ConsoleBufferLogger>();
    auto record = std::make_shared<qz::ConfigRecord>();
    record->os = qz::currentProfile().osName;
    record->archive.password = "s3cret-pass";
    // This bloc uses the process's own environment, as it needs no HOME from the tree.
    const AppVariables variables{qz::processEnvironment()};
    ShortcutBloc bloc("/w", console, RunRequest(PathAction::idle, record, console), variables, &observer);
    bloc.add(ShortcutArchiveEvent({"/a"}));
    testing::drainEvents();
    ASSERT_EQ(observer.changes.size(), 1u);
    const StateChange& change = observer.changes.front();
    EXPECT_EQ(change.holder, "ShortcutBloc");
    // The event text shows its sources, an empty config path and the command-line flag.
    EXPECT_EQ(change.event, "ShortcutArchiveEvent(sources: [/a], configPath: , fromCommandLine: false)");
    EXPECT_EQ(change.to, "ShortcutStateBusy(action: PathAction.archive, message: , fromCommandLine: false)");
    for (const QString& text : {change.event, change.from, change.to})
        EXPECT_FALSE(text.contains("s3cret")) << text.toStdString();
}

}  // namespace
}  // namespace qv
