/*
 * Drives the quick-actions page end to end inside a test page host. The fixture builds a small
 * file tree and routes "/shortcut" and "/home" to real pages that share one quick-actions state
 * holder, and it swaps the Prefs and YAML preview tools for recorders. Tests open the page by
 * route, then feed it choices, clipboard pastes, adopted records and batch lines. They wait for
 * the worker runs and advance the fake clock so the console view polls and settles, then check the
 * console text, the command lines, the progress row and the holder's state. Held runs and a held
 * program runner keep work going so busy states, refusals and second starts can be observed.
 */
#include "work/quick_actions_page/shortcut_page.h"
#include "core/preferences/plugin_actions.h"

#include "core/controls/labeled_dropdown.h"
#include "core/controls/snack_bar.h"
#include "core/preferences/pref_item.h"
#include "core/router/location.h"
#include "platform/file_dialogs/testing/fake_file_dialogs.h"
#include "platform/program_runner/testing/fake_program_runner.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/screenshots.h"
#include "testing/tree_builder.h"
#include "work/console/console_view.h"
#include "work/home_page/home_page.h"
#include "work/path_box/path_box.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "work/command_text/tool_command_lines.h"
#include "work/console/filter_summary.h"
#include "work/quick_actions/shortcut_bloc.h"
#include "settings/prefs/prefs_page.h"
#include "settings/prefs/yaml_preview_page.h"
#include "work/quick_actions/testing/shortcut_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qv {
namespace {

using namespace std::chrono_literals;
using qz::PathAction;

// The console of a finished listing of 186,000 files, as the list action writes it.
void writeLongListing(qz::ConsoleBufferLogger& console, const std::string& root)
{
    // The first line is the debug header the list action writes: its action, an empty config and
    // the bracketed source list.
    console.writeLine("d, action=PathAction.list, config=, source=[" + root + "]");
    // i / 500 puts 500 files in each folder, so the 186,000 files fill dir_0 through dir_371, e.g.
    // file_1234 lands in dir_2.
    for (int i = 0; i < 186000; ++i)
        console.writeLine(root + "/dir_" + std::to_string(i / 500) + "/file_" + std::to_string(i) + ".txt");
    // The closing "done." line marks the listing as finished, which is the state the long-run
    // screenshot wants.
    console.writeLine("d, list, done.");
}

// A run that writes its first line, then works on until the test lets it end, and writes its last.
struct HeldRun {
    // Installs a run function on the state holder, so every action the holder starts runs this
    // body on a worker thread instead of the real action.
    explicit HeldRun(ShortcutBloc& bloc)
    {
        // The body counts its calls, writes one line, spins until `release`, writes a last line
        // and reports exit code 0, so a test can hold a run busy for as long as it needs.
        new RunThreads(
            [this](PathAction, const std::vector<std::string>&, const qz::ConfigRecord&, qz::ToolLogger& console,
                   const qz::PathActionFinished& finished, const qz::VariableMap&) {
                ++runs;
                console.writeLine("first line of the run");
                // The 1 ms sleep keeps the worker thread from spinning hot while the test thread,
                // which sets `release`, advances the clock and sends events.
                while (!release)
                    std::this_thread::sleep_for(1ms);
                console.writeLine("last line of the run");
                finished(0);
            },
            &bloc);
    }
    // Atomic because the test thread writes it and the worker thread reads it.
    std::atomic<bool> release{false};
    // Atomic for the same reason; tests read it after the run has ended to prove that only one run
    // started.
    std::atomic<int> runs{0};
};

// Each test gets a fresh host, tree and fake clock from ShortcutWorld, plus the recorders below.
// `page` always points at the page most recently reached through the router.
class ShortcutPageTest : public ::testing::Test, protected testing::ShortcutWorld {
protected:
    void SetUp() override
    {
        // The fakes are registered before the host is made, so every page built afterwards uses
        // them.
        platform.fileDialogs = &dialogs;
        platform.urlLauncher = &urls;
        // Three small files in two folders; the tests list them and look for their full paths in
        // the console.
        tree.file("photos/a.jpg", "aaaa").file("photos/b.jpg", "bb").file("notes/n.txt", "n");
        // The Prefs tool does not open a page. It keeps the record it was given and its `done`
        // callback, so a test decides when the "edited" record comes back and what it holds.
        ShortcutPageTools tools{[this](const qz::ConfigRecord& record, PrefsResult done) {
                                    prefsOpenedWith = record;
                                    prefsDone = std::move(done);
                                },
                                [this](const QString& yaml, std::function<void(const std::optional<QString>&)> done) {
                                    // The YAML tool answers at once with "edited", which the view
                                    // test later finds in the log as "rtn : edited".
                                    shownYaml = yaml;
                                    done(QStringLiteral("edited"));
                                }};
        // The factory is given the host's context, and each route builds its page on demand from
        // that context and the shared state holder.
        auto pages = [this, tools](const AppContext& context) {
            return QMap<QString, AppRouter::PageFactory>{
                {QStringLiteral("/shortcut"),
                 [this, tools, &context](const RouteMatch& match) {
                     // An action or source parameter missing from the route becomes an empty
                     // string, which opens the page with no action and an empty path box.
                     return new ShortcutPage(context, *shortcutBloc, root->variables(), tools,
                                             match.params.value(QStringLiteral("action")).value_or(QString()),
                                             match.params.value(QStringLiteral("source")).value_or(QString()));
                 }},
                {QStringLiteral("/home"), [this, &context](const RouteMatch&) {
                     HomePageTools homeTools;
                     // A no-op, so the home page starts no checks of its own during the tests.
                     homeTools.startChecks = [](QWidget&, const AppContext&) {};
                     // It shares the same recorder fields as the quick-actions page, so a filter
                     // saved on the home page can be returned through `prefsDone` in the same way.
                     homeTools.openPrefs = [this](const qz::ConfigRecord& record, PrefsResult done) {
                         prefsOpenedWith = record;
                         prefsDone = std::move(done);
                     };
                     return new HomePage(context, *shortcutBloc, root->variables(), homeTools);
                 }}};
        };
        // The host is made last, after the fakes and the tree exist, because the pages it builds
        // read both.
        root = makeHost(pages);
        root->resize(960, 700);
        root->show();
    }

