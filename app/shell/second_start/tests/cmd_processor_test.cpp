/*
 * Tests CmdProcessor against a real ShortcutBloc whose events an observer records, a fake window
 * manager and a list of debug lines. The fixture's functions read haveBloc and enabled on each
 * call, so a test changes those after construction to simulate no page yet or switched-off
 * actions. The cases check the trace lines by position, the observed events as text, the console
 * line of a refused action and the window's state after it is brought up.
 */
#include "shell/second_start/cmd_processor.h"

#include "engine/loggers/sink_logger.h"
#include "platform/window_manager/testing/fake_window_manager.h"
#include "testing/qt/event_loop.h"
#include "work/quick_actions/shortcut_bloc.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace qv {
namespace {

using qz::PathAction;

class RecordingObserver final : public StateObserver {
public:
    // Keeps the text of each event the bloc reports, so expected events can be compared as
    // describeEvent strings.
    void onChange(const StateChange& change) override { events.append(change.event); }
    QStringList events;
};

struct Fixture {
    // Members are built in declaration order: observer, console, record and variables exist before
    // bloc uses them, and window before processor.
    Fixture()
        : console(std::make_shared<qz::ConsoleBufferLogger>()), record(std::make_shared<qz::ConfigRecord>()),
          bloc("/w", console, RunRequest(PathAction::idle, record, console), variables, &observer),
          processor(
              window, [this] { return haveBloc ? &bloc : nullptr; },
              [this](const QString& line) { debug.append(line); }, [this] { return enabled; })
    {
    }

    RecordingObserver observer;
    std::shared_ptr<qz::ConsoleBufferLogger> console;
    std::shared_ptr<qz::ConfigRecord> record;
    const AppVariables variables{qz::processEnvironment()};
    ShortcutBloc bloc;
    FakeWindowManager window;
    bool haveBloc = true;
    // Every action, as with nothing stored on the plugins page.
    std::vector<PathAction> enabled = [] {
        const auto all = qz::enumValues<PathAction>();
        return std::vector<PathAction>(all.begin(), all.end());
    }();
    QStringList debug;
    CmdProcessor processor;
};

TEST(CmdProcessor, TurnsUsableArgumentsIntoOneCommandLineEvent)
{
    struct Case {
        const char* what;
        QStringList args;
        std::optional<ShortcutEvent> event;
        QString mapLine;
    };
    // Each case gives the expected event, or none, and the third trace line, which is the parsed
    // map.
    const Case kCases[] = {
        {"a source alone is idle",
         {"--source", "C:\\x\\a.txt"},
         ShortcutIdleEvent({"C:\\x\\a.txt"}, {}, true),
         "---cmdProcessor---, argsToMap, {source: C:\\x\\a.txt, action: idle}"},
        {"name=value items",
         {"--action=list", "--source=C:\\x"},
         ShortcutListEvent({"C:\\x"}, {}, true),
         "---cmdProcessor---, argsToMap, {action: list, source: C:\\x}"},
        {"no source", {"--action", "list"}, std::nullopt, "---cmdProcessor---, argsToMap, {action: list}"},
        {"no action name",
         {"--action", "copy", "--source", "x"},
         std::nullopt,
         "---cmdProcessor---, argsToMap, {action: copy, source: x}"},
        {"the action is the text --source",
         {"--action", "--source", "x"},
         std::nullopt,
         "---cmdProcessor---, argsToMap, {action: --source}"},
        {"two sources split at CR LF",
         {"--action", "wipe", "--source", "/a\r\n/b\r\n"},
         ShortcutWipeEvent({"/a", "/b"}, {}, true),
         "---cmdProcessor---, argsToMap, {action: wipe, source: /a\r\n/b\r\n}"},
        {"a backslash and n stays one source",
         {"--action", "list", "--source", "C:\\new"},
         ShortcutListEvent({"C:\\new"}, {}, true),
         "---cmdProcessor---, argsToMap, {action: list, source: C:\\new}"},
        {"empty parts between line feeds are dropped",
         {"--action", "clean", "--source", "\n/a\n\n"},
         ShortcutCleanEvent({"/a"}, {}, true),
         "---cmdProcessor---, argsToMap, {action: clean, source: \n/a\n\n}"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.processor.onSecondWindow(c.args);
        testing::drainEvents();
        // Index 0 is the header line, 1 the raw arguments, 2 the map line.
        ASSERT_GE(f.debug.size(), 3);
        EXPECT_EQ(f.debug[0], "---WindowsSingleInstance---.");
        EXPECT_EQ(f.debug[2], c.mapLine);
        if (c.event) {
            // Six lines mean the run got past every check: header, arguments, map, action and
            // source, and the two instance lines.
            EXPECT_EQ(f.debug.size(), 6);
            EXPECT_EQ(f.debug.last(), "---cmdProcessor---, instance, ShortcutBloc");
            EXPECT_EQ(f.observer.events, QStringList{describeEvent(*c.event)});
        } else {
            EXPECT_TRUE(f.observer.events.isEmpty());
        }
    }
}

TEST(CmdProcessor, NoArgumentsOnlyBringsTheWindowUp)
{
    Fixture f;
    // Both flags start set, to check that bringing the window up clears both.
    f.window.minimized = true;
    f.window.maximized = true;
    f.processor.onSecondWindow({});
    // The window's state is checked after the fake reports ready.
    f.window.becomeReady();
    // With no arguments, process returns before parsing, so only onSecondWindow's two lines
    // appear.
    EXPECT_EQ(f.debug, (QStringList{"---WindowsSingleInstance---.", "---onSecondWindow, args:[]"}));
    EXPECT_TRUE(f.window.visible);
    EXPECT_FALSE(f.window.minimized);
    EXPECT_FALSE(f.window.maximized);
    EXPECT_EQ(f.window.calls.last(), "focus");
}

TEST(CmdProcessor, AnActionSwitchedOffOnThePluginsPageIsRefusedWithAConsoleLine)
{
    Fixture f;
    // clean is not in the list, so the request is refused.
    f.enabled = {PathAction::list, PathAction::search};
    f.processor.process({"--action", "clean", "--source", "/a"});
    testing::drainEvents();
    EXPECT_TRUE(f.observer.events.isEmpty()) << "nothing runs";
    // The refusal writes exactly one console line, ending in a newline.
    EXPECT_EQ(f.console->contents(), CmdProcessor::switchedOffLine("clean").toStdString() + "\n");

    // Offered actions pass, and idle, which only fills the path box, always does.
    f.processor.process({"--action", "list", "--source", "/a"});
    // A bare source becomes idle, which passes even though idle is not in the enabled list.
    f.processor.process({"--source", "/b"});
    testing::drainEvents();
    EXPECT_EQ(f.observer.events, (QStringList{describeEvent(ShortcutListEvent({"/a"}, {}, true)),
                                              describeEvent(ShortcutIdleEvent({"/b"}, {}, true))}));
}

TEST(CmdProcessor, NothingIsAddedBeforeThePageIsBuilt)
{
    Fixture f;
    f.haveBloc = false;
    f.processor.process({"--action", "list", "--source", "/a"});
    testing::drainEvents();
    // The holder is checked after the action-and-source line is written, so that line is the last
    // and no event is added.
    EXPECT_EQ(f.debug.last(), "---cmdProcessor---, action:list, source:/a");
    EXPECT_TRUE(f.observer.events.isEmpty());
}

}  // namespace
}  // namespace qv
