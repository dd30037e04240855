/*
 * Tests CronTabPage hosted in a page host, with fake file dialogs, URL launcher, system opener and
 * program runner, and jobfile and joblogs folders in a temporary tree. open() routes to "/plan"
 * and keeps the page it built. The helpers drive the page as a user would: they build a menu and
 * trigger an action by its object name, or answer the fake dialog and click Add Job. The cases
 * cover listing, adding and refusing job files, closing the chooser, the job menu across a run,
 * the page menu, non-desktop mode and the home button.
 */
#include "work/scheduler_page/cron_tab_page.h"

#include "core/controls/menu_button.h"
#include "core/controls/snack_bar.h"
#include "core/logger/uncaught_to_log.h"
#include "platform/file_dialogs/testing/fake_file_dialogs.h"
#include "platform/program_runner/testing/fake_program_runner.h"
#include "platform/system_opener/testing/fake_system_opener.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/screenshots.h"
#include "testing/tree_builder.h"
#include "work/scheduler/cron_tab.h"
#include "work/scheduler_page/job_tile.h"
#include "work/quick_actions/testing/shortcut_world.h"

#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

class CronTabPageTest : public ::testing::Test, protected testing::ShortcutWorld {
protected:
    CronTabPageTest()
    {
        // Points the shared platform at the fakes, so the page's dialogs, launches and opens are
        // recorded instead of performed.
        platform.fileDialogs = &dialogs;
        platform.urlLauncher = &launcher;
        platform.systemOpener = &opener;
        config.jobfileDir = QString::fromStdString(tree.pathText("jobfile"));
        config.joblogsDir = QString::fromStdString(tree.pathText("joblogs"));
        tree.dir("jobfile").dir("joblogs");
    }

    void open()
    {
        // "/plan" builds the page on the fixture's own registry; "/home" is a blank page for the
        // home button test.
        auto pages = [this](const AppContext&) {
            return QMap<QString, AppRouter::PageFactory>{
                {QStringLiteral("/plan"),
                 [this](const RouteMatch&) { return new CronTabPage(root->context(), cronTab); }},
                {QStringLiteral("/home"), [](const RouteMatch&) { return new QWidget; }}};
        };
        root = makeHost(pages);
        root->resize(900, 600);
        root->show();
        root->app().router().go(QStringLiteral("/plan"));
        // Drains events so the routed page is built and shown before it is looked up.
        testing::drainEvents();
        page = qobject_cast<CronTabPage*>(root->app().router().currentPage());
        // The assertion returns only from open(); the tests after it would then use a null page.
        ASSERT_NE(page, nullptr);
    }

    // The host and its page go first, while the registry and the fakes they refer to still exist.
    void TearDown() override { root.reset(); }

    // A job file in the jobfile folder; its logs go to the joblogs folder.
    std::string jobText(const char* name, const char* action, const char* time = "daily") const
    {
        // jobText("Backup", "run") gives "os: linux\nname: Backup\njob: {action: run, time: daily,
        // logpath: <joblogs>}\nscripts: [echo Backup]\n".
        return std::string("os: linux\nname: ") + name + "\njob: {action: " + action + ", time: " + time +
               ", logpath: " + tree.pathText("joblogs") + "}\nscripts: [echo " + name + "]\n";
    }
    QString uri(const std::string& relative) const
    {
        return QUrl::fromLocalFile(QString::fromStdString(tree.pathText(relative))).toString();
    }

    std::vector<JobTile*> tiles() const
    {
        // Draining first lets the deleteLater of old tiles run; hidden tiles are still skipped,
        // since rebuild hides them before they are deleted.
        testing::drainEvents();
        std::vector<JobTile*> shown;
        for (JobTile* tile : page->findChildren<JobTile*>())
            if (!tile->isHidden())
                shown.push_back(tile);
        return shown;
    }
    QString snack() const { return root->app().messenger().currentText(); }
    // Chooses `item` of a menu as the user would.
    static void choose(MenuButton& menu, const char* item)
    {
        // buildMenu makes a fresh QMenu each time, so items are found by object name, as the user
        // would see them.
        std::unique_ptr<QMenu> built = menu.buildMenu();
        for (QAction* action : built->actions())
            if (action->objectName() == QLatin1String(item))
                return action->trigger();
        ADD_FAILURE() << "no menu item " << item;
    }
    static QStringList itemNames(MenuButton& menu)
    {
        QStringList names;
        const std::unique_ptr<QMenu> built = menu.buildMenu();
        for (QAction* action : built->actions())
            names << action->objectName();
        return names;
    }
    MenuButton& pageMenu() const { return *page->findChild<MenuButton*>(QStringLiteral("cronTabMenu")); }
    void addJob(const std::string& relative)
    {
        // The fake dialog answers with this one path when Add Job asks it.
        dialogs.answerFiles = {QString::fromStdString(tree.pathText(relative))};
        page->findChild<QToolButton*>(QStringLiteral("cronTabAddJob"))->click();
    }