    void TearDown() override
    {
        // Worker runs still going when a test ends are awaited before the host and its pages are
        // destroyed.
        bloc().runner().waitForDone();
        root.reset();
    }

    ShortcutBloc& bloc() { return *shortcutBloc; }

    // Navigates by route, as the app does, and returns the page the router now shows; a failed
    // cast is reported with the location that was tried.
    ShortcutPage* open(const QString& action = {}, const QStringList& sources = {})
    {
        // With neither action nor sources the bare route opens an empty page; otherwise
        // launchLocation encodes both into the route's parameters.
        const QString location =
            sources.isEmpty() && action.isEmpty() ? QStringLiteral("/shortcut") : launchLocation(action, sources);
        root->app().router().go(location);
        // Events are drained so the router has built and shown the page before it is looked up.
        testing::drainEvents();
        page = qobject_cast<ShortcutPage*>(root->app().router().currentPage());
        EXPECT_NE(page, nullptr) << location.toStdString();
        return page;
    }

    // Waits for the runs on the worker threads, then lets the console view poll until it settles.
    void finishRuns()
    {
        // Waits at most 10 s for the worker runs.
        ASSERT_TRUE(bloc().runner().waitForDone(10000));
        testing::drainEvents();
        // Only the fake clock drives the console view's polling. The 4 s step lets it see the
        // finished, quiet console and settle the page to idle; the tests elsewhere show that a 6 s
        // wait is not enough while a run still works.
        clock.advance(4s);
        testing::drainEvents();
    }

    // Has the page adopt, from the Prefs page, its record with a define HOME of `home`.
    void adoptRecordWithHome(const std::string& home)
    {
        // Opens Prefs through the page, so `prefsOpenedWith` holds the page's own record before it
        // is edited.
        page->openSettings();
        ASSERT_TRUE(prefsOpenedWith);
        qz::ConfigRecord edited = *prefsOpenedWith;
        // This replaces the whole define map, leaving HOME as the record's only define.
        edited.define = {{"HOME", home}};
        // Handing the record back is the Prefs page's return, which the page adopts.
        prefsDone(edited);
    }

    void choose(const QString& name)
    {
        // Events are drained after the choice, so lines, messages and runs it triggers are in
        // place before the test checks them.
        page->onActionChosen(name);
        testing::drainEvents();
    }
    // The console's full contents as the runs wrote them.
    QString consoleText() { return QString::fromStdString(bloc().console()->contents()); }
    // The text the console view shows, which lags behind until the view polls again.
    QString shownConsole() { return page->findChild<ConsoleView*>()->shownText(); }
    QString path(const char* relative) { return QString::fromStdString(tree.pathText(relative)); }
    void paint()
    {
        root->repaint();
        testing::drainEvents();
    }

