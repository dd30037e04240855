/*
 * Drives a real HomePage inside a host built by ShortcutWorld, with fake file dialogs, URL
 * launcher and system opener, a small file tree, and a clock the tests step by hand. Each test
 * calls open(), which builds a fresh host, routes it to "/home" and fetches the page. The test
 * then types into the source field or calls the page's public methods. It checks the shared
 * console, the bloc's states, the router's location, the records handed to the Prefs opener and
 * the logger's history. The first-frame checks and quit are swapped for counters unless realChecks
 * is set, and screens are saved at chosen points.
 */
#include "work/home_page/home_page.h"

#include "core/controls/menu_button.h"
#include "core/l10n/app_localizations.h"
#include "engine/platform/home_path.h"
#include "online/notices/notice_storage.h"
#include "online/notices/notice_dialog.h"
#include "platform/file_dialogs/testing/fake_file_dialogs.h"
#include "platform/system_opener/testing/fake_system_opener.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/screenshots.h"
#include "testing/tree_builder.h"
#include "work/console/console_view.h"
#include "work/home_page/home_help_text.h"
#include "work/quick_actions/shortcut_bloc.h"
#include "work/quick_actions/testing/shortcut_world.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

// The console of a finished listing of 186,000 files, as the list action writes it.
void writeLongListing(qz::ConsoleBufferLogger& console, const std::string& root)
{
    // The header names the list action with the root as the only source. Then 186,000 file lines
    // follow, 500 to a directory (file_0 to file_499 in dir_0, file_185999 in dir_371), and
    // finally the done line.
    console.writeLine("d, action=PathAction.list, config=, source=[" + root + "]");
    for (int i = 0; i < 186000; ++i)
        console.writeLine(root + "/dir_" + std::to_string(i / 500) + "/file_" + std::to_string(i) + ".txt");
    console.writeLine("d, list, done.");
}

// The members this fixture uses without declaring them (platform, clock, logger, config,
// shortcutBloc, makeHost) come from ShortcutWorld.
class HomePageTest : public ::testing::Test, protected testing::ShortcutWorld {
protected:
    HomePageTest()
    {
        // The fakes are set in the constructor, so they are already in place when any open()
        // builds the host.
        platform.fileDialogs = &dialogs;
        platform.urlLauncher = &launcher;
        platform.systemOpener = &opener;
        // alpha.txt holds the text the regular-expression test searches for, and gamma.txt sits
        // one directory down, so finding it in the console shows that the listing went below src.
        tree.file("src/alpha.txt", "needle one\n").file("src/beta.log", "nothing\n").file("src/deep/gamma.txt", "x");
    }

    // Each call replaces the host, so a test can open several times and each time gets a new page
    // with a new first frame. consoleText is written after the host is built but before "/home" is
    // opened.
    void open(const QString& consoleText = {})
    {
        // The other routes get a bare widget, because navigation is checked only by the router's
        // location.
        auto other = [](const RouteMatch&) { return new QWidget; };
        auto pages = [this, other](const AppContext&) {
            return QMap<QString, AppRouter::PageFactory>{
                {QStringLiteral("/home"),
                 [this](const RouteMatch&) {
                     // The tools are built anew for each page: the checks and quit only count, and
                     // Prefs is answered at once.
                     HomePageTools tools;
                     if (!realChecks)
                         tools.startChecks = [this](QWidget&, const AppContext&) { ++checks; };
                     // The answer is whatever `edited` holds at the click, so a test steers each
                     // round by setting it first; nullopt stands for leaving Prefs without a
                     // result.
                     tools.openPrefs = [this](const qz::ConfigRecord& record, PrefsResult done) {
                         opened.push_back(record);
                         done(edited);
                     };
                     tools.quit = [this] { ++quits; };
                     return new HomePage(root->context(), *shortcutBloc, root->variables(), tools);
                 }},
                {QStringLiteral("/shortcut"), other},
                {QStringLiteral("/plan"), other},
                {QStringLiteral("/setting"), other},
                {QStringLiteral("/register"), other}};
        };
        root = makeHost(pages);
        if (!consoleText.isEmpty())
            bloc().console()->write(consoleText.toStdString());
        root->resize(1024, 700);
        root->show();
        root->app().router().go(QStringLiteral("/home"));
        // Lets the routing and the page's first frame run before the page is looked up.
        testing::drainEvents();
        // qobject_cast yields null when the current page is not a HomePage, which the assertion
        // reports.
        page = qobject_cast<HomePage*>(root->app().router().currentPage());
        ASSERT_NE(page, nullptr);
    }

