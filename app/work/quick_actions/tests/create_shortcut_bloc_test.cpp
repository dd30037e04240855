/*
 * Tests of `createShortcutBloc` over a fresh temporary root with `docs` and `tmp` folders. Each
 * test writes, or leaves out, `docs/Quarvello.yaml`, makes a holder from the fixture's
 * `AppConfig`, logger and variables, and then checks four things: the holder's record and work
 * directory, the directories the config now names, the failures logged, and the `HOME` of the
 * application's variables. An unreadable file is expected to fall back to the defaults for `tmp`
 * and to log one failure headed "ShortcutBloc provider, create".
 */
#include "work/quick_actions/create_shortcut_bloc.h"

#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "testing/qt/fake_clock.h"
#include "work/quick_actions/default_shortcut_config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string_view>
#include <vector>

namespace qv {
namespace {

class CreateShortcutBlocTest : public ::testing::Test {
protected:
    // Every directory points into this test's own temporary root, so the tests never touch real
    // documents.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("docs"));
        QDir(root.path()).mkpath(QStringLiteral("tmp"));
        config.documentsBaseDir = path("docs");
        config.tempDir = path("tmp");
        config.jobfileDir = path("docs/jobfile");
        config.joblogsDir = path("docs/joblogs");
        config.os = QStringLiteral("linux");
    }

    QString path(const char* relative) const { return QDir(root.path()).filePath(QString::fromLatin1(relative)); }

    // An `ASSERT` here only returns from this helper, so a failed open still lets the calling test
    // go on.
    void writeConfig(const QByteArray& text) const
    {
        QFile file(path("docs/Quarvello.yaml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A new console buffer is made for each holder.
    std::unique_ptr<ShortcutBloc> create()
    {
        return createShortcutBloc(config, logger, variables, std::make_shared<qz::ConsoleBufferLogger>());
    }

    // The messages of the failures logged so far, in order.
    std::vector<QString> failures() const
    {
        // Only exception and error entries are kept; other log kinds are skipped.
        std::vector<QString> messages;
        for (const LogEntry& entry : logger.history()) {
            if (entry.kind == LogKind::exception || entry.kind == LogKind::error)
                messages.push_back(entry.message);
        }
        return messages;
    }

    // The expected record: the defaults for `base` with `os` set to `linux`, matching the
    // `config.os` given in `SetUp`.
    static qz::ConfigRecord defaultsFor(const QString& base)
    {
        qz::ConfigRecord record = defaultShortcutConfig(base.toStdString(), "");
        record.os = "linux";
        return record;
    }

    QTemporaryDir root;
    AppConfig config;
    testing::FakeClock clock;
    AppLogger logger{{.useConsoleLogs = false}, clock};
    // `/home/original` is the home that `~` in a defined `HOME` is expected to resolve against.
    AppVariables variables{qz::VariableMap{{"HOME", "/home/original"}}};
};

TEST_F(CreateShortcutBlocTest, WithoutAFileTheDefaultsForTheBaseAreUsed)
{
    const auto bloc = create();
    EXPECT_EQ(*bloc->runRequest().config(), defaultsFor(path("docs")));
    EXPECT_EQ(bloc->workDir(), path("docs").toStdString());
    EXPECT_EQ(bloc->runRequest().action(), qz::PathAction::idle);
}

// A defined `qz_target_dir` is expected to create the listed subfolders under the target and to
// move the config's base, job file and job log directories and the holder's work directory there.
TEST_F(CreateShortcutBlocTest, TargetDirectoryMovesTheDocumentsBase)
{
    const QString target = path("elsewhere");
    writeConfig("define:\n  qz_target_dir: " + target.toUtf8() + "\n");
    const auto bloc = create();
    for (const char* name : {"jobfile", "joblogs", "mirror", "archive", "unarchive"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(QDir(QDir(target).filePath(QString::fromLatin1(name))).exists());
    }
    EXPECT_EQ(config.documentsBaseDir(), target);
    EXPECT_EQ(config.jobfileDir(), QDir(target).filePath(QStringLiteral("jobfile")));
    EXPECT_EQ(config.joblogsDir(), QDir(target).filePath(QStringLiteral("joblogs")));
    EXPECT_EQ(bloc->workDir(), target.toStdString());
}

TEST_F(CreateShortcutBlocTest, CorruptFileIsLoggedAndFallsBackToTheTemporaryDirectory)
{
    // Unparseable YAML. The record falls back to the `tmp` defaults while the work directory stays
    // the documents base.
    writeConfig("define: [unclosed\n  : :");
    const auto bloc = create();
    EXPECT_EQ(*bloc->runRequest().config(), defaultsFor(path("tmp")));
    EXPECT_EQ(bloc->workDir(), path("docs").toStdString());
    const std::vector<QString> logged = failures();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), QStringLiteral("ShortcutBloc provider, create"));
}

// A directory and then a FIFO stand at the config file's path. Each is expected to be treated like
// a corrupt file and to add exactly one failure to the log.
TEST_F(CreateShortcutBlocTest, AFileThatIsNotARegularFileFallsBackAsACorruptOneDoes)
{
    const QString file = path("docs/Quarvello.yaml");
    std::size_t failed = 0;
    for (const char* kind : {"directory", "fifo"}) {
        SCOPED_TRACE(kind);
        if (std::string_view(kind) == "directory") {
            ASSERT_TRUE(QDir().mkpath(file));
        } else {
            // With no writer, a plain open of the FIFO would block, which is why the test expects
            // the read to refuse it.
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);  // no writer: a plain open would wait
        }
        const auto bloc = create();
        EXPECT_EQ(*bloc->runRequest().config(), defaultsFor(path("tmp")));
        const std::vector<QString> logged = failures();
        ASSERT_EQ(logged.size(), ++failed) << "one failure logged for each";
        EXPECT_EQ(logged.back(), QStringLiteral("ShortcutBloc provider, create"));
        // Both removals run because only one of them applies; this clears the path before the next
        // kind is made.
        QDir().rmdir(file);
        QFile::remove(file);
    }
}

TEST_F(CreateShortcutBlocTest, DefinedHomeSetsTheApplicationsHome)
{
    struct Case {
        const char* label;
        QByteArray yaml;
        std::string home;
    };
    // Three cases: an absolute `HOME` replaces the home, a `~` path resolves under the old home,
    // and an empty value leaves it unchanged.
    const Case kCases[] = {
        {"absolute", "define:\n  HOME: /srv/alt\n", "/srv/alt"},
        {"under the old home", "define:\n  HOME: ~/alt\n", "/home/original/alt"},
        {"empty keeps it", "define:\n  HOME: ''\n", "/home/original"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // The variables are reset in each case, so the `~` case resolves against `/home/original`
        // and not against an earlier case's result.
        variables = AppVariables(qz::VariableMap{{"HOME", "/home/original"}});
        writeConfig(c.yaml);
        // The holder is dropped at once; only its side effect on `variables` is checked.
        create();
        EXPECT_EQ(variables.values().at("HOME"), c.home);
    }
}

}  // namespace
}  // namespace qv