    qz::testing::TreeBuilder tree;
    FakeFileDialogs dialogs;
    FakeUrlLauncher urls;
    std::unique_ptr<PageHost> root;
    ShortcutPage* page = nullptr;
    std::optional<qz::ConfigRecord> prefsOpenedWith;
    PrefsResult prefsDone;
    QString shownYaml;
};

// A route with a real action and sources turns RunNow on, so the run starts while the page opens.
// It writes one command line per source, here two.
TEST_F(ShortcutPageTest, OpenedWithListAndTwoSourcesRunsAtOnceAndSettlesToIdle)
{
    open(QStringLiteral("list"), {path("photos"), path("notes")});
    paint();
    EXPECT_TRUE(page->runNow());
    EXPECT_TRUE(page->busy());
    EXPECT_EQ(page->commandLines().size(), 2);
    finishRuns();
    // The console begins with the list action's header line, not with the help, because a run
    // replaced it.
    const QString text = consoleText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("d, action=PathAction.list, config=, source=[") + path("photos")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(path("photos/a.jpg"))) << text.toStdString();
    EXPECT_TRUE(text.contains(path("notes/n.txt"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Quick Actions")));
    // After one more second of polling the view shows the whole console.
    clock.advance(1s);
    EXPECT_EQ(shownConsole(), consoleText());
    // Once the run settles, the holder goes back to idle, and its idle header with both sources
    // becomes the console's last line.
    EXPECT_TRUE(consoleText().endsWith(QStringLiteral("d, action=PathAction.idle, config=, source=[") + path("photos") +
                                       QStringLiteral(", ") + path("notes") + QStringLiteral("]\n")));
    EXPECT_FALSE(page->busy());
    EXPECT_TRUE(std::holds_alternative<ShortcutStateIdle>(bloc().state()));
}

// "idle" in the route leaves RunNow off: one "qz idle" line is shown and the console holds the
// help instead of a run.
TEST_F(ShortcutPageTest, OpenedFromHomeWithIdleShowsTheCommandLineAndTheHelp)
{
    open(QStringLiteral("idle"), {path("photos")});
    paint();
    EXPECT_FALSE(page->runNow());
    ASSERT_EQ(page->commandLines().size(), 1);
    EXPECT_TRUE(page->commandLines()[0].startsWith(QStringLiteral("qz idle ")));
    EXPECT_TRUE(std::holds_alternative<ShortcutStateIdle>(bloc().state()));
    EXPECT_TRUE(consoleText().startsWith(QStringLiteral("Quick Actions\nSelect or drag a path")));
    clock.advance(1s);
    // The help's last line shows only after a poll of the view, hence the one-second advance.
    EXPECT_TRUE(shownConsole().endsWith(QStringLiteral("See help for more details. \n")));
}

// With an empty path box a choice only raises the snack bar message and builds no lines.
TEST_F(ShortcutPageTest, ChoosingWithoutRunNowShowsTheLinesOnlyAndWithoutSourcesSaysSo)
{
    open();
    choose(QStringLiteral("list"));
    EXPECT_EQ(root->app().messenger().currentText(), QStringLiteral("empty source file/directory"));
    EXPECT_TRUE(page->commandLines().isEmpty());

    // The pasted text holds two paths and one other word; the sources come out as just the two
    // paths.
    clipboard.heldText = path("photos") + QStringLiteral(" and ") + path("notes");
    page->findChild<QToolButton*>(QStringLiteral("pasteFromClipboard"))->click();
    EXPECT_EQ(page->sources(), (QStringList{path("photos"), path("notes")}));
    choose(QStringLiteral("list"));
    // The list action's line per source: pattern "**", two spaces, the quoted source and -v.
    EXPECT_EQ(page->commandLines(),
              (QStringList{QStringLiteral("qz list --pattern=\"**\"  --source=\"") + path("photos") + "\" -v",
                           QStringLiteral("qz list --pattern=\"**\"  --source=\"") + path("notes") + "\" -v"}));
    EXPECT_FALSE(page->busy());
    EXPECT_TRUE(std::holds_alternative<ShortcutStateIdle>(bloc().state()));
    // RunNow is off, so the progress row counts 0 of the 2 lines and names no line.
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("runProgressRow"))->text(), QStringLiteral("0/2 -  "));

    // "idle" and an unknown name are both ignored, so the list lines stay.
    choose(QStringLiteral("idle"));
    choose(QStringLiteral("bogus"));
    EXPECT_TRUE(page->commandLines()[0].startsWith(QStringLiteral("qz list")));
}

// With RunNow on, the first choice starts a run. A second choice while busy changes neither the
// lines nor the run, and a choice after the run has settled starts a new one.
TEST_F(ShortcutPageTest, RunNowRunsTheChosenActionIgnoresChoicesWhileBusyAndRunsAgainAfterSettling)
{
    open();
    page->findChild<QCheckBox*>(QStringLiteral("runNowBox"))->setChecked(true);
    clipboard.heldText = path("photos");
    page->findChild<QToolButton*>(QStringLiteral("pasteFromClipboard"))->click();
    choose(QStringLiteral("list"));
    EXPECT_TRUE(page->busy());
    choose(QStringLiteral("search"));
    EXPECT_TRUE(page->commandLines()[0].startsWith(QStringLiteral("qz list")));
    finishRuns();
    EXPECT_FALSE(page->busy());
    EXPECT_EQ(consoleText().count(path("photos/b.jpg")), 1);

    choose(QStringLiteral("list"));
    EXPECT_TRUE(page->busy());
    finishRuns();
    // b.jpg still appears once after the second run because each choice clears the console first.
    EXPECT_EQ(consoleText().count(path("photos/b.jpg")), 1) << "each choice clears the console first";
    EXPECT_TRUE(consoleText().startsWith(QStringLiteral("d, action=PathAction.list")));
    // The holder's run request carries the path box's sources.
    EXPECT_EQ(bloc().runRequest().config()->sources, std::vector<std::string>{tree.pathText("photos")});
}

// A run may stay silent longer than the 4 s settle wait; the page must stay busy until the run
// itself reports that it has finished.
TEST_F(ShortcutPageTest, AQuietConsoleDoesNotEndARunThatStillWorks)
{
    // A run that writes one line and then works on without writing, until the test lets it end.
    std::atomic<bool> release{false};
    // The run function is swapped for one that writes a single line and then stays silent until
    // released.
    new RunThreads(
        [&release](PathAction, const std::vector<std::string>&, const qz::ConfigRecord&, qz::ToolLogger& console,
                   const qz::PathActionFinished& finished, const qz::VariableMap&) {
            console.writeLine("i, hashing a large file");
            while (!release)
                std::this_thread::sleep_for(1ms);
            console.writeLine("d, fdups, done.");
            finished(0);
        },
        &bloc());
    open(QStringLiteral("fdups"), {path("photos")});
    ASSERT_TRUE(testing::waitUntil([&] { return consoleText().contains(QStringLiteral("hashing")); }));
    // Six seconds of silence, more than the settle wait in finishRuns, still leave both the page
    // and the holder busy.
    clock.advance(6s);
    EXPECT_TRUE(page->busy());
    EXPECT_TRUE(std::holds_alternative<ShortcutStateBusy>(bloc().state()));

    release = true;
    finishRuns();
    EXPECT_FALSE(page->busy());
    EXPECT_TRUE(std::holds_alternative<ShortcutStateIdle>(bloc().state()));
    EXPECT_TRUE(consoleText().contains(QStringLiteral("d, fdups, done.")));
}

// Leaving the page while a run works must not keep the holder busy, or the home page could not
// start a run afterwards.
TEST_F(ShortcutPageTest, LeavingThePageMidRunLetsTheHomePageRunAfterwards)
{
    open(QStringLiteral("list"), {path("photos")});
    EXPECT_TRUE(page->busy());
    root->app().router().goNamed(QStringLiteral("home"));
    testing::drainEvents();
    auto* home = qobject_cast<HomePage*>(root->app().router().currentPage());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(bloc().runner().waitForDone(10000));
    testing::drainEvents();
    // Once the run finished on its worker thread, the holder is idle again even though the page
    // that started it is gone.
    EXPECT_TRUE(std::holds_alternative<ShortcutStateIdle>(bloc().state())) << "the page that left handed its run back";

    home->runListOrSearch(path("photos"));
    testing::drainEvents();
    EXPECT_TRUE(home->busy());
    finishRuns();
    EXPECT_TRUE(consoleText().contains(path("photos/a.jpg"))) << consoleText().toStdString();
    EXPECT_FALSE(home->busy());
}

// Sources from an adopted record and sources pasted afterwards are used together, and the record's
// sources follow the path box.
TEST_F(ShortcutPageTest, RunsActOnThePathBoxAlsoWithAnAdoptedRecord)
{
    open();
    page->openSettings();
    ASSERT_TRUE(prefsOpenedWith);
    qz::ConfigRecord edited = *prefsOpenedWith;
    edited.sources = {tree.pathText("notes")};
    prefsDone(edited);
    ASSERT_EQ(page->sources(), QStringList{path("notes")});

    clipboard.heldText = path("photos");
    page->findChild<QToolButton*>(QStringLiteral("pasteFromClipboard"))->click();
    page->findChild<QCheckBox*>(QStringLiteral("runNowBox"))->setChecked(true);
    choose(QStringLiteral("list"));
    // Two lines: one for the record's "notes" and one for the pasted "photos".
    EXPECT_EQ(page->commandLines().size(), 2);
    finishRuns();
    EXPECT_TRUE(consoleText().contains(path("notes/n.txt"))) << consoleText().toStdString();
    EXPECT_TRUE(consoleText().contains(path("photos/a.jpg"))) << consoleText().toStdString();
    // The record's sources now match the path box, in the order the paths were added.
    EXPECT_EQ(page->record()->sources, (std::vector<std::string>{tree.pathText("notes"), tree.pathText("photos")}));
}

// Starts each program and ends it only when the test says so.
class HeldProgramRunner final : public ProgramRunner {
public:
    void start(const ProgramRequest&, ProgramFinished finished) override { m_finished = std::move(finished); }
    void finish()
    {
        // The stored callback is emptied before the call, so running() reads false from then on.
        ProgramFinished finished = std::exchange(m_finished, {});
        finished(ProgramResult{.started = true, .standardOutput = "slow done\n"});
    }
    bool running() const { return static_cast<bool>(m_finished); }

private:
    ProgramFinished m_finished;
};

// A script line that prints nothing for longer than the settle wait still holds the page busy
// until its program ends.
TEST_F(ShortcutPageTest, AQuietBatchLineIsNoEndOfTheBatch)
{
    HeldProgramRunner programs;
    platform.programRunner = &programs;
    open(QStringLiteral("idle"), {path("notes")});
    page->runScriptLinesFromPage({QStringLiteral("sleep 10")});
    testing::drainEvents();
    ASSERT_TRUE(programs.running());
    EXPECT_TRUE(page->busy());
    clock.advance(6s);
    testing::drainEvents();
    EXPECT_TRUE(page->busy()) << "the line still runs";
    // Script batches do not move the holder into its busy state; only the page counts itself busy.
    EXPECT_TRUE(std::holds_alternative<ShortcutStateIdle>(bloc().state()));

    programs.finish();
    testing::drainEvents();
    EXPECT_FALSE(page->busy());
    EXPECT_TRUE(consoleText().contains(QStringLiteral("slow done"))) << consoleText().toStdString();
}

// An adopted record's HOME define becomes the app variable HOME. Command lines expand "~" against
// it, and script lines get it in their environment.
TEST_F(ShortcutPageTest, BatchRunsSeeTheHomeOfTheAdoptedRecord)
{
    tree.file("home/docs/d.txt", "d");
    FakeProgramRunner programs;
    platform.programRunner = &programs;
    open();
    adoptRecordWithHome(tree.pathText("home"));
    EXPECT_EQ(root->variables().values().at("HOME"), tree.pathText("home"));

    // "~/docs" resolves under the record's home, so the run lists home/docs/d.txt.
    page->runCommandLinesFromPage({QStringLiteral("qz list --source=~/docs -v")});
    ASSERT_TRUE(bloc().runner().waitForDone(10000));
    testing::drainEvents();
    EXPECT_TRUE(consoleText().contains(path("home/docs/d.txt"))) << consoleText().toStdString();

    page->runScriptLinesFromPage({QStringLiteral("echo hi")});
    testing::drainEvents();
    ASSERT_EQ(programs.requests().size(), 1u);
    ASSERT_TRUE(programs.requests()[0].environment);
    // The program request carries HOME in its environment set to the record's home.
    EXPECT_EQ(programs.requests()[0].environment->value(QStringLiteral("HOME")), path("home"));
}

// An archive password in the record is never written on a line or into the console. A line that
// passes one is masked on the progress row, and the YAML preview masks it too.
TEST_F(ShortcutPageTest, ArchivePasswordsAreShownMaskedAndRunAsTheyAre)
{
    tree.dir("docs");
    open(QStringLiteral("idle"), {path("notes")});
    // The record is changed straight through the page's handle, without a Prefs round trip, before
    // the archive lines are built.
    page->record()->archive.password = "s3cret";
    page->record()->archive.target = tree.pathText("archives");
    choose(QStringLiteral("archive"));
    ASSERT_EQ(page->commandLines().size(), 1);
    // qz's archive command takes no password: the line leaves it out, and the console says so.
    EXPECT_FALSE(page->commandLines()[0].contains(QStringLiteral("--password")))
        << page->commandLines()[0].toStdString();
    EXPECT_TRUE(consoleText().contains(
        QString::fromLatin1(kArchivePasswordNote.data(), static_cast<qsizetype>(kArchivePasswordNote.size()))));

    // Runs the archive line that leaves the password out; the console echoes the command and notes
    // that no password can be given.
    page->runCommandLinesFromPage(page->commandLines());
    ASSERT_TRUE(bloc().runner().waitForDone(10000));
    testing::drainEvents();
    EXPECT_TRUE(consoleText().contains(QStringLiteral("i, cmd: qz archive"))) << consoleText().toStdString();
    EXPECT_TRUE(consoleText().contains(QStringLiteral("archive password cannot be given")));
    EXPECT_FALSE(consoleText().contains(QStringLiteral("s3cret"))) << consoleText().toStdString();
    // One line, one done: "1/1 - run done."
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("runProgressRow"))->text(), QStringLiteral("1/1 - run done."));

    // The progress row shows each line as it starts, masked; a line qz cannot run fails its row.
    page->runCommandLinesFromPage(
        {QStringLiteral("qz list --source=") + path("notes") + QStringLiteral(" --password=s3cret")});
    ASSERT_TRUE(bloc().runner().waitForDone(10000));
    testing::drainEvents();
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("runProgressRow"))->text().contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(
        page->findChild<QLabel*>(QStringLiteral("runProgressRow"))->text().endsWith(QStringLiteral(" - failed")))
        << page->findChild<QLabel*>(QStringLiteral("runProgressRow"))->text().toStdString();
    clock.advance(1s);
    testing::drainEvents();
    testing::saveScreens(*root, QStringLiteral("shortcut-batch-line-failed"));

    // A preview built on its own shows that the YAML text area masks the password value as
    // "*****".
    YamlPreviewPage preview(root->app().router(), QStringLiteral("archive:\n  password: s3cret\n"));
    EXPECT_EQ(preview.textArea()->toPlainText(), QStringLiteral("archive:\n  password: *****\n"));
}

