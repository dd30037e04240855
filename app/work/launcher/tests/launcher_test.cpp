/*
 * Tests for the path launcher dialog and for the Prefs hand-over of a work page's record.
 * LauncherTest builds a page host whose platform uses a fake URL launcher and a fake system
 * opener. The tests then read what each fake was asked to open, and read the logger's last entry
 * for errors. PrefsHandOverTest drives openPrefsFor with opener lambdas that answer at once or
 * keep the callback for later. It checks which returned records reach `adopt`. A last test applies
 * the target-directory and HOME rules to the quick actions' bloc and the host variables.
 */
#include "work/launcher/path_launcher.h"
#include "work/launcher/prefs_hand_over.h"
#include "engine/platform/profile.h"

#include "core/logger/app_logger.h"
#include "engine/platform/path.h"
#include "engine/platform/working_directory.h"
#include "platform/system_opener/testing/fake_system_opener.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/screenshots.h"
#include "work/quick_actions/shortcut_bloc.h"
#include "work/quick_actions/testing/shortcut_world.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

class LauncherTest : public ::testing::Test, protected testing::ShortcutWorld {
protected:
    void SetUp() override
    {
        // The fakes are wired in before makeHost builds the host, and the tests read back what
        // each was asked to open.
        platform.urlLauncher = &urls;
        platform.systemOpener = &opener;
        root = makeHost({});
        page = std::make_unique<QWidget>();
    }

    const AppServices& services() { return root->context().services; }
    ShortcutBloc& bloc() { return *shortcutBloc; }

    // The last logged entry's message and error.
    QString lastError()
    {
        // Copies the history. With no entries the result is an empty QString, so an expected error
        // fails a comparison instead of reading past an empty list.
        const std::vector<LogEntry> entries = logger.history();
        return entries.empty() ? QString() : entries.back().error;
    }

    PathLauncherDialog* openDialog()
    {
        // Opens the launcher over `page` and finds it among the page's children; a null result
        // means no dialog was made.
        openPathLauncher(*page, services(), root->variables());
        return page->findChild<PathLauncherDialog*>();
    }

    FakeUrlLauncher urls;
    FakeSystemOpener opener;
    std::unique_ptr<PageHost> root;
    std::unique_ptr<QWidget> page;
};

TEST_F(LauncherTest, AnEmptyFieldOrCancelLaunchesNothing)
{
    PathLauncherDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Path Launcher"));
    EXPECT_EQ(dialog->field()->placeholderText(), QStringLiteral("file | directory"));
    // Launching with an empty field must reach neither fake; the checks after the second,
    // cancelled dialog cover both clicks.
    dialog->findChild<QPushButton*>(QStringLiteral("pathLauncherLaunch"))->click();

    dialog = openDialog();
    dialog->field()->setText(QStringLiteral("/tmp"));
    dialog->findChild<QPushButton*>(QStringLiteral("pathLauncherCancel"))->click();
    // Runs the queued events so anything the clicks scheduled has happened before the fakes are
    // read.
    testing::drainEvents();
    EXPECT_TRUE(urls.launched.isEmpty());
    EXPECT_TRUE(opener.targets().isEmpty());
}

TEST_F(LauncherTest, TypedPathsGoToTheSystemOpener)
{
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    root->variables().set("HOME", dir.path().toStdString());

    PathLauncherDialog* dialog = openDialog();
    // The surrounding spaces are expected to be trimmed and "~" expanded with the HOME set above,
    // giving dir/notes.txt.
    dialog->field()->setText(QStringLiteral("  ~/notes.txt "));
    dialog->findChild<QPushButton*>(QStringLiteral("pathLauncherLaunch"))->click();
    testing::drainEvents();
    EXPECT_TRUE(urls.launched.isEmpty());
    ASSERT_EQ(opener.targets(), QStringList{file});
    opener.finish({true, 0});

    // A file that does not exist still goes to the opener. Only the opener's second answer, with 1
    // where the first had 0, is expected to log the error checked below.
    launchPath(QStringLiteral("~/missing.txt"), services(), root->variables());
    ASSERT_EQ(opener.targets().size(), 2);
    EXPECT_EQ(opener.targets()[1], dir.filePath(QStringLiteral("missing.txt")));
    opener.finish({true, 1});
    EXPECT_EQ(lastError(),
              QStringLiteral("there are some errors when open ") + dir.filePath(QStringLiteral("missing.txt")));
}

TEST_F(LauncherTest, ScreenOfTheDialog)
{
    page->resize(600, 300);
    PathLauncherDialog* dialog = openDialog();
    dialog->field()->setText(QStringLiteral("~/Documents/Quarvello"));
    testing::saveScreens(*dialog, QStringLiteral("path-launcher"));
    dialog->reject();
}

