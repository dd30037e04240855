/*
 * Tests `AppStart` against fakes for the window, single-instance channel, device and directories,
 * with a temporary directory as HOME. They cover handing over to a running instance, refusing to
 * start without a home, job files read off the UI thread, the environment the jobs and variables
 * see, window set-up and title, the setting routes, the page caches, and recovery from damaged
 * boxes, preferences and a missing device id.
 */
#include "shell/startup/app_start.h"

#include "core/app_config/testing/fake_directory_provider.h"
#include "core/locator/service_locator.h"
#include "core/logger/app_logger.h"
#include "core/app_config/app_config.h"
#include "online/documents/page_cache.h"
#include "platform/device_info/own_device_id.h"
#include "platform/clipboard/testing/fake_clipboard.h"
#include "platform/device_info/testing/fake_device_info.h"
#include "platform/platform_services.h"
#include "platform/single_instance/testing/fake_single_instance_channel.h"
#include "platform/token_vault/testing/fake_token_vault.h"
#include "platform/window_manager/testing/fake_window_manager.h"
#include "shell/root/app_root.h"
#include "work/scheduler/cron_tab.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace qv {
namespace {

class AppStartTest : public ::testing::Test {
protected:
    // Every test shares these fakes through one `PlatformServices`, so setting a fake's field
    // changes what `run` sees.
    AppStartTest()
    {
        platform.windowManager = &window;
        platform.singleInstance = &channel;
        platform.deviceInfo = &device;
        platform.clipboard = &clipboard;
        platform.tokenVault = &vault;
    }

    // Passes the same list as `args` and `args2`, which leaves the trace of defaults out of these
    // tests.
    StartOutcome run(const QStringList& args) { return start.run(args, args); }

