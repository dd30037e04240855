/*
 * Tests the splash set-up against temporary home and resource folders, a fake program runner
 * standing in for the registry tool, and a logger whose history supplies the messages. runSetUp
 * builds an installer with the packaged asset list, runs onSplashInit, drains the event loop,
 * waits for the worker thread and drains again so the worker's answer is delivered. The cases
 * cover the non-desktop path, finding the tool on Linux, the Windows import and its refusals, the
 * template helpers, and the macOS unpacking.
 */
#include "shell/splash/splash_setup.h"

#include "core/app_config/app_config.h"
#include "core/context/app_variables.h"
#include "core/logger/app_logger.h"
#include "core/preferences/preference_store.h"
#include "engine/archive/archive_writer.h"
#include "online/http/http_clients.h"
#include "platform/platform_services.h"
#include "platform/program_runner/testing/fake_program_runner.h"
#include "platform/registry/testing/fake_registry_tools.h"
#include "shell/splash/asset_installer.h"
#include "shell/splash/init_macos.h"
#include "shell/splash/init_windows.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The error text the fake returns when the queried key is missing; tests expect it verbatim in the
// log entry.
const QString kMissingKey =
    QStringLiteral("ERROR: The system was unable to find the specified registry key or value.\r\n");

// A desktop of the given OS whose home and resource directories are temporary folders.
class SplashSetupTest : public ::testing::Test {
protected:
    SplashSetupTest()
    {
        QDir(dir.path()).mkpath(QStringLiteral("home/.local/bin"));
        QDir(dir.path()).mkpath(QStringLiteral("resource"));
        config.resourceDir = path(QStringLiteral("resource"));
        config.isDesktop = true;
        // Linux by default, so the set-up does the bin directory and tool search but no OS
        // integration; tests switch `os` to reach Windows or macOS.
        config.os = QStringLiteral("linux");
        // A path with a space and backslashes, which exercises the doubled backslashes and the
        // quoting in the rendered file.
        config.executable = QStringLiteral("C:\\Program Files\\Quarvello\\quarvello.exe");
        platform.programRunner = &runner;
        platform.registry = &registry;
    }

    QString path(const QString& below) const { return QDir(dir.path()).filePath(below); }

    // Runs the set-up to its end and returns the messages of the log entries.
    QStringList runSetUp()
    {
        AssetInstaller installer(services, splashAssets(), environment());
        onSplashInit(installer);
        // The first drain runs the zero-delay timer, which extracts the assets and may start
        // background work or registry queries.
        testing::drainEvents();
        EXPECT_TRUE(installer.waitForBackground(10000));
        // The second drain delivers the queued answer of the background work to its callback.
        testing::drainEvents();
        QStringList messages;
        for (const auto& entry : logger.history())
            messages << entry.message;
        return messages;
    }

    qz::VariableMap environment() const
    {
        // HOME and PATH point into the temporary folder, so the bin directory and the tool are
        // looked up there and not in the real user's home.
        return {{"HOME", path(QStringLiteral("home")).toStdString()},
                {"PATH", path(QStringLiteral("home/.local/bin")).toStdString()}};
    }

    // The rendered file as it was when "reg import" ran, and that run's request.
    ProgramResult answer(const ProgramRequest& request)
    {
        // A query answers exit code 0 with key text when keyExists, else exit code 1 with the
        // missing-key error, which initWindows reads as absent.
        if (request.arguments.value(0) == QStringLiteral("query"))
            return {true,
                    {},
                    false,
                    keyExists ? 0 : 1,
                    keyExists ? "HKEY_CURRENT_USER\\...\r\n" : "",
                    keyExists ? "" : kMissingKey.toLocal8Bit()};
        const QString file = request.arguments.value(1);
        // The fake answers while the rendered file still exists, so its bytes and its directory's
        // permissions are captured here for later checks.
        QFile rendered(file);
        if (rendered.open(QIODevice::ReadOnly))
            renderedBytes = rendered.readAll();
        renderedDirPermissions = QFileInfo(QFileInfo(file).path()).permissions();
        renderedPath = file;
        return {true, {}, false, 0, "The operation completed successfully.\r\n", ""};
    }

    QTemporaryDir dir;
    testing::FakeClock clock;
    AppLogger logger{{.useConsoleLogs = false}, clock};
    AppConfig config;
    HttpClients clients;
    FakeRegistryTools registry;
    FakeProgramRunner runner{[this](const ProgramRequest& request) { return answer(request); }};
    PlatformServices platform;
    PreferenceStore prefs{QDir(dir.path()).filePath(QStringLiteral("prefs.ini"))};
    AppVariables variables{qz::processEnvironment()};
    // AppServices holds references to the members declared above it, which are constructed before
    // it.
    const AppServices services{logger, prefs, QString(), config, clients, clock, clock, platform, &variables};
    bool keyExists = false;
    QByteArray renderedBytes;
    QFile::Permissions renderedDirPermissions;
    QString renderedPath;
};