TEST_F(ShortcutPageTest, StatesFromElsewhere)
{
    open();
    clipboard.heldText = path("notes");
    page->findChild<QToolButton*>(QStringLiteral("pasteFromClipboard"))->click();

    // A busy state of another page while RunNow is off: the lines follow it and the page waits for
    // the console to settle, but nothing runs.
    bloc().add(ShortcutListEvent({tree.pathText("photos")}));
    // Another page's list event makes the page busy and rebuilds its lines for that event's
    // sources, although RunNow is off.
    testing::drainEvents();
    EXPECT_TRUE(page->busy());
    EXPECT_TRUE(page->commandLines()[0].contains(path("photos")));
    // With nothing running, the 4 s settle wait is enough to end the busy state.
    clock.advance(4s);
    EXPECT_FALSE(page->busy());
    EXPECT_FALSE(consoleText().contains(path("photos/a.jpg")));

    // An idle state of another page leaves the sources; a second start's opens the page with its own.
    bloc().add(ShortcutIdleEvent({tree.pathText("photos")}));
    // An idle event that is not a second start leaves the path box as it was.
    testing::drainEvents();
    EXPECT_EQ(page->sources(), QStringList{path("notes")});
    // The third argument marks a second start: the router opens a new quick-actions page, so
    // `page` is looked up again.
    bloc().add(ShortcutIdleEvent({tree.pathText("photos")}, {}, true));
    testing::drainEvents();
    page = qobject_cast<ShortcutPage*>(root->app().router().currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sources(), QStringList{path("photos")});
    // The new page has RunNow off because the event's action is idle.
    EXPECT_FALSE(page->runNow());

    // A refusal goes into the console, once.
    bloc().add(ShortcutListEvent({}));
    testing::drainEvents();
    // A list event with no sources is refused with an error line and starts no run.
    EXPECT_TRUE(consoleText().endsWith(QStringLiteral("e: empty source.\n")));
    bloc().add(ShortcutListEvent({}, {}, true));
    testing::drainEvents();
    // A refusal that comes as a second start is written too, so the line appears twice, once per
    // event.
    EXPECT_EQ(consoleText().count(QStringLiteral("e: empty source.")), 2) << consoleText().toStdString();
    EXPECT_FALSE(page->busy());
}