class PrefsHandOverTest : public LauncherTest {
protected:
    // Opens the Prefs page with the page's record; the stand-in opener answers with `answer`.
    std::optional<qz::ConfigRecord> handOver(std::optional<qz::ConfigRecord> answer)
    {
        // The opener lambda calls `done` before it returns, so `adopted` is already set, or left
        // empty, when openPrefsFor returns.
        std::optional<qz::ConfigRecord> adopted;
        openPrefsFor(
            *page, [&](const qz::ConfigRecord&, PrefsResult done) { done(answer); }, qz::ConfigRecord{},
            QStringLiteral("linux"), logger, [&](qz::ConfigRecord record) { adopted = std::move(record); });
        return adopted;
    }
};

TEST_F(PrefsHandOverTest, TheOsDecidesWhetherTheResultIsAdopted)
{
    struct Case {
        const char* os;
        std::optional<std::string> adoptedOs;
    };
    // The rule of the Prefs page's load: the OS name, or a text naming it capitalised.
    const Case cases[] = {{"", "linux"},
                          {"linux", "linux"},
                          {"Debian Linux 12", "Debian Linux 12"},
                          {"LINUX", std::nullopt},
                          {"windows", std::nullopt}};
    // Every case uses page os "linux". The empty os comes back as "linux", and "linux" and "Debian
    // Linux 12" are kept as they are. "LINUX" and "windows" are refused, and the test reads the
    // "invalid os: <os>." message for them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        qz::ConfigRecord edited;
        edited.os = c.os;
        const auto adopted = handOver(edited);
        ASSERT_EQ(adopted.has_value(), c.adoptedOs.has_value());
        if (adopted)
            EXPECT_EQ(adopted->os, *c.adoptedOs);
        else
            EXPECT_EQ(lastError(), QStringLiteral("invalid os: ") + QString::fromLatin1(c.os) + QStringLiteral("."));
    }
}

TEST_F(PrefsHandOverTest, UnderWindowsWhatTheLoadTakesIsAdopted)
{
    // The Windows profile stays in place for the whole loop, and each of the three spellings is
    // expected to be adopted with its os unchanged.
    const qz::ScopedProfile windows(qz::PlatformProfile::forWindows());
    for (const char* os : {"Windows 10 Pro", "windows", "Windows"}) {
        SCOPED_TRACE(os);
        qz::ConfigRecord edited;
        edited.os = os;
        std::optional<qz::ConfigRecord> adopted;
        openPrefsFor(
            *page, [&](const qz::ConfigRecord&, PrefsResult done) { done(edited); }, qz::ConfigRecord{},
            QStringLiteral("windows"), logger, [&](qz::ConfigRecord record) { adopted = std::move(record); });
        ASSERT_TRUE(adopted.has_value());
        EXPECT_EQ(adopted->os, os);
    }
}

TEST_F(PrefsHandOverTest, NoResultOrAPageThatWentDoNothing)
{
    EXPECT_FALSE(handOver(std::nullopt));
    PrefsResult later;
    bool adopted = false;
    openPrefsFor(
        *page, [&](const qz::ConfigRecord&, PrefsResult done) { later = std::move(done); }, {}, QStringLiteral("linux"),
        logger, [&](qz::ConfigRecord) { adopted = true; });
    // Destroying the page before the stored callback runs must stop the adoption, even though a
    // record does come back.
    page.reset();
    later(qz::ConfigRecord{});
    EXPECT_FALSE(adopted);
}

TEST_F(PrefsHandOverTest, ATargetDirectoryMovesTheQuickActionsAndHomeMovesTheHomeDirectory)
{
    auto record = std::make_shared<qz::ConfigRecord>();
    // A record without defines names no directory, so nothing is returned and the bloc's request
    // keeps a different record.
    EXPECT_FALSE(applyTargetDirRule(bloc(), record, root->variables()));
    EXPECT_NE(bloc().runRequest().config(), record);

    record->define = {{"qz_target_dir", "./work/../out"}, {"HOME", "~/elsewhere"}};
    // "./work/../out" starts with ".", so it is taken from the working directory and normalized:
    // the expected directory is <cwd>/out.
    const std::string expected = qz::path::normalize(qz::path::join(qz::currentDirectory(), "out"));
    EXPECT_EQ(applyTargetDirRule(bloc(), record, root->variables()), expected);
    EXPECT_EQ(bloc().workDir(), expected);
    EXPECT_EQ(bloc().runRequest().config(), record);

    applyHomeRule(*record, root->variables());
    // HOME is stored as written, with the "~" left unexpanded.
    EXPECT_EQ(root->variables().values().at("HOME"), "~/elsewhere");
}

}  // namespace
}  // namespace qv