    // Destroys the host and its page while the fakes and the tree it was built over still exist.
    void TearDown() override { root.reset(); }

    ShortcutBloc& bloc() const { return *shortcutBloc; }
    std::string console() const { return bloc().console()->contents(); }
    QString source(const char* relative) const { return QString::fromStdString(tree.pathText(relative)); }
    QLineEdit* field() const { return page->findChild<QLineEdit*>(); }
    // Steps the clock until the console has settled and the page has gone idle.
    bool settle()
    {
        // Each poll steps the clock by one second, so clock-driven timers such as the console's
        // poll can fire. The result is whether waitUntil saw the page idle.
        return testing::waitUntil([&] {
            clock.advance(1s);
            return !page->busy();
        });
    }
    // Types `text` into the source field and presses Enter.
    void enter(const QString& text)
    {
        // Clearing first makes the typed text replace the previous source instead of adding to it.
        field()->clear();
        QTest::keyClicks(field(), text);
        QTest::keyClick(field(), Qt::Key_Return);
        testing::drainEvents();
    }

    qz::testing::TreeBuilder tree;
    FakeFileDialogs dialogs;
    FakeUrlLauncher launcher;
    FakeSystemOpener opener;
    std::unique_ptr<PageHost> root;
    HomePage* page = nullptr;
    int checks = 0;
    int quits = 0;
    bool realChecks = false;
    std::vector<qz::ConfigRecord> opened;    // what the Prefs page was opened with
    std::optional<qz::ConfigRecord> edited;  // what it hands back
};

TEST_F(HomePageTest, EnterListsTheTypedPathIntoTheConsoleAndSettlesIdle)
{
    open();
    clock.advance(1s);  // the console view shows the help text at its next poll
    testing::saveScreens(*root, QStringLiteral("home"));
    std::vector<ShortcutState> states;
    bloc().listen(page, [&](const ShortcutState& state) { states.push_back(state); });
    enter(source("src"));
    // The run has already started once Enter's events are drained.
    EXPECT_TRUE(page->busy());
    ASSERT_TRUE(testing::waitUntil([&] { return console().find("gamma.txt") != std::string::npos; })) << console();
    EXPECT_NE(console().find("alpha.txt"), std::string::npos);
    // The help text written at the first frame no longer appears, so the run cleared the console
    // first.
    EXPECT_EQ(console().find("File Search"), std::string::npos);  // the help text was cleared
    EXPECT_EQ(page->record()->sources, std::vector<std::string>{tree.pathText("src")});
    ASSERT_TRUE(settle());
    testing::drainEvents();
    // At least two states are expected: the first carries the list action and the last is idle.
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(stateFields(states.front()).action, qz::PathAction::list);
    EXPECT_TRUE(std::holds_alternative<ShortcutStateIdle>(states.back()));
    clock.advance(400ms);  // the busy layer's fade-out
    testing::saveScreens(*root, QStringLiteral("home-results"));
}