    qz::testing::TreeBuilder tree;
    FakeFileDialogs dialogs;
    FakeUrlLauncher launcher;
    FakeSystemOpener opener;
    FakeProgramRunner programs;
    // The registry runs its jobs through the fake program runner, on the fixture's clock.
    CronTab cronTab{{&clock, &clock, &programs, &qz::processEnvironment()}};
    std::unique_ptr<PageHost> root;
    CronTabPage* page = nullptr;
};

TEST_F(CronTabPageTest, ListsTheJobsOfTheJobfileFolderInOrder)
{
    tree.file("jobfile/backup.yaml", jobText("Backup", "run"))
        .file("jobfile/cleanup.yml", jobText("Cleanup", "run", "every5mins"))
        .file("jobfile/paused.yaml", jobText("Paused", "pause"));
    EXPECT_TRUE(loadCronJobs(config.jobfileDir(), cronTab).empty());
    open();
    const std::vector<JobTile*> shown = tiles();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->findChild<QLabel*>(QStringLiteral("jobTileTitle"))->text(), QStringLiteral("Backup"));
    EXPECT_EQ(shown[0]->findChild<QLabel*>(QStringLiteral("jobTileSubtitle"))->text(),
              QStringLiteral("run backup\ndaily 0 0 * * *"));
    EXPECT_EQ(shown[1]->findChild<QLabel*>(QStringLiteral("jobTileSubtitle"))->text(),
              QStringLiteral("run cleanup\nevery5mins */5 * * * *"));
    testing::saveScreens(*root, QStringLiteral("crontab-jobs"));
}

