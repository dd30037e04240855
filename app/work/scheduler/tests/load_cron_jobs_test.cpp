// Loading the jobfile directory: a file that cannot be read whole becomes its line, never a wait,
// an exhaustion or the end of start-up, and the good files beside it are registered.
#include "work/scheduler/cron_tab.h"

#include "platform/program_runner/testing/fake_program_runner.h"
#include "testing/qt/fake_clock.h"
#include "testing/tree_builder.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

class LoadCronJobsTest : public ::testing::Test {
protected:
    std::string job() const
    {
        return "os: linux\njob: {action: run, time: expression, expression: '0 0 * * *', logpath: " +
               m_tree.pathText("logs") + "}\nscripts: [echo hi]\n";
    }
    QString uri(const char* name) const
    {
        return QUrl::fromLocalFile(QString::fromStdString(m_tree.pathText(name))).toString();
    }

    qz::testing::TreeBuilder m_tree;
    testing::FakeClock m_clock{QDateTime(QDate(2026, 1, 5), QTime(9, 0))};
    FakeProgramRunner m_programs;
    CronTab m_cronTab{{&m_clock, &m_clock, &m_programs, &qz::processEnvironment()}};
};

TEST_F(LoadCronJobsTest, FilesThatCannotBeReadWholeAreReportedAndTheOthersRegistered)
{
    m_tree.file("jobs/a_daily.yaml", job())
        .sizedFile("jobs/huge.yaml", 16 * 1024 * 1024 + 1)
        .symlink("jobs/zero.yaml", "/dev/zero")
        .file("jobs/z_daily.yml", job());
    ASSERT_EQ(::mkfifo(m_tree.pathText("jobs/pipe.yaml").c_str(), 0600), 0);

    const std::vector<std::string> lines = loadCronJobs(QString::fromStdString(m_tree.pathText("jobs")), m_cronTab);
    const std::vector<std::string> expected{
        "e, cron, huge.yaml, the file is longer than 16 MiB.",
        "e, cron, pipe.yaml, cannot read the file.",
        "e, cron, zero.yaml, cannot read the file.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(m_cronTab.names(), (std::vector<QString>{uri("jobs/a_daily.yaml"), uri("jobs/z_daily.yml")}));
}

// Its lines run as this user: a file that someone else owns or may change is not taken.
TEST_F(LoadCronJobsTest, FilesOfAnotherUserOrThatOthersMayWriteAreRefused)
{
    m_tree.file("jobs/group.yaml", job()).file("jobs/mine.yaml", job()).file("jobs/other.yaml", job());
    ASSERT_EQ(::chmod(m_tree.pathText("jobs/group.yaml").c_str(), 0664), 0);
    ASSERT_EQ(::chmod(m_tree.pathText("jobs/other.yaml").c_str(), 0602), 0);
    std::vector<std::string> expected{
        "e, cron, group.yaml, refused: the file is writable by its group or by others (mode 0664)",
        "e, cron, other.yaml, refused: the file is writable by its group or by others (mode 0602)",
    };
    // Only a superuser can give a file away.
    if (::geteuid() == 0) {
        m_tree.file("jobs/theirs.yaml", job());
        ASSERT_EQ(::chown(m_tree.pathText("jobs/theirs.yaml").c_str(), 65534, 65534), 0);
        expected.push_back("e, cron, theirs.yaml, refused: the file belongs to another user (uid 65534)");
    }
    const std::vector<std::string> lines = loadCronJobs(QString::fromStdString(m_tree.pathText("jobs")), m_cronTab);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(m_cronTab.names(), (std::vector<QString>{uri("jobs/mine.yaml")}));
}

}  // namespace
}  // namespace qv