// availableActions reads the stored plugins text as a comma list. It always offers list and search
// first, then the stored names, trimmed, skipping duplicates of those two and unknown names. An
// empty text offers 11 actions.
TEST_F(ShortcutPageTest, TheChooserOffersListSearchAndTheStoredPlugins)
{
    struct Case {
        QString stored;
        std::vector<PathAction> offered;
    };
    const Case cases[] = {
        {QStringLiteral(" mirror , list,bogus"), {PathAction::list, PathAction::search, PathAction::mirror}},
        {QStringLiteral("wipe"), {PathAction::list, PathAction::search, PathAction::wipe}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(availableActions(c.stored), c.offered);
    EXPECT_EQ(availableActions(QString()).size(), 11u);

    // With "mirror, list" stored, the chooser offers list, search and mirror, selects nothing, and
    // shows the "RunAction" placeholder.
    writePreference(root->context().stores.plugins, QStringLiteral("mirror, list"));
    open();
    QComboBox* box = page->findChild<LabeledDropdown*>(QStringLiteral("actionChooser"))->comboBox();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), QStringLiteral("mirror"));
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->placeholderText(), QStringLiteral("RunAction"));
}

// The record returned from Prefs replaces the page's: its sources, scripts, size filter and target
// define reach the path box, the script lines, the bounds labels and the holder's work folder.
TEST_F(ShortcutPageTest, TheAdoptedRecordOfThePrefsPageBecomesThePages)
{
    open();
    page->findChild<QToolButton*>(QStringLiteral("settingsButton"))->click();
    ASSERT_TRUE(prefsOpenedWith);
    qz::ConfigRecord edited = *prefsOpenedWith;
    edited.os = "";
    edited.sources = {tree.pathText("notes")};
    edited.scripts = {"echo done"};
    edited.sizeGe = "1K";
    edited.define = {{"qz_target_dir", tree.pathText("out")}};
    prefsDone(edited);
    EXPECT_TRUE(page->showPrefs());
    EXPECT_EQ(page->sources(), QStringList{path("notes")});
    EXPECT_EQ(page->scriptLines(), QStringList{QStringLiteral("echo done")});
    // The empty os comes back filled in as "linux", the system the test expects to run on.
    EXPECT_EQ(page->record()->os, "linux");
    EXPECT_EQ(bloc().workDir(), tree.pathText("out"));
    // The page and the holder's run request share the same record handle.
    EXPECT_EQ(bloc().runRequest().config(), page->record());
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("sizeGeLabel"))->isVisibleTo(page));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("sizeGeLabel"))->text(), QStringLiteral(">=1K"));

    // A record of another system is refused and changes nothing.
    page->openSettings();
    edited.os = "windows";
    edited.sources = {tree.pathText("photos")};
    prefsDone(edited);
    EXPECT_EQ(page->sources(), QStringList{path("notes")});
}