TEST_F(HomePageTest, ScreensOfALongFinishedRun)
{
    open();
    clock.advance(1s);
    // Removes the help text so that the console holds exactly the listing the view is compared
    // with.
    bloc().console()->clear();
    writeLongListing(*bloc().console(), "/data/tree");
    clock.advance(1s);
    testing::drainEvents();
    auto* view = page->findChild<ConsoleView*>();
    EXPECT_FALSE(view->catchingUp());
    // QString::size counts UTF-16 units and std::string::size counts bytes; they agree here
    // because the listing is all ASCII.
    EXPECT_EQ(view->shownText().size(), static_cast<qsizetype>(console().size()));
    testing::saveScreens(*root, QStringLiteral("home-long-run"));
}

TEST_F(HomePageTest, TypedPathsAreResolvedBeforeTheRun)
{
    open();
    const std::string home = qz::homeDirectory(root->variables().values());
    struct Case {
        QString typed;
        std::string source;
    };
    // "~" expands to the home directory only at the very start and followed by "/". "~someone/x"
    // and " ~/x" instead get "%USERPROFILE%" in place of the tilde. The leading space is kept, so
    // runListOrSearch does not trim.
    const Case kCases[] = {
        {QStringLiteral("."), QDir::currentPath().toStdString()},
        {QStringLiteral("./sub/../x"), QDir::current().filePath(QStringLiteral("x")).toStdString()},
        {QStringLiteral("~/Downloads"), home + "/Downloads"},
        {QStringLiteral("~someone/x"), "%USERPROFILE%someone/x"},
        {QStringLiteral(" ~/x"), " %USERPROFILE%/x"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed.toStdString());
        page->runListOrSearch(c.typed);
        EXPECT_EQ(page->sourceText().toStdString(), c.source);
        EXPECT_EQ(page->record()->sources, std::vector<std::string>{c.source});
        // Each run has to settle before the next case starts, so no two runs overlap.
        ASSERT_TRUE(settle());
    }
}

TEST_F(HomePageTest, AnEmptyTextDoesNothing)
{
    open();
    bloc().console()->clear();
    bloc().console()->write("kept\n");
    page->onSourceChanged(source("src"));
    const QString before = page->sourceText();
    // Neither Enter on an empty field nor an empty edit starts a run, clears the console or drops
    // the source set above.
    enter(QString());
    page->onSourceChanged(QString());
    EXPECT_FALSE(page->busy());
    EXPECT_EQ(console(), "kept\n");
    EXPECT_EQ(page->sourceText(), before);
}

TEST_F(HomePageTest, ARegularExpressionSearches)
{
    open();
    // record() hands out the page's shared record, so setting a regular expression on it turns the
    // next run into a search.
    page->record()->search.regexp = "needle";
    std::vector<ShortcutState> states;
    bloc().listen(page, [&](const ShortcutState& state) { states.push_back(state); });
    page->runListOrSearch(source("src"));
    ASSERT_TRUE(testing::waitUntil([&] { return console().find("needle one") != std::string::npos; })) << console();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(stateFields(states.front()).action, qz::PathAction::search);
    ASSERT_TRUE(settle());
}

TEST_F(HomePageTest, StatesFromTheCommandLineAreIgnored)
{
    open();
    // Opening the shortcut page may destroy the home page; the QPointer then reads null and the
    // listener stops asking it.
    QPointer<HomePage> home(page);
    bool sawBusy = false;
    bloc().listen(page, [&](const ShortcutState&) { sawBusy = sawBusy || (home && home->busy()); });
    // The final true marks an event that came from the command line. The home page must not take
    // it up, but the bloc still routes to the shortcut page.
    bloc().add(shortcutEventFor(qz::PathAction::list, {tree.pathText("src")}, {}, true));
    testing::drainEvents();
    for (int tick = 0; tick < 5; ++tick)
        clock.advance(1s);
    testing::drainEvents();
    EXPECT_FALSE(sawBusy);
    EXPECT_EQ(console().find("alpha.txt"), std::string::npos) << console();
    EXPECT_TRUE(root->app().router().currentLocation().startsWith(QStringLiteral("/shortcut?action=list")));
}

