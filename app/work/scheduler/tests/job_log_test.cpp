/*
 * Checks jobLogDirectory, which expands a job's logpath and makes the directory a run logs into.
 * It also checks JobLog, which opens a log file under a unique name and writes each line through
 * at once. A logpath ending in a joblogs folder gets a folder per job. '~' resolves to a HOME
 * defined by the job in preference to the environment passed in.
 */
#include "work/scheduler/job_log.h"

#include "work/scheduler/cron_job.h"

#include "engine/platform/home_path.h"
#include "testing/tree_builder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(JobLogDirectory, ExpandedAndAFolderPerJobUnderJoblogs)
{
    qz::testing::TreeBuilder tree;
    const std::string root = tree.root().string();
    struct Case {
        std::string logpath;
        const char* uri;
        std::string directory;
    };
    // A last part of exactly joblogs, with or without a trailing slash, gets the job file's name
    // without its last extension, so my.job.yml gives my.job. Other paths are used as expanded, so
    // joblogs.old gets no folder.
    const Case kCases[] = {
        {root + "/joblogs", "file:///jobs/daily.yaml", root + "/joblogs/daily"},
        {root + "/joblogs/", "file:///jobs/my.job.yml", root + "/joblogs/my.job"},
        {root + "/logs/${WHO}", "file:///jobs/daily.yaml", root + "/logs/night"},
        {"~/mylogs", "file:///jobs/daily.yaml", qz::homeDirectory() + "/mylogs"},
        {root + "/joblogs.old", "file:///jobs/daily.yaml", root + "/joblogs.old"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.logpath);
        // ${WHO} expands from the job's own define, giving night.
        CronJob job(qz::ConfigRecord::fromYaml("define: {WHO: night}\njob: {logpath: '" + c.logpath + "'}\n"),
                    QString::fromLatin1(c.uri), "");
        EXPECT_EQ(jobLogDirectory(job, qz::processEnvironment()).string(), c.directory);
        EXPECT_TRUE(std::filesystem::is_directory(c.directory));
    }
}

TEST(JobLogDirectory, TheJobsOwnHomeStandsForTilde)
{
    // The folder a run logs into and the one the scheduler page opens are the same.
    qz::testing::TreeBuilder tree;
    const std::string home = tree.root().string() + "/jobhome";
    CronJob job(qz::ConfigRecord::fromYaml("define: {HOME: '" + home + "'}\njob: {logpath: '~/mylogs'}\n"),
                QStringLiteral("file:///jobs/daily.yaml"), "");
    // The environment passed in sets HOME to userhome, but the job's defined HOME wins.
    EXPECT_EQ(jobLogDirectory(job, {{"HOME", tree.root().string() + "/userhome"}}).string(), home + "/mylogs");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/mylogs"));
}

TEST(JobLog, FlushesEachLineIntoAFileOfItsOwn)
{
    qz::testing::TreeBuilder tree;
    // A log already named for this second makes the new one take the _2 suffix.
    tree.file("2026-01-05T090000.log", "earlier\n");
    JobLog log(tree.root(), "2026-01-05T090000");
    // The password value is written masked as asterisks.
    log.logger().writeLine("i, cmd: qz archive . --password=hunter2 -v");
    // A run in the same second as an earlier one gets a name of its own; the earlier log stays.
    EXPECT_EQ(log.path(), tree.path("2026-01-05T090000_2.log"));
    // Readable at once, while the log is still open.
    EXPECT_EQ(tree.read("2026-01-05T090000_2.log"), "i, cmd: qz archive . --password=***** -v\n");
    EXPECT_EQ(tree.read("2026-01-05T090000.log"), "earlier\n");
    JobLog third(tree.root(), "2026-01-05T090000");
    EXPECT_EQ(third.path(), tree.path("2026-01-05T090000_3.log"));
    // A missing directory makes the constructor throw rather than create it.
    EXPECT_THROW(JobLog(tree.path("missing"), "run"), std::system_error);
}

}  // namespace
}  // namespace qv