// With the app's real tools, the settings button pushes the Prefs page over the quick-actions page
// with its record, and the record Prefs returns is adopted once that page is popped.
TEST_F(ShortcutPageTest, ThePrefsPageOpensOverThePageAndItsEditedRecordComesBack)
{
    auto* shortcut = new ShortcutPage(root->context(), *shortcutBloc, root->variables(),
                                      appShortcutPageTools(root->context()), QStringLiteral("idle"), path("notes"));
    root->app().router().pushPage(shortcut);
    shortcut->findChild<QToolButton*>(QStringLiteral("settingsButton"))->click();
    testing::drainEvents();
    auto* editor = qobject_cast<PrefsPage*>(root->app().router().currentPage());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->config().sources, std::vector<std::string>{tree.pathText("notes")});
    editor->returnEditedConfig();
    testing::drainEvents();
    EXPECT_EQ(root->app().router().currentPage(), shortcut);
    EXPECT_TRUE(shortcut->showPrefs());
    EXPECT_EQ(shortcut->record(), bloc().runRequest().config()) << "the adopted record is the quick actions'";
    EXPECT_EQ(shortcut->record()->sources, std::vector<std::string>{tree.pathText("notes")});
    // The returned record carries one command.
    EXPECT_EQ(shortcut->record()->commands.size(), 1u);
}

// Command lines run as a batch in process and report "1/1 - run done." on the progress row when
// they finish.
TEST_F(ShortcutPageTest, TheCommandLinesRunAsABatch)
{
    open(QStringLiteral("idle"), {path("notes")});
    choose(QStringLiteral("list"));
    page->runCommandLinesFromPage(page->commandLines());
    ASSERT_TRUE(bloc().runner().waitForDone(10000));
    testing::drainEvents();
    EXPECT_TRUE(consoleText().contains(path("notes/n.txt"))) << consoleText().toStdString();
    EXPECT_FALSE(page->busy());
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("runProgressRow"))->text(), QStringLiteral("1/1 - run done."));

    // A line that is not a qz command fails the check with a "subcmd" error line that ends the
    // console with a line feed.
    page->runCommandLinesFromPage({QStringLiteral("rm -rf /")});
    EXPECT_TRUE(consoleText().endsWith(QStringLiteral("\n"))) << consoleText().toStdString();
    EXPECT_TRUE(consoleText().contains(QStringLiteral("e, check cmd, err: subcmd rm -rf /")))
        << consoleText().toStdString();
}

// Script lines run as child programs in the documents base folder. A line naming an undefined
// variable fails the check for the whole batch, so no program starts.
TEST_F(ShortcutPageTest, TheScriptLinesRunAsChildProcessesInTheDocumentsFolder)
{
    FakeProgramRunner programs(
        [](const ProgramRequest&) { return ProgramResult{.started = true, .standardOutput = "hello\n"}; });
    platform.programRunner = &programs;
    open();
    page->runScriptLinesFromPage({QStringLiteral("echo hello"), QStringLiteral("echo $UNDEFINED_NAME_QV")});
    EXPECT_TRUE(consoleText().contains(QStringLiteral("e, check cmd, err: undef"))) << consoleText().toStdString();
    EXPECT_TRUE(programs.requests().empty());

    page->runScriptLinesFromPage({QStringLiteral("echo hello")});
    ASSERT_TRUE(testing::waitUntil([&] { return consoleText().contains(QStringLiteral("hello\n")); }));
    testing::drainEvents();
    ASSERT_EQ(programs.requests().size(), 1u);
    // The program's working folder is the documents base folder of the test's config.
    EXPECT_EQ(programs.requests()[0].workingDirectory, config.documentsBaseDir());
    EXPECT_FALSE(page->busy());
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("runProgressRow"))->text(), QStringLiteral("1/0 - run done."));
}

