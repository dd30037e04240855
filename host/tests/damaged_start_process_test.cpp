// Start-up on a damaged disk: whatever a user's job file or a box file holds, the program reaches
// its first page, reports the file, and keeps a damaged box file beside the new one.
#include "testing/qt/app_process.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace qv {
namespace {

const QString kProgram = QStringLiteral(QV_QUARVELLO_PATH);
// The log line written once the main window is visible; each start here waits for it before
// waiting for the splash route.
const QString kShown = QStringLiteral("---main--- window: Quarvello, visible: true");

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Only size / 4 whole words are filled, so sizes must be multiples of four; 64 KiB gives 16384
    // random words.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Parent folders are made first; the result is true only if one write call took every byte.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, which then fails the comparisons that
    // use it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh sandbox home; TearDown requires any started program to end with code 0,
// so a damaged file must not bring it down later either.
class DamagedStartProcess : public ::testing::Test {
protected:
    QString jobfileDir() const { return sandbox.home() + QStringLiteral("/Documents/Quarvello/jobfile"); }
    QString mdbfileDir() const { return sandbox.home() + QStringLiteral("/.local/share/Quarvello/mdbfile"); }

    // Starts the program and waits for its first page; returns its log.
    QString startToTheFirstPage()
    {
        app = sandbox.start();
        EXPECT_TRUE(app->waitForError(kShown)) << app->standardError().toStdString();
        EXPECT_TRUE(app->waitForError(QStringLiteral("go: /splash"))) << app->standardError().toStdString();
        return app->standardError();
    }

    void expectKeptBesideANewOne(const QString& name)
    {
        const QString path = mdbfileDir() + QLatin1Char('/') + name;
        // 64 KiB of random bytes, which the program cannot open as a database.
        const QByteArray damaged = randomBytes(64 * 1024);
        ASSERT_TRUE(writeFile(path, damaged));

        startToTheFirstPage();
        ASSERT_TRUE(app->waitForError(QStringLiteral("[warning] Cannot open the box file ") + path))
            << app->standardError().toStdString();
        // The damaged copy is looked for under the original name plus a .damaged- suffix; exactly
        // one must exist, and a failure prints the whole folder.
        const QStringList kept = QDir(mdbfileDir()).entryList({name + QStringLiteral(".damaged-*")});
        ASSERT_EQ(kept.size(), 1) << QDir(mdbfileDir()).entryList().join(", ").toStdString();
        const QString keptPath = mdbfileDir() + QLatin1Char('/') + kept[0];
        EXPECT_EQ(readFile(keptPath), damaged);
        EXPECT_TRUE(readFile(path).startsWith("SQLite format 3"));
        // Exactly one warning, so the damaged file is reported once and not retried.
        EXPECT_EQ(app->standardError().count(QStringLiteral("[warning] Cannot open the box file ")), 1);
        EXPECT_TRUE(app->standardError().contains(QStringLiteral("it is kept as ") + keptPath))
            << app->standardError().toStdString();
    }

    void TearDown() override
    {
        if (app) {
            EXPECT_TRUE(app->terminate());
            EXPECT_EQ(app->exitCode(), 0) << app->standardError().toStdString();
        }
    }

    testing::AppSandbox sandbox{kProgram};
    std::unique_ptr<testing::AppProcess> app;
};

TEST_F(DamagedStartProcess, AJobFileThatIsAPipeIsReported)
{
    ASSERT_TRUE(QDir().mkpath(jobfileDir()));
    // A named pipe with a .yaml name: opening it for reading waits for a writer, yet the program
    // is expected to report it as unreadable and still reach its first page.
    ASSERT_EQ(::mkfifo(QFile::encodeName(jobfileDir() + QStringLiteral("/pipe.yaml")).constData(), 0600), 0);
    startToTheFirstPage();
    EXPECT_TRUE(app->waitForError(QStringLiteral("[error] e, cron, pipe.yaml, cannot read the file.")))
        << app->standardError().toStdString();
}

TEST_F(DamagedStartProcess, AJobWhoseCronStepOverflowsIsReported)
{
    // A step at the top of the 32-bit int range; only the report prefix is checked, not its
    // wording.
    ASSERT_TRUE(writeFile(jobfileDir() + QStringLiteral("/step.yaml"),
                          "os: linux\njob: {action: run, time: expression, expression: '1/2147483647 * * * *', "
                          "logpath: ~/logs}\nscripts: [echo hi]\n"));
    startToTheFirstPage();
    EXPECT_TRUE(app->waitForError(QStringLiteral("[error] e, cron, step.yaml, ")))
        << app->standardError().toStdString();
}

TEST_F(DamagedStartProcess, AJobFileOfNestedAliasesIsReportedWithoutExhaustion)
{
    // A scalar of 1 MB behind four levels of ten aliases, in the defines a job is read with: about
    // 1 MB on disk, 10 GB once expanded.
    QByteArray yaml = "os: linux\ndefine:\n  a: &a \"" + QByteArray(1024 * 1024, 'x') + "\"\n";
    const char* levels[] = {"a", "b", "c", "d", "e"};
    // Level n is a list of ten aliases to level n-1, so four levels repeat the 1 MB scalar 10^4
    // times.
    for (int level = 1; level < 5; ++level) {
        yaml += QByteArray("  ") + levels[level] + ": &" + levels[level] + " [";
        for (int i = 0; i < 10; ++i)
            yaml += QByteArray(i ? ", *" : "*") + levels[level - 1];
        yaml += "]\n";
    }
    ASSERT_TRUE(writeFile(jobfileDir() + QStringLiteral("/bomb.yaml"), yaml));
    startToTheFirstPage();
    // The expected line names the file as a file: URL, followed by the start of the expansion
    // message.
    const QString line = QStringLiteral("[error] e, cron, bomb.yaml, ") +
                         QUrl::fromLocalFile(jobfileDir() + QStringLiteral("/bomb.yaml")).toString() +
                         QStringLiteral(": the document expands past");
    EXPECT_TRUE(app->waitForError(line)) << app->standardError().toStdString();
}

TEST_F(DamagedStartProcess, ACrontabOfRandomBytesIsKeptBesideANewOne)
{
    expectKeptBesideANewOne(QStringLiteral("crontab.sqlite"));
}

TEST_F(DamagedStartProcess, AHashtableOfRandomBytesIsKeptBesideANewOne)
{
    expectKeptBesideANewOne(QStringLiteral("hashtable.sqlite"));
}

}  // namespace
}  // namespace qv