TEST_F(HomePageTest, TheBarAndTheMenuLeadToTheOtherPages)
{
    struct Case {
        const char* button;  // a bar button, or a menu item
        const char* location;
    };
    const Case kCases[] = {
        {"homeScheduler", "/plan"},
        {"config", "/setting"},
        {"register", "/register"},
        {"account", "/register"},  // not signed in
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        open();
        // A name found as a tool button is clicked. Otherwise it is parsed as a MenuTool
        // enumerator name and sent as a menu item.
        if (auto* button = page->findChild<QToolButton*>(QString::fromLatin1(c.button))) {
            button->click();
        } else {
            page->onMenuItem(*enumFromNameText<MenuTool>(QString::fromLatin1(c.button)));
        }
        testing::drainEvents();
        EXPECT_EQ(root->app().router().currentLocation(), QString::fromLatin1(c.location));
    }
    open();
    page->onSourceChanged(source("src"));
    page->findChild<QToolButton*>(QStringLiteral("homeShortcuts"))->click();
    testing::drainEvents();
    const QString location = root->app().router().currentLocation();
    // The source travels percent-encoded in the query, so the location is decoded before it is
    // compared.
    EXPECT_EQ(QUrl::fromPercentEncoding(location.toUtf8()),
              QStringLiteral("/shortcut?action=idle&source=") + source("src"));

    open();
    // With no work directory, the page opened again has an empty source and the link carries an
    // empty source parameter.
    bloc().setWorkDir({});  // as after a start without a work directory
    root->app().router().go(QStringLiteral("/home"));
    testing::drainEvents();
    page = qobject_cast<HomePage*>(root->app().router().currentPage());
    EXPECT_TRUE(page->sourceText().isEmpty());
    page->findChild<QToolButton*>(QStringLiteral("homeShortcuts"))->click();
    testing::drainEvents();
    EXPECT_EQ(root->app().router().currentLocation(), QStringLiteral("/shortcut?action=idle&source="));

    open();
    page->onMenuItem(MenuTool::help);
    // Help opens exactly one URL through the launcher; quit goes only to the tools' quit, counted
    // once.
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_TRUE(launcher.launched.front().isValid());
    page->onMenuItem(MenuTool::quit);
    EXPECT_EQ(quits, 1);
}

TEST_F(HomePageTest, TheMenuShowsTheNavigationLabels)
{
    open();
    auto* menu = page->findChild<MenuButton*>(QStringLiteral("homeMenu"));
    // buildMenu creates the menu on demand and hands over ownership, so the actions are read from
    // a menu the test holds.
    const std::unique_ptr<QMenu> built = menu->buildMenu();
    QStringList labels;
    for (QAction* action : built->actions())
        labels << action->text();
    EXPECT_EQ(labels, (QStringList{"register", "account", "setting", "help", "quit"}));
}

TEST_F(HomePageTest, TheFirstFrameWritesTheHelpOnlyIntoAnEmptyConsoleAndChecksOnce)
{
    open();
    EXPECT_EQ(console(), homeHelpText(AppLocalizationsEn()).toStdString());
    page->update();
    // More frames after the first neither write the help again nor start the checks a second time.
    page->repaint();
    testing::drainEvents();
    EXPECT_EQ(checks, 1);

    // The console is cleared when a page opens, so only text written after that stays.
    open(QStringLiteral("earlier\n"));
    EXPECT_EQ(console(), homeHelpText(AppLocalizationsEn()).toStdString());
    EXPECT_EQ(checks, 2);
}