// With a Chinese locale the help's heading is written in Chinese.
TEST_F(ShortcutPageTest, TheHelpIsWrittenInThePagesLanguage)
{
    root->app().setLocale(QLocale(QStringLiteral("zh_CN")));
    open();
    paint();
    EXPECT_TRUE(consoleText().startsWith(QStringLiteral("快捷操作\n"))) << consoleText().toStdString();
}

// The YAML view needs sources and an action; without them only a snack bar message appears and no
// preview opens.
TEST_F(ShortcutPageTest, ViewShowsTheActionsYamlOnceThereIsAnAction)
{
    open();
    page->showActionAsYaml();
    EXPECT_EQ(root->app().messenger().currentText(), QStringLiteral("required file/directory and action"));
    EXPECT_TRUE(shownYaml.isEmpty());

    open(QStringLiteral("idle"), {path("notes")});
    page->showActionAsYaml();
    // The YAML holds the source path and the qz idle command line.
    EXPECT_TRUE(shownYaml.contains(path("notes"))) << shownYaml.toStdString();
    EXPECT_TRUE(shownYaml.contains(QStringLiteral("qz idle"))) << shownYaml.toStdString();
    const std::vector<LogEntry> entries = logger.history();
    // The tool's answer "edited" is the last entry in the log.
    EXPECT_EQ(entries.back().message, QStringLiteral("rtn : edited"));

    // Help opens exactly one URL through the URL launcher.
    page->openHelp();
    ASSERT_EQ(urls.launched.size(), 1);
}

// When the record defines its own HOME, a pasted folder under the login home is written out in
// full rather than as "~", because the run resolves "~" against the record's home instead.
TEST_F(ShortcutPageTest, TheLinesShowTheFoldersTheRunActsOnWhenTheRecordHasAHomeOfItsOwn)
{
    tree.file("home/keep/k.txt", "k");
    open();
    adoptRecordWithHome(tree.pathText("home"));

    // A folder under the login home, which "~" means to the user: the run's home is another.
    const QString pasted = QString::fromStdString(qz::path::join(qz::homeDirectory(), "keep"));
    // The pasted folder lies under the login home, not under the record's home.
    clipboard.heldText = pasted;
    page->findChild<QToolButton*>(QStringLiteral("pasteFromClipboard"))->click();
    choose(QStringLiteral("list"));
    ASSERT_EQ(page->commandLines().size(), 1);
    EXPECT_TRUE(page->commandLines()[0].contains(QStringLiteral("--source=\"") + pasted + QStringLiteral("\"")))
        << page->commandLines()[0].toStdString();
    page->runCommandLinesFromPage(page->commandLines());
    ASSERT_TRUE(bloc().runner().waitForDone(10000));
    testing::drainEvents();
    // Running the line does not list home/keep, so the shown path is not resolved against the
    // record's home.
    EXPECT_FALSE(consoleText().contains(path("home/keep/k.txt"))) << "the record's home is not the folder shown";
}

// Editing the path box after a choice rebuilds the chosen action's lines, and running them acts
// only on what they show.
TEST_F(ShortcutPageTest, TheCommandLinesFollowThePathBoxAndRunWhatTheyShow)
{
    open();
    clipboard.heldText = path("photos");
    page->findChild<QToolButton*>(QStringLiteral("pasteFromClipboard"))->click();
    choose(QStringLiteral("list"));
    // Clearing the box and pasting "notes" leaves one line, built for notes only.
    page->findChild<QToolButton*>(QStringLiteral("deleteBoxContents"))->click();
    clipboard.heldText = path("notes");
    page->findChild<QToolButton*>(QStringLiteral("pasteFromClipboard"))->click();
    ASSERT_EQ(page->commandLines().size(), 1);
    EXPECT_TRUE(page->commandLines()[0].contains(path("notes"))) << page->commandLines()[0].toStdString();
    page->runCommandLinesFromPage(page->commandLines());
    ASSERT_TRUE(bloc().runner().waitForDone(10000));
    testing::drainEvents();
    EXPECT_TRUE(consoleText().contains(path("notes/n.txt"))) << consoleText().toStdString();
    EXPECT_FALSE(consoleText().contains(path("photos/a.jpg"))) << consoleText().toStdString();
}

// A pattern saved through the home page's settings is the same record the quick-actions page shows
// and builds its lines from.
TEST_F(ShortcutPageTest, AFilterSavedOnTheHomePageIsTheQuickActionsPagesToo)
{
    root->app().router().go(QStringLiteral("/home"));
    testing::drainEvents();
    auto* home = qobject_cast<HomePage*>(root->app().router().currentPage());
    ASSERT_NE(home, nullptr);
    home->findChild<QToolButton*>(QStringLiteral("homeSettings"))->click();
    ASSERT_TRUE(prefsOpenedWith);
    qz::ConfigRecord edited = *prefsOpenedWith;
    edited.pattern = "**.txt";
    prefsDone(edited);
    // The home page's filter summary shows the saved pattern.
    EXPECT_EQ(home->findChild<FilterSummary*>()->text(), QStringLiteral("filter: --pattern=\"**.txt\""));

    open(QStringLiteral("list"), {path("photos"), path("notes")});
    EXPECT_EQ(page->findChild<FilterSummary*>()->text(), QStringLiteral("filter: --pattern=\"**.txt\""));
    // The quick-actions page opened afterwards shows the same filter and puts the pattern on its
    // lines.
    EXPECT_TRUE(page->commandLines()[0].contains(QStringLiteral("--pattern=\"**.txt\"")));
    finishRuns();
    testing::saveScreens(*root, QStringLiteral("shortcut-saved-filter"));
    EXPECT_TRUE(consoleText().contains(path("notes/n.txt"))) << consoleText().toStdString();
    // "**.txt" lets n.txt through and drops a.jpg.
    EXPECT_FALSE(consoleText().contains(path("photos/a.jpg"))) << consoleText().toStdString();
}

