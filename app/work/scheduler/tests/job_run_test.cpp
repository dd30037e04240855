/*
 * Runs scheduled jobs through a ProcessProgramRunner, so script lines start real processes while
 * the test clock decides when the registry fires. Each job fires every minute and logs under the
 * tree's joblogs. Tests wait for a run's end by polling isRunning, then read the log files to
 * check the order of lines: the run's settings, then commands, then scripts with their exit codes
 * and output. They cover firings skipped while a run goes on, removal before and during a run, the
 * time limit given as the fifth CronTab setting, and a job with problems refusing to run.
 */
#include "work/scheduler/cron_tab.h"

#include "engine/platform/home_path.h"
#include "engine/results/testing/scoped_time_zone.h"
#include "engine/results/tool_error.h"
#include "platform/program_runner/process_program_runner.h"
#include "testing/line_diff.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "testing/tree_builder.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace qv {
namespace {

using namespace std::chrono_literals;

class JobRunTest : public ::testing::Test {
protected:
    qz::testing::ScopedTimeZone m_zone{"Europe/Berlin"};
    qz::testing::TreeBuilder m_tree;
    testing::FakeClock m_clock{QDateTime(QDate(2026, 1, 5), QTime(9, 0))};
    ProcessProgramRunner m_programs;
    CronTab m_cronTab{{&m_clock, &m_clock, &m_programs, &qz::processEnvironment()}};

