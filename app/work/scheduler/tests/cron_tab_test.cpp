/*
 * Checks how the CronTab registry takes jobs in: loadCronJobs over a directory of job files, add
 * with jobs parsed by CronJob::fromYaml, refusal of duplicate names and of actions other than run,
 * creation of a job's log and mirror directories at registration, and remove. Each test writes
 * YAML through the fixture helpers and names a job by the file URI of a path in the tree. That URI
 * is what names() and the scheduler's tasks report. Advancing m_clock is what makes registered
 * jobs fire, and m_programs records each program the runs ask for.
 */
#include "work/scheduler/cron_tab.h"

#include "engine/results/testing/scoped_time_zone.h"
#include "engine/results/tool_error.h"
#include "platform/program_runner/testing/fake_program_runner.h"
#include "testing/qt/fake_clock.h"
#include "testing/tree_builder.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <filesystem>

namespace qv {
namespace {

using namespace std::chrono_literals;

class CronTabTest : public ::testing::Test {
protected:
    qz::testing::ScopedTimeZone m_zone{"Europe/Berlin"};
    qz::testing::TreeBuilder m_tree;
    testing::FakeClock m_clock{QDateTime(QDate(2026, 1, 5), QTime(9, 0))};
    FakeProgramRunner m_programs;
    // Declared after the clock and runner it points to, so those are built before it and outlive
    // it.
    CronTab m_cronTab{{&m_clock, &m_clock, &m_programs, &qz::processEnvironment()}};