    // Writes a job file into the documents' job folder.
    void writeJobFile(const QString& name, const QByteArray& text)
    {
        // This path lies inside the temporary directory that the fake directory provider is built
        // on.
        const QString jobfiles = dir.filePath(QStringLiteral("documents/Quarvello/jobfile"));
        ASSERT_TRUE(QDir().mkpath(jobfiles));
        QFile file(jobfiles + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
    testing::FakeClock clock;
    QStringList lines;
    // Console output is off, so the tests read messages only from `logger.history()`.
    AppLogger logger{{.useConsoleLogs = false}, clock};
    FakeWindowManager window;
    FakeSingleInstanceChannel channel;
    FakeDeviceInfo device;
    FakeClipboard clipboard;
    FakeTokenVault vault;
    PlatformServices platform;
    ServiceLocator locator;
    FakeDirectoryProvider directories{dir.path()};
    // HOME points at the temporary directory, so the home check passes and "~" in job files lands
    // there.
    qz::VariableMap environment{{"HOME", dir.path().toStdString()}};
    QStringList console;
    // The fake clock serves as both the clock and the timer factory.
    AppStart start{{logger, platform, clock, clock, locator, directories, environment,
                    [this](const QString& line) { console.append(line); }, QStringLiteral("/opt/quarvello")}};
};

TEST_F(AppStartTest, ALaterStartHandsOverBeforeTouchingAnyFile)
{
    // With this set, `claim` fails and the start takes the hand-over path.
    channel.otherInstanceRuns = true;
    const QStringList args{QStringLiteral("--action"), QStringLiteral("list"), QStringLiteral("--source"),
                           QStringLiteral("/a")};
    EXPECT_EQ(run(args), StartOutcome::handedOver);
    ASSERT_EQ(channel.sent.size(), 1u);
    EXPECT_EQ(channel.sent[0].name, QStringLiteral("Quarvello"));
    EXPECT_EQ(channel.sent[0].args, args);
    // The temporary directory has to stay empty: a later start writes nothing before handing over.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // A second start with a fresh locator checks the failed-send outcome without the first start's
    // registrations.
    channel.sendSucceeds = false;
    ServiceLocator fresh;
    AppStart other({logger, platform, clock, clock, fresh, directories, environment, {}, {}});
    EXPECT_EQ(other.run(args, args), StartOutcome::handOverFailed);
}

TEST_F(AppStartTest, WithoutAHomeDirectoryStartUpRefusesBeforeTouchingAnyFile)
{
    QFile file(dir.filePath(QStringLiteral("home-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        const char* name;
        std::optional<std::string> home;
        std::string reason;
    };
    // An unset HOME, a regular file and a missing path each have their own expected message.
    const Case kCases[] = {
        {"unset", std::nullopt, "no home directory: HOME is not set; the application keeps its files there"},
        {"a file", file.fileName().toStdString(),
         "the home directory " + file.fileName().toStdString() +
             " (HOME) is not a directory; the application keeps its files there"},
        {"missing", dir.filePath(QStringLiteral("gone")).toStdString(),
         "the home directory " + dir.filePath(QStringLiteral("gone")).toStdString() +
             " (HOME) is not a directory; the application keeps its files there"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Erasing first makes the "unset" case really unset, whatever an earlier case left behind.
        environment.erase("HOME");
        if (c.home)
            environment["HOME"] = *c.home;
        ServiceLocator fresh;
        AppStart refused({logger, platform, clock, clock, fresh, directories, environment, {}, {}});
        try {
            refused.run({}, {});
            ADD_FAILURE() << "start-up went on";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.reason);
        }
        // Only the file the test made may exist afterwards, so nothing was created.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("home-file")});
        // An empty claimed name shows that the refusal came before the single-instance claim.
        EXPECT_TRUE(channel.claimedName.isEmpty());
    }
}

TEST_F(AppStartTest, JobFilesAreReadOnAWorkerAndRegisteredAfterStartUpReturns)
{
    // Start-up hands the job files to a worker and goes on to the first page; the jobs and the
    // problem lines arrive on the UI thread afterwards.
    writeJobFile(QStringLiteral("good.yaml"), "os: linux\njob: {action: run, time: daily, logpath: " +
                                                  dir.filePath(QStringLiteral("logs")).toUtf8() +
                                                  "}\nscripts: [echo hi]\n");
    // A YAML list instead of a mapping, which should give exactly one error line.
    writeJobFile(QStringLiteral("bad.yaml"), "[not, a, mapping]\n");

    ASSERT_EQ(run({}), StartOutcome::running);
    CronTab& cronTab = *locator.get<CronTab>();
    // Checked right after `run` returns, when registration can only have been queued, not yet
    // done.
    EXPECT_TRUE(cronTab.names().empty());  // not before the UI thread takes the reading
    // Only "good.yaml" registers, so the count stops at one.
    ASSERT_TRUE(testing::waitUntil([&] { return cronTab.names().size() == 1; }));
    const auto errors = [&] {
        QStringList found;
        for (const LogEntry& entry : logger.history()) {
            if (entry.level == LogLevel::error)
                found << entry.message;
        }
        return found;
    };
    ASSERT_TRUE(testing::waitUntil([&] { return errors().size() == 1; }));
    // The error line starts with the level, the source and the file name.
    EXPECT_TRUE(errors().front().startsWith(QStringLiteral("e, cron, bad.yaml, "))) << errors().front().toStdString();
}

TEST_F(AppStartTest, TheJobsSeeTheHomeTheStartWasGiven)
{
    // The job registry takes the start's environment, not this process's: a job's "~" is that HOME,
    // both where its checks look and where its folders are made.
    writeJobFile(QStringLiteral("home.yaml"),
                 "os: linux\njob: {action: run, time: daily, logpath: ~/mylogs}\n"
                 "scripts: [echo hi]\n");

    ASSERT_EQ(run({}), StartOutcome::running);
    CronTab& cronTab = *locator.get<CronTab>();
    ASSERT_TRUE(testing::waitUntil([&] { return cronTab.names().size() == 1; }));
    // The registry holds a pointer to the very map the start was given.
    EXPECT_EQ(cronTab.services().environment, &environment);
    // The job's "~/mylogs" was made under the temporary HOME.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("mylogs"))).isDir());
}

TEST_F(AppStartTest, TheApplicationsVariablesStartFromTheEnvironmentTheStartWasGiven)
{
    // This variable exists only in the given map, so finding it proves the variables did not come
    // from the process.
    environment["QV_START_ONLY"] = "given";
    ASSERT_EQ(run({}), StartOutcome::running);
    const qz::VariableMap& values = start.root()->variables().values();
    EXPECT_EQ(values.at("HOME"), dir.path().toStdString());
    EXPECT_EQ(values.at("QV_START_ONLY"), "given");
}

TEST_F(AppStartTest, TheFirstInstanceEndsWithItsWindowSetUpAndTheRootShown)
{
    ASSERT_EQ(run({}), StartOutcome::running);
    // The fake window runs the set-up callback only once it is made ready.
    window.becomeReady();
    testing::drainEvents();
    // 1024x768 clamped by the 1280x720 maximum gives 1024x720.
    EXPECT_EQ(window.windowSize, QSize(1024, 720));
    EXPECT_EQ(window.minimumSize, QSize(768, 576));
    EXPECT_EQ(window.maximumSize, QSize(1280, 720));
    EXPECT_EQ(window.windowTitle, QStringLiteral("Quarvello"));
    EXPECT_TRUE(window.visible);
    const qsizetype size = window.calls.indexOf(QStringLiteral("setSize 1024x720"));
    ASSERT_GE(size, 0) << window.calls.join(", ").toStdString();
    // The limits must be set before the size, so the size is held within them.
    EXPECT_LT(window.calls.indexOf(QStringLiteral("setMaximumSize 1280x720")), size);
    // Centring comes right after the final size, so it centres that size.
    EXPECT_EQ(window.calls.indexOf(QStringLiteral("center")), size + 1);
    EXPECT_NE(start.root(), nullptr);
    EXPECT_TRUE(window.hasContent());

    // A second start's arguments reach the root's quick actions as a command-line event.
    channel.deliver({QStringLiteral("--source"), QStringLiteral("/tmp")});
    testing::drainEvents();
    // The trace goes to the debug console, and naming `ShortcutBloc` shows the root's bloc was
    // reached.
    EXPECT_TRUE(console.contains(QStringLiteral("---cmdProcessor---, instance, ShortcutBloc")))
        << console.join("\n").toStdString();
}

TEST_F(AppStartTest, TheSettingRoutesShowTheirPagesAndTheFontPageReadsTheRunsPageCache)
{
    ASSERT_EQ(run({}), StartOutcome::running);
    // The font data is put in the run's page cache before the font page is first shown.
    locator.get<PageCache>()->put(QStringLiteral("fontfamily"), QStringLiteral(R"({"locale": {"en_US": ["Lato"]}})"));
    window.becomeReady();
    testing::drainEvents();
    AppRouter& router = start.root()->app().router();
    const std::pair<const char*, const char*> kPages[] = {
        {"/setting", "settingsHomePage"},
        {"/setting/sysinfo", "systemInfoPage"},
        {"/setting/font", "fontPage"},
        {"/setting/locale", "localePage"},
        {"/setting/nightlight", "nightLightPage"},
        {"/setting/plugin", "pluginsPage"},
        {"/setting/demomonitor", "monitorPage"},
    };
    // Each route is checked by the object name of the page it shows.
    for (const auto& [location, page] : kPages) {
        SCOPED_TRACE(location);
        router.go(QString::fromLatin1(location));
        testing::drainEvents();
        ASSERT_NE(router.currentPage(), nullptr);
        EXPECT_EQ(router.currentPage()->objectName(), QString::fromLatin1(page));
    }
    router.go(QStringLiteral("/setting/font"));
    testing::drainEvents();
    // The font page shows one choice per family found in the cache.
    EXPECT_NE(router.currentPage()->findChild<QWidget*>(QStringLiteral("choice_Lato")), nullptr);
}

TEST_F(AppStartTest, TheWindowCarriesTheTitleOfTheRootsLanguage)
{
    ASSERT_EQ(run({}), StartOutcome::running);
    // Chosen before the window is ready to show, and after.
    start.root()->context().blocs.locale.add(LocaleChanged{QStringLiteral("zh_CN")});
    testing::drainEvents();
    window.becomeReady();
    testing::drainEvents();
    // The title follows the zh_CN language chosen earlier.
    EXPECT_EQ(window.windowTitle, QStringLiteral("Quarvello-夸维洛"));
    // Switching back after the window shows updates the title again.
    start.root()->context().blocs.locale.add(LocaleChanged{QStringLiteral("en_US")});
    testing::drainEvents();
    EXPECT_EQ(window.windowTitle, QStringLiteral("Quarvello"));
}

TEST_F(AppStartTest, TheSecondaryPageCacheLastsWhileItIsHeld)
{
    ASSERT_EQ(run({}), StartOutcome::running);
    // A secondary cache fetched twice while held is the same object, and differs from the run-wide
    // cache.
    std::shared_ptr<PageCache> held = locator.get<PageCache>("secondary");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(locator.get<PageCache>("secondary"), held);
    EXPECT_NE(locator.get<PageCache>(), held);
    held->put(QStringLiteral("k"), QStringLiteral("v"));
    held.reset();
    // Once the last holder lets go, the next fetch returns a new, empty secondary cache.
    EXPECT_FALSE(locator.get<PageCache>("secondary")->get(QStringLiteral("k")).has_value());
}

TEST_F(AppStartTest, AMachineWithoutAReadableIdentifierStartsWithOneOfItsOwn)
{
    // Clearing the fake's id leaves the machine with no identifier, so start-up falls back to its
    // own.
    device.id.clear();
    ASSERT_EQ(run({}), StartOutcome::running);
    const QString id = locator.get<AppConfig>()->deviceId();
    // The fallback id is 64 characters and is the same one `ownDeviceId` gives for the same data
    // directory.
    EXPECT_EQ(id.size(), 64);
    EXPECT_EQ(id, ownDeviceId(locator.get<AppConfig>()->dataBaseDir(), QStringLiteral("Quarvello")));
}

TEST_F(AppStartTest, ADamagedBoxFileIsKeptAndStartUpGoesOn)
{
    const QString mdbfile = dir.path() + QStringLiteral("/support/Quarvello/mdbfile");
    ASSERT_TRUE(QDir().mkpath(mdbfile));
    for (const char* name : {"crontab.sqlite", "hashtable.sqlite"}) {
        QFile damaged(mdbfile + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // Filler bytes that do not form a database, written into both box files.
        damaged.write(QByteArray(4096, '\x5a'));
    }
    ASSERT_EQ(run({}), StartOutcome::running);
    window.becomeReady();
    testing::drainEvents();
    ASSERT_TRUE(start.root()->hashtableBox());
    QStringList warnings;
    for (const LogEntry& entry : logger.history()) {
        if (entry.level == LogLevel::warning)
            warnings << entry.message;
    }
    // Each damaged box is kept aside under a "damaged" name, and start-up goes on.
    EXPECT_EQ(QDir(mdbfile).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).size(), 2);
    // One warning per damaged box.
    EXPECT_EQ(warnings.size(), 2) << warnings.join("\n").toStdString();
}

TEST_F(AppStartTest, ADamagedPreferenceFileIsKeptAsideWithAWarningAndStartUpGoesOn)
{
    const QString support = dir.path() + QStringLiteral("/support/Quarvello");
    ASSERT_TRUE(QDir().mkpath(support));
    {
        QFile damaged(support + QStringLiteral("/preferences.ini"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The unclosed section header makes the file unreadable as INI.
        damaged.write("[General]\nemail=a@b.c\n[broken\nx=1\n");
    }
    ASSERT_EQ(run({}), StartOutcome::running);
    window.becomeReady();
    testing::drainEvents();
    const QStringList kept = QDir(support).entryList({QStringLiteral("preferences.ini.damaged-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QStringList warnings;
    for (const LogEntry& entry : logger.history()) {
        if (entry.level == LogLevel::warning && entry.message.contains(QStringLiteral("preferences.ini")))
            warnings << entry.message;
    }
    ASSERT_EQ(warnings.size(), 1) << warnings.join("\n").toStdString();
    // The warning names the copy that was kept, so it can be found later.
    EXPECT_TRUE(warnings.front().contains(kept.front())) << warnings.front().toStdString();
}

}  // namespace
}  // namespace qv