// Two identical second starts while a held run works: the second opens a page but neither clears
// the console nor starts another run.
TEST_F(ShortcutPageTest, TheSameSecondStartTwiceWhileItsRunWorksRunsOnceAndKeepsEveryLine)
{
    HeldRun held(bloc());
    // The third argument marks the event as a second start, which opens the quick-actions page and
    // starts the held run.
    bloc().add(ShortcutListEvent({tree.pathText("photos")}, {}, true));
    testing::drainEvents();
    ASSERT_TRUE(testing::waitUntil([&] { return consoleText().contains(QStringLiteral("first line")); }));
    bloc().add(ShortcutListEvent({tree.pathText("photos")}, {}, true));
    testing::drainEvents();
    // The page the second start opened is the one checked from here on.
    page = qobject_cast<ShortcutPage*>(root->app().router().currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(consoleText().contains(QStringLiteral("first line"))) << "the console is not cleared";
    EXPECT_TRUE(page->busy());

    held.release = true;
    ASSERT_TRUE(bloc().runner().waitForDone(10000));
    testing::drainEvents();
    // The page the second start opened shows the run's end at once, not at its next poll.
    EXPECT_TRUE(shownConsole().contains(QStringLiteral("last line of the run"))) << shownConsole().toStdString();
    finishRuns();
    // One run in all, and its first and last lines keep their order.
    EXPECT_EQ(held.runs, 1);
    const QString text = consoleText();
    EXPECT_LT(text.indexOf(QStringLiteral("first line")), text.indexOf(QStringLiteral("last line")));
    EXPECT_TRUE(std::holds_alternative<ShortcutStateIdle>(bloc().state()));
}

// A request while a run works is refused with kRunInProgressLine, once per request, from this page
// and from the home page alike; the running run keeps its lines.
TEST_F(ShortcutPageTest, AnotherRequestWhileARunWorksIsRefusedWithALine)
{
    HeldRun held(bloc());
    open(QStringLiteral("list"), {path("photos")});
    ASSERT_TRUE(testing::waitUntil([&] { return consoleText().contains(QStringLiteral("first line")); }));
    const QString refused = QString::fromLatin1(ShortcutBloc::kRunInProgressLine.data(),
                                                static_cast<qsizetype>(ShortcutBloc::kRunInProgressLine.size()));
    // A batch line from this page is the first refused request.
    page->runCommandLinesFromPage({QStringLiteral("qz list --source=") + path("notes")});
    EXPECT_EQ(consoleText().count(refused), 1);
    clock.advance(1s);
    testing::drainEvents();
    testing::saveScreens(*root, QStringLiteral("shortcut-refused-while-running"));

    root->app().router().goNamed(QStringLiteral("home"));
    testing::drainEvents();
    auto* home = qobject_cast<HomePage*>(root->app().router().currentPage());
    ASSERT_NE(home, nullptr);
    // A home-page run is refused too, so the refusal line now appears twice.
    home->runListOrSearch(path("notes"));
    testing::drainEvents();
    EXPECT_EQ(consoleText().count(refused), 2) << consoleText().toStdString();
    EXPECT_TRUE(consoleText().contains(QStringLiteral("first line"))) << "the run's lines are kept";

    held.release = true;
    finishRuns();
    EXPECT_EQ(held.runs, 1);
    EXPECT_TRUE(consoleText().contains(QStringLiteral("last line of the run")));
    // The refused "notes" request never ran.
    EXPECT_FALSE(consoleText().contains(path("notes/n.txt")));
}

// Screenshots of the empty page, of the page with paths and lines, of a run in progress and of its
// results.
TEST_F(ShortcutPageTest, Screens)
{
    open();
    paint();
    clock.advance(1s);
    testing::saveScreens(*root, QStringLiteral("shortcut-empty"));

    clipboard.heldText = path("photos") + QStringLiteral(" ") + path("notes");
    page->findChild<QToolButton*>(QStringLiteral("pasteFromClipboard"))->click();
    choose(QStringLiteral("list"));
    clock.advance(1s);
    testing::saveScreens(*root, QStringLiteral("shortcut-paths"));

    page->findChild<QCheckBox*>(QStringLiteral("runNowBox"))->setChecked(true);
    // RunNow is on, so choosing list again starts the run; 400 ms into it the page is captured
    // while it is busy.
    page->onActionChosen(QStringLiteral("list"));
    testing::drainEvents();
    clock.advance(400ms);
    testing::saveScreens(*root, QStringLiteral("shortcut-running"));
    finishRuns();
    testing::saveScreens(*root, QStringLiteral("shortcut-results"));
}

// A finished run whose console holds 186,000 lines: one second later the view has caught up and
// shows the whole text.
TEST_F(ShortcutPageTest, ScreensOfALongFinishedRun)
{
    // "/data/tree" serves only as text on the lines and in the listing.
    open(QStringLiteral("idle"), {QStringLiteral("/data/tree")});
    paint();
    choose(QStringLiteral("list"));
    // The listing is written straight into the console, and the view must catch up with it through
    // its polls.
    writeLongListing(*bloc().console(), "/data/tree");
    clock.advance(1s);
    testing::drainEvents();
    auto* view = page->findChild<ConsoleView*>();
    EXPECT_FALSE(view->catchingUp());
    EXPECT_EQ(view->shownText().size(), consoleText().size());
    testing::saveScreens(*root, QStringLiteral("shortcut-long-run"));
}

}  // namespace
}  // namespace qv