    std::string job(const char* action, const char* expression) const
    {
        // The expression is single-quoted because a plain YAML scalar cannot start with '*'. Every
        // job built here logs to the tree's logs folder.
        return std::string("os: linux\njob: {action: ") + action + ", time: expression, expression: '" + expression +
               "', logpath: " + m_tree.pathText("logs") + "}\nscripts: [echo hi]\n";
    }
    QString uri(const char* name) const
    {
        // The file URI of a tree path, which the registry uses as the job's name.
        return QUrl::fromLocalFile(QString::fromStdString(m_tree.pathText(name))).toString();
    }
    std::shared_ptr<CronJob> read(const char* name, const std::string& yaml) const
    {
        // Parses without registering, so a test can hold a job before add sees it.
        return CronJob::fromYaml(yaml, uri(name), qz::processEnvironment());
    }
};

TEST_F(CronTabTest, LoadRegistersTheValidRunJobsAndReportsTheOthers)
{
    // Only daily.yaml ends up registered. stop.yaml, notes.txt and the file in the deeper
    // subfolder are neither registered nor reported, and each of the other four entries gives one
    // error line.
    m_tree.file("jobs/daily.yaml", job("run", "0 0 * * *"))
        .file("jobs/stop.yaml", job("stop", "0 0 * * *"))
        .file("jobs/other_os.yml", "os: windows\nscripts: [echo hi]\n")
        .file("jobs/broken.yaml", "os: linux\nscripts: [echo, {\n")
        .file("jobs/refused.yaml", job("run", "61 * * * *"))
        .file("jobs/notes.txt", "not a job")
        .file("jobs/deeper/inner.yaml", job("run", "0 0 * * *"))
        .dir("jobs/folder.yaml");
    const std::vector<std::string> lines = loadCronJobs(QString::fromStdString(m_tree.pathText("jobs")), m_cronTab);
    ASSERT_EQ(lines.size(), 4u);
    // Only the YAML error line carries the file's URI; the others start with the bare file name.
    // Here the lines come out in file-name order.
    EXPECT_EQ(lines[0], "e, cron, broken.yaml, " + uri("jobs/broken.yaml").toStdString() +
                            ": invalid YAML: line 3, column 1: end of map flow not found");
    EXPECT_EQ(lines[1], "e, cron, folder.yaml, cannot read the file.");
    EXPECT_EQ(lines[2], "e, cron, other_os.yml, job: invalid os");
    EXPECT_EQ(lines[3], "e, cron, refused.yaml, cron expression \"61 * * * *\": minute item \"61\" is outside 0-59");
    EXPECT_EQ(m_cronTab.names(), (std::vector<QString>{uri("jobs/daily.yaml")}));
    EXPECT_EQ(m_cronTab.scheduler().tasks().size(), 1u);
}

TEST_F(CronTabTest, AddRefusesWhatCannotRun)
{
    struct Case {
        const char* name;
        std::string yaml;
        const char* value;
    };
    const Case kCases[] = {
        {"problems.yaml", "os: windows\n", "job: invalid os"},
        {"stop.yaml", job("stop", "* * * * *"), "required action run"},
        {"pause.yaml", job("pause", "* * * * *"), "required action run"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        try {
            // Each refusal names crontab.add, puts the job's URI in the message and the problem
            // text in the value.
            m_cronTab.add(read(c.name, c.yaml));
            ADD_FAILURE() << "added";
        } catch (const qz::ArgumentError& e) {
            EXPECT_EQ(e.name(), "crontab.add");
            EXPECT_EQ(e.message(), "job.argerr:" + uri(c.name).toStdString());
            EXPECT_EQ(e.value(), c.value);
        }
    }
    // A malformed expression such as the two-dash range '1-2-3' throws CronParseError rather than
    // ArgumentError.
    EXPECT_THROW(m_cronTab.add(read("bad.yaml", job("run", "1-2-3 * * * *"))), CronParseError);
    EXPECT_TRUE(m_cronTab.names().empty());
    EXPECT_TRUE(m_cronTab.scheduler().tasks().empty());
}

TEST_F(CronTabTest, TheJobsDirectoriesAreMadeWhenItIsRegistered)
{
    // Puts the log path and mirror target under a folder of their own for each job, so each case's
    // directories can be checked apart.
    const auto jobIn = [this](const char* action, const char* expression, const char* folder) {
        return std::string("os: linux\njob: {action: ") + action + ", time: expression, expression: '" + expression +
               "', logpath: " + m_tree.pathText(folder) +
               "/logs}\nscripts: [echo hi]\nmirror: {target: " + m_tree.pathText(folder) + "/mirror}\n";
    };
    EXPECT_THROW(m_cronTab.add(read("stop.yaml", jobIn("stop", "* * * * *", "stop"))), qz::ArgumentError);
    EXPECT_THROW(m_cronTab.add(read("refused.yaml", jobIn("run", "*/61 * * * *", "refused"))), CronParseError);
    // A job refused for its action or for its expression leaves no directory behind.
    EXPECT_FALSE(std::filesystem::exists(m_tree.path("stop")));
    EXPECT_FALSE(std::filesystem::exists(m_tree.path("refused")));

    const auto job = read("run.yaml", jobIn("run", "* * * * *", "run"));
    // Parsing alone makes nothing; the directories appear only once add registers the job.
    EXPECT_FALSE(std::filesystem::exists(m_tree.path("run")));
    m_cronTab.add(job);
    EXPECT_TRUE(std::filesystem::is_directory(m_tree.path("run/logs")));
    EXPECT_TRUE(std::filesystem::is_directory(m_tree.path("run/mirror")));
}

TEST_F(CronTabTest, TheJobsDirectoriesAreMadeUnderTheHomeItsRunsSee)
{
    // The registry's own environment, not this process's: "~" is where the job's runs write.
    const std::string home = m_tree.pathText("apphome");
    const qz::VariableMap environment{{"HOME", home}};
    CronTab cronTab{{&m_clock, &m_clock, &m_programs, &environment}};
    const std::string yaml =
        "os: linux\njob: {action: run, time: expression, expression: '* * * * *', "
        "logpath: ~/logs}\nscripts: [echo hi]\nmirror: {target: ~/mirror}\n";
    // Both the parse and the registry get the map whose HOME is apphome, so '~/logs' and
    // '~/mirror' land there.
    cronTab.add(CronJob::fromYaml(yaml, uri("home.yaml"), environment));
    EXPECT_TRUE(std::filesystem::is_directory(home + "/logs"));
    EXPECT_TRUE(std::filesystem::is_directory(home + "/mirror"));
}

TEST_F(CronTabTest, ANameIsRegisteredOnce)
{
    EXPECT_EQ(m_cronTab.add(read("a.yaml", job("run", "* * * * *"))), uri("a.yaml"));
    try {
        // Same URI with a different expression is still refused with the value 'exist job': the
        // name alone decides.
        m_cronTab.add(read("a.yaml", job("run", "*/2 * * * *")));
        ADD_FAILURE() << "added twice";
    } catch (const qz::ArgumentError& e) {
        EXPECT_EQ(e.value(), "exist job");
    }
    EXPECT_EQ(m_cronTab.scheduler().tasks().size(), 1u);
}

TEST_F(CronTabTest, RemoveCancelsThatJobOnly)
{
    m_cronTab.add(read("a.yaml", job("run", "* * * * *")));
    m_cronTab.add(read("b.yaml", job("run", "* * * * *")));
    // remove returns false for a name never added and for one already removed, and leaves the
    // other jobs in place.
    EXPECT_FALSE(m_cronTab.remove(QStringLiteral("file:///nothing.yaml")));
    EXPECT_EQ(m_cronTab.names().size(), 2u);
    EXPECT_TRUE(m_cronTab.remove(uri("a.yaml")));
    EXPECT_FALSE(m_cronTab.remove(uri("a.yaml")));
    EXPECT_EQ(m_cronTab.names(), (std::vector<QString>{uri("b.yaml")}));
    ASSERT_EQ(m_cronTab.scheduler().tasks().size(), 1u);
    EXPECT_EQ(m_cronTab.scheduler().tasks().front()->name(), uri("b.yaml"));
    // Only b's runs start: each runs its one script line.
    m_clock.advance(2min + 1s);
    // From 09:00, advancing 2 min 1 s passes the firings at 09:01 and 09:02 and the one-second
    // pause after the second, so b's single script line is requested twice.
    EXPECT_EQ(m_programs.requests().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(m_tree.path("logs")));
}

}  // namespace
}  // namespace qv