    std::shared_ptr<CronJob> add(const char* file, const std::string& body) { return add(m_cronTab, file, body); }
    // Fails the test if the job has problems before registering it. The log folder is named daily
    // after the job file daily.yaml.
    std::shared_ptr<CronJob> add(CronTab& cronTab, const char* file, const std::string& body)
    {
        const std::string yaml =
            "os: linux\nname: Nightly\njob: {action: run, time: every1mins, logpath: " + m_tree.pathText("joblogs") +
            "}\n" + body;
        const QString uri = QUrl::fromLocalFile(QString::fromStdString(m_tree.pathText(file))).toString();
        auto job = CronJob::fromYaml(yaml, uri, qz::processEnvironment());
        EXPECT_EQ(job->problems(), "");
        cronTab.add(job);
        return job;
    }
    std::string log(const char* name) const { return m_tree.read(std::string("joblogs/daily/") + name); }
    void waitForRunEnd(const CronJob& job)
    {
        // The process ends in real time, not by the test clock, so this polls until the run is
        // over.
        EXPECT_TRUE(testing::waitUntil([&] { return !job.isRunning(); }));
    }
};

TEST_F(JobRunTest, EachRunLogsToAFileNamedByItsTimeAndAFiringDuringARunIsSkipped)
{
    // The script loops until the file go exists, so the test decides when the run ends.
    m_tree.file("wait.sh", "while [ ! -e " + m_tree.pathText("go") + " ]; do sleep 0.02; done\necho finished\n");
    const auto job = add("daily.yaml", "define: {WHO: night}\nscripts: ['sh " + m_tree.pathText("wait.sh") + "']\n");
    const std::string home = qz::homeDirectory();

    m_clock.advance(60s);  // fires at 09:01:00 and pauses a second
    EXPECT_TRUE(job->isRunning());
    // During the one-second pause no log exists yet; the log is named by the start time 09:01:01,
    // not by the firing.
    EXPECT_TRUE(job->lastLogPath().isEmpty());
    m_clock.advance(1s);
    EXPECT_EQ(job->lastLogPath().toStdString(), m_tree.pathText("joblogs/daily/2026-01-05T090101.log"));
    m_clock.advance(59s);  // 09:02:00: the first run still waits
    EXPECT_TRUE(job->isRunning());
    m_tree.file("go");
    waitForRunEnd(*job);
    // The finished run keeps its log open until the next run starts.
    EXPECT_TRUE(job->hasOpenLog());

    // The skip for the 09:02:00 firing is written into the running job's log, between its start
    // lines and its exit code. The program's output follows the exit code line.
    const std::vector<std::string> firstRun = {
        "d, run.time, 2026-01-05T090101.",
        "d, run.uri, " + job->uri().toStdString() + ".",
        "d, run.name, Nightly.",
        "d, run.define, {WHO: night}",
        "d, run.scripts, [sh " + m_tree.pathText("wait.sh") + "]",
        "d, run.workdir, " + home,
        "i, cmd:sh " + m_tree.pathText("wait.sh"),
        "i, run:sh " + m_tree.pathText("wait.sh") + "...",
        "e, run.skip, 2026-01-05T090200, the previous run has not ended.",
        "i, exitcode:0",
        "finished",
    };
    EXPECT_LINES(log("2026-01-05T090101.log"), firstRun);

    m_clock.advance(60s);  // 09:03:00: the next run starts and lets go of the first log
    EXPECT_FALSE(job->hasOpenLog());
    m_clock.advance(1s);
    waitForRunEnd(*job);
    EXPECT_EQ(job->lastLogPath().toStdString(), m_tree.pathText("joblogs/daily/2026-01-05T090301.log"));
    // Starting the second run leaves the first log unchanged.
    EXPECT_LINES(log("2026-01-05T090101.log"), firstRun);
    const std::string second = log("2026-01-05T090301.log");
    EXPECT_EQ(second.rfind("d, run.time, 2026-01-05T090301.\n", 0), 0u) << second;
    EXPECT_NE(second.find("\nfinished\n"), std::string::npos) << second;
}

TEST_F(JobRunTest, CommandsRunFirstThenAFailingScriptStopsTheScripts)
{
    m_tree.file("src/a.txt", "a").file("fail.sh", "echo 'it broke' >&2\nexit 3\n");
    const auto job =
        add("daily.yaml", "errexit: false\ncommands: ['qz list " + m_tree.pathText("src") + "', 'qz list " +
                              m_tree.pathText("src") + " --password=s3cr3t']\nscripts: ['sh " +
                              m_tree.pathText("fail.sh") + "', 'echo never']\n");
    m_clock.advance(61s);
    waitForRunEnd(*job);
    const std::string text = log("2026-01-05T090101.log");
    // The password is masked both in the run.commands settings line and in the cmd line.
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    const std::string commands = "d, run.commands, [qz list " + m_tree.pathText("src") + ", qz list " +
                                 m_tree.pathText("src") + " --password=*****]\n";
    EXPECT_NE(text.find(commands), std::string::npos) << text;
    EXPECT_NE(text.find("i, cmd: qz list " + m_tree.pathText("src") + " --password=*****\n"), std::string::npos)
        << text;
    // The first command line listed the file before any script line ran.
    const std::size_t listed = text.find("a.txt");
    const std::size_t scripts = text.find("d, run.scripts, ");
    ASSERT_NE(listed, std::string::npos) << text;
    ASSERT_NE(scripts, std::string::npos) << text;
    EXPECT_LT(listed, scripts);
    const std::string tail = text.substr(text.find("d, run.workdir, "));
    EXPECT_LINES(tail, {
                           "d, run.workdir, " + qz::homeDirectory(),
                           "i, cmd:sh " + m_tree.pathText("fail.sh"),
                           "i, run:sh " + m_tree.pathText("fail.sh") + "...",
                           "e, exitcode:3",
                           "it broke",
                       });
}

TEST_F(JobRunTest, ScriptLinesTakeTheDefinesAsWritten)
{
    // A define is the user's own script: its blanks part words as if it were written in the line.
    const auto job = add("daily.yaml", "define: {WORDS: 'a b'}\nscripts: ['printf [%s] ${WORDS}']\n");
    m_clock.advance(61s);
    waitForRunEnd(*job);
    const std::string text = log("2026-01-05T090101.log");
    // printf reuses its one %s for each argument, so [a][b] shows ${WORDS} was split into two
    // words.
    EXPECT_NE(text.find("\ni, exitcode:0\n[a][b]\n"), std::string::npos) << text;
}

TEST_F(JobRunTest, RemovedDuringItsPauseTheRunNeverStarts)
{
    const auto job = add("daily.yaml", "scripts: ['echo hi']\n");
    m_clock.advance(60s);
    EXPECT_TRUE(job->isRunning());
    EXPECT_TRUE(m_cronTab.remove(job->uri()));
    m_clock.advance(2min);
    testing::drainEvents();
    EXPECT_FALSE(job->isRunning());
    // No log folder exists, so the folder is made only when a run starts after its pause.
    EXPECT_FALSE(std::filesystem::exists(m_tree.path("joblogs/daily")));
}

TEST_F(JobRunTest, RemovedDuringItsRunTheLogIsWrittenToTheEnd)
{
    m_tree.file("wait.sh", "while [ ! -e " + m_tree.pathText("go") + " ]; do sleep 0.02; done\necho finished\n");
    const auto job = add("daily.yaml", "scripts: ['sh " + m_tree.pathText("wait.sh") + "']\n");
    m_clock.advance(61s);
    EXPECT_TRUE(m_cronTab.remove(job->uri()));
    // Removal lets go of the log at once, yet the process's later output still reaches the file.
    EXPECT_FALSE(job->hasOpenLog());
    m_tree.file("go");
    waitForRunEnd(*job);
    EXPECT_NE(log("2026-01-05T090101.log").find("\nfinished\n"), std::string::npos);
}

TEST_F(JobRunTest, ARunPastItsLimitIsEndedItsLogSaysSoAndTheNextDueTimeRuns)
{
    // The fifth setting limits each run to 90 s.
    CronTab cronTab{{&m_clock, &m_clock, &m_programs, &qz::processEnvironment(), 90s}};
    const auto job = add(cronTab, "daily.yaml", "scripts: ['sleep 30']\n");
    m_clock.advance(61s);  // 09:01:00 and its pause: the program hangs
    m_clock.advance(59s);  // 09:02:00 comes while it runs
    EXPECT_TRUE(job->isRunning());
    // 61 + 59 + 30 s puts the clock at 09:02:30, 90 s after the 09:01:00 firing, so the limit
    // counts from the firing, not from the start after the pause.
    m_clock.advance(30s);  // 90 s after its start the run is ended
    EXPECT_FALSE(job->isRunning());
    const std::string ended = "e, run.limit, 2026-01-05T090230, the run has not ended within 90 s and is ended.\n";
    ASSERT_TRUE(
        testing::waitUntil([&] { return log("2026-01-05T090101.log").find("e, exitcode:-1") != std::string::npos; }));
    const std::string first = log("2026-01-05T090101.log");
    EXPECT_NE(
        first.find("e, run.skip, 2026-01-05T090200, the previous run has not ended.\n" + ended + "e, exitcode:-1\n"),
        std::string::npos)
        << first;
    // 09:03:01: the 09:03:00 firing runs after its pause and opens a new log.
    m_clock.advance(31s);  // 09:03:00 runs
    EXPECT_TRUE(job->isRunning());
    EXPECT_EQ(job->lastLogPath().toStdString(), m_tree.pathText("joblogs/daily/2026-01-05T090301.log"));
}

TEST(CronJobRun, JobWithProblemsFailsAndWritesNothing)
{
    testing::FakeClock clock;
    ProcessProgramRunner programs;
    const auto job =
        CronJob::fromYaml("os: windows\n", QStringLiteral("file:///jobs/a.yaml"), qz::processEnvironment());
    try {
        // A job with problems throws at run, before it starts, with the problems text as the
        // value. It sets no timer and never counts as running.
        job->run({&clock, &clock, &programs, &qz::processEnvironment()});
        ADD_FAILURE() << "ran";
    } catch (const qz::ArgumentError& e) {
        EXPECT_EQ(e.name(), "cron.run");
        EXPECT_EQ(e.message(), "validator:");
        EXPECT_EQ(e.value(), "job: invalid os");
    }
    EXPECT_FALSE(job->isRunning());
    EXPECT_EQ(clock.activeTimers(), 0);
}

}  // namespace
}  // namespace qv