TEST_F(CronTabPageTest, AddJobRegistersARunJobOnceAndRefusesTheRest)
{
    tree.file("picked/nightly.yaml", jobText("Nightly", "run"))
        .file("picked/stopped.yaml", jobText("Stopped", "stop"))
        .file("picked/windows.yaml", "os: windows\nscripts: [echo hi]\n")
        .file("picked/no_schedule.yaml", "os: linux\njob: {action: run, time: expression, logpath: ''}\n")
        .file("picked/big_step.yaml",
              "os: linux\njob: {action: run, time: expression, expression: '*/61 * * * *', "
              "logpath: " +
                  tree.pathText("picked/big_step_logs") + "}\nscripts: [echo hi]\n")
        .file("picked/feb31.yaml",
              "os: linux\njob: {action: run, time: expression, expression: '0 0 31 2 *', "
              "logpath: " +
                  tree.pathText("joblogs") + "}\nscripts: [echo hi]\n")
        .file("picked/line_end.yaml",
              "os: linux\njob: {action: run, time: expression, expression: \"0/1 * * * *\\r\\n\", "
              "logpath: " +
                  tree.pathText("joblogs") + "}\nscripts: [echo hi]\n");
    open();
    testing::saveScreens(*root, QStringLiteral("crontab-empty"));
    struct Case {
        const char* file;
        const char* snack;
        std::size_t jobs;
    };
    // The cases share one registry and run in order, so nightly.yaml succeeds first and is refused
    // as existing the second time. line_end.yaml's expression, which ends in "\r\n", is still
    // accepted.
    const Case kCases[] = {
        {"picked/stopped.yaml", "Error, required job action run.\n", 0},
        {"picked/windows.yaml", "Error, required job action run.\njob: invalid os", 0},
        {"picked/no_schedule.yaml",
         "Error, job: check, expression: invalid.;logpath: invalid.;job: empty, commands or scripts", 0},
        // The parser refuses what the text check lets through, and the page says why; its log
        // folder is not made.
        {"picked/big_step.yaml",
         "Error, cron expression \"*/61 * * * *\": minute item \"*/61\" has a step larger than the minute "
         "field's span of 60",
         0},
        // A date no year has.
        {"picked/feb31.yaml",
         "Error, cron expression \"0 0 31 2 *\": day-of-month \"31\" never comes in month \"2\", so it never fires", 0},
        {"picked/nightly.yaml", "Success, add job.", 1},
        {"picked/nightly.yaml", "Error, exist job.\n", 1},
        {"picked/line_end.yaml", "Success, add job.", 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // Shows an empty snack bar that expires after 1ms, so a case that shows nothing would read
        // as empty and not as the last case's message.
        root->app().messenger().showSnackBar({}, 1ms);  // clears what the last case left
        clock.advance(5s);
        addJob(c.file);
        EXPECT_EQ(snack(), QString::fromUtf8(c.snack));
        EXPECT_EQ(cronTab.names().size(), c.jobs);
        EXPECT_EQ(tiles().size(), c.jobs);
        if (std::string(c.file) == "picked/big_step.yaml")
            testing::saveScreens(*root, QStringLiteral("crontab-refused-expression"));
    }
    // big_step.yaml was refused by the cron parser, and its logpath folder was not made.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(tree.pathText("picked/big_step_logs"))));
    // Names are file URLs, in the order the jobs were added.
    EXPECT_EQ(cronTab.names(), (std::vector<QString>{uri("picked/nightly.yaml"), uri("picked/line_end.yaml")}));
    // The first request holds the options chooseJobFile set.
    EXPECT_EQ(dialogs.requests.front().options.confirmLabel, QStringLiteral("Choose"));
    EXPECT_EQ(dialogs.requests.front().options.groups.size(), 2);
}

TEST_F(CronTabPageTest, ClosingTheChooserAddsNothing)
{
    open();
    // An empty answer acts as closing the chooser.
    dialogs.answerFiles = {};
    page->findChild<QToolButton*>(QStringLiteral("cronTabAddJob"))->click();
    EXPECT_TRUE(snack().isEmpty());
    EXPECT_TRUE(cronTab.names().empty());
    EXPECT_EQ(dialogs.requests.size(), 1u);
}

TEST_F(CronTabPageTest, AFileThatIsNoConfigurationIsRefusedWithItsReason)
{
    tree.file("picked/broken.yaml", "os: linux\nscripts: [echo, {\n")
        .file("picked/list.yaml", "- os: linux\n")
        .file("picked/listed_name.yaml", "os: linux\nname: [nightly]\nscripts: [echo hi]\n")
        .dir("picked/folder.yaml");
    // A pipe would keep the page waiting for a writer that never comes.
    ASSERT_EQ(::mkfifo(tree.pathText("picked/pipe.yaml").c_str(), 0600), 0);
    UncaughtToLog sink(logger);
    open();
    struct Case {
        const char* file;
        std::string snack;
    };
    // Each parse error is prefixed with the file's URL. The folder and the pipe both give the same
    // "cannot read the file." reason.
    const Case kCases[] = {
        {"picked/broken.yaml", "Error, " + uri("picked/broken.yaml").toStdString() +
                                   ": invalid YAML: line 3, column 1: end of map flow not found"},
        {"picked/list.yaml",
         "Error, " + uri("picked/list.yaml").toStdString() + ": the document is not a mapping (it is a list)"},
        {"picked/listed_name.yaml",
         "Error, " + uri("picked/listed_name.yaml").toStdString() + ": name: expected a text, got list"},
        {"picked/folder.yaml", "Error, cannot read the file."},
        {"picked/pipe.yaml", "Error, cannot read the file."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        root->app().messenger().showSnackBar({}, 1ms);  // clears what the last case left
        clock.advance(5s);
        addJob(c.file);
        EXPECT_EQ(snack().toStdString(), c.snack);
        EXPECT_TRUE(cronTab.names().empty());
        if (std::string(c.file) == "picked/broken.yaml")
            testing::saveScreens(*root, QStringLiteral("crontab-refused-yaml"));
    }
    // Every refusal was handled inside the page, so none reached the uncaught handler.
    for (const LogEntry& entry : logger.history())
        EXPECT_NE(entry.message, QStringLiteral("Uncaught app exception"));
}

TEST_F(CronTabPageTest, JobMenuOpensTheFileAndLogsAndRemovesTheJob)
{
    tree.file("jobfile/minute.yaml", jobText("Minute", "run", "every1mins"));
    loadCronJobs(config.jobfileDir(), cronTab);
    open();
    MenuButton& menu = tiles().front()->menu();
    EXPECT_EQ(itemNames(menu), (QStringList{"view", "lastlog", "alllogs", "remove"}));

    // The acknowledgement shows the job's URL and the "lastLog" label, but with no run yet nothing
    // is opened.
    choose(menu, "lastlog");  // nothing has run yet
    EXPECT_EQ(snack(), QStringLiteral("id %1, lastLog, ok.").arg(uri("jobfile/minute.yaml")));
    EXPECT_TRUE(opener.targets().isEmpty());
    choose(menu, "view");
    choose(menu, "alllogs");
    // The job's own paths open with the system opener, never through the URL launcher.
    EXPECT_TRUE(launcher.launched.isEmpty());
    // view opens the job file; alllogs opens joblogs/minute, the job's folder under its logpath.
    EXPECT_EQ(opener.targets(), (QStringList{QString::fromStdString(tree.pathText("jobfile/minute.yaml")),
                                             QString::fromStdString(tree.pathText("joblogs/minute"))}));

    // 61 seconds on the fake clock pass a whole minute, so the every1mins job runs once through
    // the fake program runner.
    clock.advance(61s);
    const std::shared_ptr<CronJob> job = cronTab.job(uri("jobfile/minute.yaml"));
    ASSERT_TRUE(testing::waitUntil([&] { return !job->lastLogPath().isEmpty() && !job->isRunning(); }));
    page->rebuild();
    const QString subtitle = tiles().front()->findChild<QLabel*>(QStringLiteral("jobTileSubtitle"))->text();
    // Section 2 is the subtitle's third line, the latest log's file name.
    EXPECT_EQ(subtitle.section(QLatin1Char('\n'), 2), QFileInfo(job->lastLogPath()).fileName());
    choose(tiles().front()->menu(), "lastlog");
    EXPECT_EQ(opener.targets().back(), job->lastLogPath());
    testing::saveScreens(*root, QStringLiteral("crontab-after-run"));

    choose(tiles().front()->menu(), "remove");
    EXPECT_TRUE(cronTab.names().empty());
    EXPECT_TRUE(tiles().empty());
    // Removing the job also leaves it with no open log.
    EXPECT_FALSE(job->hasOpenLog());
}

TEST_F(CronTabPageTest, PageMenuOpensTheFoldersAndTheHelpDocument)
{
    open();
    EXPECT_EQ(itemNames(pageMenu()), (QStringList{"crontab", "cronlog", "help"}));
    choose(pageMenu(), "crontab");
    EXPECT_EQ(snack(), QStringLiteral("id null, crontab, ok."));
    choose(pageMenu(), "cronlog");
    choose(pageMenu(), "help");
    // The folders open with the system opener; only the help document goes to the URL launcher.
    EXPECT_EQ(opener.targets(), (QStringList{config.jobfileDir(), config.joblogsDir()}));
    ASSERT_EQ(launcher.launched.size(), 1);
    // The one launched URL is checked only for "crontab", case-insensitively.
    EXPECT_TRUE(launcher.launched[0].toString().contains(QStringLiteral("crontab"), Qt::CaseInsensitive))
        << launcher.launched[0].toString().toStdString();
}

TEST_F(CronTabPageTest, WithoutLogMenusFilesOpenWithTheSystem)
{
    // Must be set before open(), since the page reads the desktop flag in its constructor.
    config.isDesktop = false;
    tree.file("jobfile/daily.yaml", jobText("Daily", "run"));
    loadCronJobs(config.jobfileDir(), cronTab);
    open();
    EXPECT_EQ(itemNames(pageMenu()), QStringList{"help"});
    MenuButton& menu = tiles().front()->menu();
    EXPECT_EQ(itemNames(menu), (QStringList{"view", "lastlog", "remove"}));
    choose(menu, "view");
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_EQ(opener.targets(), QStringList{QString::fromStdString(tree.pathText("jobfile/daily.yaml"))});
    logger.clearHistory();
    // The fake finishes the pending open with a result that is not done, and the page's callback
    // logs it as an error.
    opener.finish({true, 1});
    testing::drainEvents();
    ASSERT_FALSE(logger.history().empty());
    EXPECT_TRUE(logger.history().back().error.contains(QStringLiteral("there are some errors when open")));
}

TEST_F(CronTabPageTest, HomeGoesToTheHomeRoute)
{
    // The home button goes by route name, and the router ends at the "/home" route set up in
    // open().
    open();
    page->findChild<QToolButton*>(QStringLiteral("cronTabHome"))->click();
    testing::drainEvents();
    EXPECT_EQ(root->app().router().currentLocation(), QStringLiteral("/home"));
}

}  // namespace
}  // namespace qv