TEST_F(SplashSetupTest, ExtractsTheTemplatesAndReportsTheMissingArchive)
{
    // Off the desktop only extraction runs: the two templates are written, the first record
    // carries a read error, and nothing else is logged or run.
    config.isDesktop = false;
    const QStringList messages = runSetUp();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("resource/install.reg"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("resource/remove.reg"))));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("splash screen started"));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("extractAssets, [(, cannot read asset")));
    EXPECT_FALSE(config.homeBinDir.isSet());
    EXPECT_TRUE(runner.requests().empty());
}

TEST_F(SplashSetupTest, DesktopFindsTheBinDirectoryAndTheToolInTheGivenHome)
{
    QFile tool(path(QStringLiteral("home/.local/bin/qz")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    // The empty file is made executable before the set-up searches PATH for qz.
    tool.setPermissions(tool.permissions() | QFile::ExeOwner);
    tool.close();
    runSetUp();
    EXPECT_EQ(config.homeBinDir(), path(QStringLiteral("home/.local/bin")));
    EXPECT_EQ(config.toolPaths().value(QStringLiteral("qz")), path(QStringLiteral("home/.local/bin/qz")));
    EXPECT_TRUE(runner.requests().empty());  // Linux has no further integration
}

TEST_F(SplashSetupTest, WindowsImportsTheEntryRenderedInAPrivateDirectory)
{
    config.os = QStringLiteral("windows");
    const QStringList messages = runSetUp();
    // Two runs: the query, which the fake answers as missing, then the import.
    ASSERT_EQ(runner.requests().size(), 2u);
    EXPECT_EQ(runner.requests()[0].program, registry.regProgram());
    EXPECT_EQ(runner.requests()[0].arguments, (QStringList{QStringLiteral("query"), kShellMenuKey}));
    EXPECT_EQ(runner.requests()[1].arguments.value(0), QStringLiteral("import"));

    EXPECT_EQ(QFileInfo(renderedPath).fileName(), QStringLiteral("shortcut-install.reg"));
    // The rendered file sits in a directory made for this run, not directly in the temporary path.
    EXPECT_NE(QFileInfo(renderedPath).path(), QDir::tempPath());
    // Owner-only permissions: read, write and enter for this user and nobody else.
    EXPECT_EQ(renderedDirPermissions, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                          QFile::WriteUser | QFile::ExeUser);
    // By the time the set-up has ended, the import callback has released the directory, which
    // removes it.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(renderedPath).path())) << "the private directory stays behind";

    // The file starts with the byte-order mark; the rest decodes as UTF-16LE.
    ASSERT_TRUE(renderedBytes.startsWith("\xFF\xFE"));
    const QString text = QStringDecoder(QStringDecoder::Utf16LE)(renderedBytes.mid(2));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Windows Registry Editor Version 5.00\r\n")));
    // The executable path appears with doubled backslashes and escaped quotes, as the template
    // wraps it.
    EXPECT_TRUE(
        text.contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Classes\\*\\shell\\Quarvello]\r\n"
                                     "@=\"Quarvello\"\r\n"
                                     "\"Icon\"=\"\\\"C:\\\\Program Files\\\\Quarvello\\\\quarvello.exe\\\",0\"")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "@=\"\\\"C:\\\\Program Files\\\\Quarvello\\\\quarvello.exe\\\" --action idle --source \\\"%1\\\"\"")));

    ASSERT_GE(messages.size(), 2);
    // The last two entries are the query's and then the import's.
    EXPECT_EQ(messages[messages.size() - 2],
              QStringLiteral("initWindows, regKeyExist, exist:false, code:1, stdout:, stderr:") + kMissingKey);
    EXPECT_EQ(messages.back(), QStringLiteral("initWindows, regKeyImport, success:true, code:0, "
                                              "stdout:The operation completed successfully.\r\n, stderr:"));
}

TEST_F(SplashSetupTest, WindowsLeavesAnExistingEntryAlone)
{
    config.os = QStringLiteral("windows");
    keyExists = true;
    const QStringList messages = runSetUp();
    // An existing key stops the set-up after the query; no import is attempted.
    ASSERT_EQ(runner.requests().size(), 1u);
    EXPECT_EQ(messages.back(), QStringLiteral("initWindows, regKeyExist, exist:true, code:0, "
                                              "stdout:HKEY_CURRENT_USER\\...\r\n, stderr:"));
}

TEST_F(SplashSetupTest, WindowsRefusesAnExecutablePathWithAQuote)
{
    config.os = QStringLiteral("windows");
    // A path holding double quotes is refused after the query, before any file is rendered.
    config.executable = QStringLiteral("C:\\a\" /f \"b\\quarvello.exe");
    const QStringList messages = runSetUp();
    ASSERT_EQ(runner.requests().size(), 1u);  // the query only
    EXPECT_EQ(messages.back(), QStringLiteral("initWindows, executable path holds a double quote, not registered: ") +
                                   config.executable());
}

