// A job file in the jobfile folder runs on its schedule in a started quarvello.
#include "testing/qt/app_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace qv {
namespace {

const QString kProgram = QStringLiteral(QV_QUARVELLO_PATH);

QString firstLog(const QString& directory)
{
    QDirIterator logs(directory, {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    return logs.hasNext() ? logs.next() : QString();
}

TEST(CronJobProcess, AJobEveryMinuteWritesItsLogWithinSeventySeconds)
{
    testing::AppSandbox sandbox(kProgram);
    const QString home = sandbox.home();
    // The documents folder is the sandbox's, whatever the user's folder settings say.
    sandbox.environment().insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    const QString base = home + QStringLiteral("/Documents/Quarvello");
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/jobfile")));
    QFile job(base + QStringLiteral("/jobfile/minute.yaml"));
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    job.write(QStringLiteral("os: linux\nname: minute\n"
                             "job: {action: run, time: expression, expression: '0/1 * * * *', logpath: %1}\n"
                             "scripts: [echo ran]\n")
                  .arg(base + QStringLiteral("/joblogs"))
                  .toUtf8());
    job.close();

    const QDeadlineTimer deadline(std::chrono::seconds(70));
    auto app = sandbox.start();
    QString log;
    while (log.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(250);
        log = firstLog(base + QStringLiteral("/joblogs/minute"));
    }
    ASSERT_FALSE(log.isEmpty()) << app->standardError().toStdString();
    QFile written(log);
    // The header lines come first; the script's output follows them.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("d, run.time, ")) << log.toStdString();
    ASSERT_TRUE(app->terminate());
    EXPECT_EQ(app->exitCode(), 0) << app->standardError().toStdString();
}

}  // namespace
}  // namespace qv