TEST_F(HomePageTest, SettingsAdoptsAnEditedRecordOfThisSystemOnly)
{
    open();
    const ConfigHandle shared = page->record();
    auto clickSettings = [&] {
        page->findChild<QToolButton*>(QStringLiteral("homeSettings"))->click();
        testing::drainEvents();
    };

    // Round one: no result means nothing is adopted. Round two: a foreign os is refused and
    // logged, and the record handle stays the same.
    edited.reset();  // left without a result
    clickSettings();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(page->showPrefs());

    edited = *shared;
    edited->os = "Windows";
    clickSettings();
    EXPECT_FALSE(page->showPrefs());
    EXPECT_EQ(page->record(), shared);
    ASSERT_FALSE(logger.history().empty());
    EXPECT_TRUE(logger.history().back().error.contains(QStringLiteral("invalid os: Windows.")));

    edited->os.clear();
    // Round three: the cleared os is filled with the page's own. "./work" resolves against the
    // current directory and becomes the source, the bloc's work directory and the run request's
    // config. The regular expression makes the preview read as a search.
    edited->define = {{"qz_target_dir", "./work"}};
    edited->search.regexp = "needle";
    clickSettings();
    const std::string target = QDir::current().filePath(QStringLiteral("work")).toStdString();
    EXPECT_TRUE(page->showPrefs());
    EXPECT_NE(page->record(), shared);
    EXPECT_EQ(page->record()->os, config.os().toStdString());
    EXPECT_EQ(page->sourceText().toStdString(), target);
    EXPECT_EQ(bloc().workDir(), target);
    EXPECT_EQ(bloc().runRequest().config(), page->record());
    auto* preview = page->findChild<QLabel*>(QStringLiteral("homePreview"));
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->text().startsWith(QStringLiteral("qz search "))) << preview->text().toStdString();
    for (QPushButton* close : root->findChildren<QPushButton*>(QStringLiteral("errorAlertClose")))
        close->click();  // the refusal's alert
    clock.advance(1s);
    testing::saveScreens(*root, QStringLiteral("home-prefs"));
}

TEST_F(HomePageTest, TheFirstFrameShowsTheStoredNoticeOnce)
{
    // The real notice and update checks run here instead of the counter.
    realChecks = true;
    open();
    root->context().stores.metadata.write(QStringLiteral(
        R"({"notif":[{"id":3,"title":"Maintenance","text":"The server rests on Sunday.","send":true,"locale":["en"]}]})"));
    // The notice is stored after the first page opened, so routing to "/home" again gives a new
    // page whose first frame finds it.
    root->app().router().go(QStringLiteral("/home"));
    testing::drainEvents();
    page = qobject_cast<HomePage*>(root->app().router().currentPage());
    ASSERT_EQ(root->findChildren<NoticeDialog*>().size(), 1);
    // A further frame must not open a second dialog for the same notice.
    page->repaint();
    testing::drainEvents();
    EXPECT_EQ(root->findChildren<NoticeDialog*>().size(), 1);
    testing::saveScreens(*root, QStringLiteral("home-notice"));
}

TEST(HomeHelpText, BothLanguagesEndEveryLineAndShareTheExamples)
{
    const QStringList en = homeHelpText(AppLocalizationsEn()).split(QLatin1Char('\n'));
    const QStringList zh = homeHelpText(AppLocalizationsZh()).split(QLatin1Char('\n'));
    // Each of the 17 lines ends with '\n', so splitting gives 18 parts and the last one is empty.
    ASSERT_EQ(en.size(), 18);  // 17 lines, each ended by a line break
    ASSERT_EQ(zh.size(), 18);
    EXPECT_EQ(en.last(), QString());
    for (int line : {8, 15, 16})
        EXPECT_EQ(en[line], zh[line]);
    EXPECT_EQ(en[16], QStringLiteral(R"(qz search --source=~/Downloads/xxx --pattern="**.yaml" --excludes="/**/.**" )"
                                     R"(--regexp="version: 1.0.0" --replace="version: 1.0.1" -v )"));
    EXPECT_EQ(zh[0], QStringLiteral("文件查找与文本处理"));
}

}  // namespace
}  // namespace qv