TEST_F(SplashSetupTest, TemplateValuesAndAMissingTemplate)
{
    struct Case {
        const char* name;
        const char* executable;
        std::optional<qz::VariableMap> values;
    };
    const Case kCases[] = {
        {"backslashes doubled", "C:\\Q\\q.exe",
         qz::VariableMap{{"appName", "Quarvello"}, {"executable", "C:\\\\Q\\\\q.exe"}, {"action", "idle"}}},
        {"quote", "C:\\Q\"\\q.exe", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(regTemplateValues(QString::fromUtf8(c.executable)), c.values);
    }
    // A missing template returns an empty path and writes no output file.
    EXPECT_EQ(renderRegTemplate(path(QStringLiteral("resource/none.reg")), QStringLiteral("out.reg"), dir.path(),
                                *regTemplateValues(QStringLiteral("C:\\q.exe"))),
              QString());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.reg"))));
}

// A zip of Quarvello.workflow/Contents/document.wflow in the resource directory.
void makeWorkflowArchive(const QString& resourceDir, const QString& scratch)
{
    // The document goes to a scratch file first because the archive writer adds files by reading
    // them from disk.
    const QString content = QDir(scratch).filePath(QStringLiteral("document.wflow"));
    QFile file(content);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<plist/>");
    file.close();
    qz::ArchiveWriter writer(QDir(resourceDir).filePath(QStringLiteral("Quarvello.workflow.zip")).toStdString(),
                             qz::ArchiveType::zip);
    ASSERT_TRUE(writer.open()) << writer.error();
    qz::ReadFile document;
    document.open(content.toStdString(), 1 << 16);
    ASSERT_TRUE(writer.addFile("Quarvello.workflow/Contents/document.wflow", document)) << writer.error();
    ASSERT_TRUE(writer.finish()) << writer.error();
}

TEST_F(SplashSetupTest, MacosUnpacksTheWorkflowIntoTheUsersServices)
{
    config.os = QStringLiteral("macos");
    makeWorkflowArchive(config.resourceDir(), dir.path());
    const QStringList messages = runSetUp();
    // The workflow lands under the HOME from environment(), not under the real home.
    QFile unpacked(path(QStringLiteral("home/Library/Services/Quarvello.workflow/Contents/document.wflow")));
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    EXPECT_EQ(unpacked.readAll(), QByteArray("<plist/>"));
    ASSERT_GE(messages.size(), 2);
    EXPECT_EQ(messages[messages.size() - 2], QStringLiteral("initMacos, service workflow, exist:false"));
    EXPECT_EQ(messages.back(), QStringLiteral("initMacos, workflow, extractFileToDisk."));
    EXPECT_TRUE(runner.requests().empty());
}

TEST_F(SplashSetupTest, MacosKeepsAnInstalledWorkflowAndNeedsTheArchive)
{
    struct Case {
        const char* name;
        bool installed;
        bool archive;
        const char* lastEntry;
    };
    const Case kCases[] = {
        {"installed", true, true, "initMacos, service workflow, exist:true"},
        {"no archive", false, false, "initMacos, service workflow, exist:false"},
    };
    config.os = QStringLiteral("macos");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no installed workflow, no archive and an empty log history, since
        // the fixture is shared across cases.
        QDir(path(QStringLiteral("home/Library"))).removeRecursively();
        QFile::remove(path(QStringLiteral("resource/Quarvello.workflow.zip")));
        logger.clearHistory();
        if (c.installed)
            QDir().mkpath(path(QStringLiteral("home/Library/Services/Quarvello.workflow")));
        if (c.archive)
            makeWorkflowArchive(config.resourceDir(), dir.path());
        // In both cases initMacos returns before any background work, so its existence entry is
        // the last one.
        EXPECT_EQ(runSetUp().back(), QString::fromUtf8(c.lastEntry));
        // Nothing is unpacked: the installed case made only an empty workflow folder, and the
        // other case had no archive.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("home/Library/Services/Quarvello.workflow/Contents"))));
    }
}

TEST(ExtractZipTest, ReportsAnArchiveThatCannotBeRead)
{
    QTemporaryDir dir;
    QFile broken(QDir(dir.path()).filePath(QStringLiteral("broken.zip")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 not really");
    broken.close();
    // An unreadable archive and a missing one both produce a non-empty reason.
    EXPECT_FALSE(extractZipInto(broken.fileName(), QDir(dir.path()).filePath(QStringLiteral("out"))).isEmpty());
    EXPECT_FALSE(extractZipInto(QDir(dir.path()).filePath(QStringLiteral("none.zip")), dir.path()).isEmpty());
}

}  // namespace
}  // namespace qv
