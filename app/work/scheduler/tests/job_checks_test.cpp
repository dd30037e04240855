/*
 * Checks the problems that CronJob::fromYaml finds in a job, read back through problems(), and the
 * line check checkCommandLines. problems() joins its problems with ';' in a fixed order:
 * expression, then commands, scripts and directories. It is empty when nothing is wrong, and a
 * wrong os is reported on its own. The checks look at directories without making them. Text that
 * is not a YAML map throws ConfigError instead of yielding a job.
 */
#include "work/scheduler/cron_job.h"
#include "work/scheduler/job_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/home_path.h"
#include "testing/tree_builder.h"

namespace qv {
namespace {

// Each case gives the whole problems() text. The last case shows the order when every kind occurs:
// command lines must be qz subcommands, while script lines may name any program.
TEST(ValidateJob, ProblemsInOrder)
{
    struct Case {
        const char* name;
        const char* yaml;
        const char* problems;
    };
    // The first case also has an empty expression, yet only the os problem shows. An os text such
    // as 'Arch Linux' passes, and a preset time leaves the expression unchecked.
    const Case kCases[] = {
        {"another os, whatever else is wrong", "os: windows\njob: {time: expression, expression: ''}\n",
         "job: invalid os"},
        {"no os", "scripts: [echo a]\n", "job: invalid os"},
        {"no lines and no expression", "os: linux\njob: {time: expression, expression: ''}\n",
         "job: check, expression: invalid.;job: empty, commands or scripts"},
        {"no log path", "os: linux\njob: {logpath: ''}\nscripts: [echo a]\n", "job: check, logpath: invalid."},
        {"scripts with defined variables", "os: linux\ndefine: {OUT: /tmp}\nscripts: ['echo ${OUT} $HOME']\n", ""},
        {"an os text naming Linux", "os: Arch Linux\nscripts: [echo a]\n", ""},
        {"compress is a file action", "os: linux\ncommands: ['qz compress /tmp']\n", ""},
        {"execute is not", "os: linux\ncommands: ['qz execute .', 'qz nope']\n",
         "job: commands, err: subcmd qz execute ."},
        {"undefined in a script", "os: linux\nscripts: ['echo ${NOPE_X} %NOPE_Y%']\n",
         "job: scripts, err: undef ${NOPE_X}, echo ${NOPE_X} %NOPE_Y%"},
        {"scripts are not qz lines", "os: linux\ncommands: ['qz list .']\nscripts: ['ls -l']\n", ""},
        {"a preset time ignores the expression",
         "os: linux\njob: {time: daily, expression: 'every day'}\n"
         "scripts: [echo a]\n",
         ""},
        {"every kind",
         "os: linux\njob: {time: expression, expression: ''}\ncommands: ['ls']\n"
         "scripts: ['echo ${NOPE_Z}']\nmirror: {target: '${OUT_X}/m'}\n",
         "job: check, expression: invalid.;job: commands, err: subcmd ls;"
         "job: scripts, err: undef ${NOPE_Z}, echo ${NOPE_Z};job: checkDir, mirror.target: undef.var, ${OUT_X}/m"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto job = CronJob::fromYaml(c.yaml, QStringLiteral("file:///jobs/a.yaml"), qz::processEnvironment());
        EXPECT_EQ(job->problems(), c.problems);
    }
}

// Registering the job makes them (see the registry's tests).
TEST(ValidateJob, MakesNoDirectory)
{
    const qz::testing::TreeBuilder tree;
    const std::string yaml = "os: linux\nscripts: [echo a]\nmirror: {target: " + tree.pathText("m") +
                             "}\narchive: {target: " + tree.pathText("a") +
                             "}\nunarchive: {target: " + tree.pathText("u") +
                             "}\njob: {logpath: " + tree.pathText("logs/here") + "}\n";
    const auto job = CronJob::fromYaml(yaml, QStringLiteral("file:///jobs/a.yaml"), qz::processEnvironment());
    EXPECT_EQ(job->problems(), "");
    // Four target paths are checked and the tree stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(tree.root()));

    // /dev/null is not a directory, so nothing can be made beneath it and the log path is
    // reported.
    const auto unmakeable = CronJob::fromYaml("os: linux\nscripts: [echo a]\njob: {logpath: /dev/null/logs}\n",
                                              QStringLiteral("file:///jobs/b.yaml"), qz::processEnvironment());
    EXPECT_EQ(unmakeable->problems(), "job: checkDir, job.logpath: not exist, create failure.");
}

TEST(CheckCommandLines, FirstProblem)
{
    const qz::VariableMap variables{{"A", "1"}};
    struct Case {
        std::vector<std::string> lines;
        const char* os;
        bool commandCheck;
        const char* problem;
    };
    // Only the first problem comes back: the undefined ${B} hides the later 'qz nope'. Both $A and
    // %A% count as defined, and a doubled space makes the subcommand unknown. With commandCheck
    // false, a line that does not start with qz passes.
    const Case kCases[] = {
        {{}, "linux", true, "err: empty cmds"},
        {{"qz list ."}, "windows", true, "err: invalid os"},
        {{"qz list $A", "qz wipe ${B}", "qz nope"}, "linux", true, "err: undef ${B}, qz wipe ${B}"},
        {{"qz list $A", "qz  list"}, "linux", true, "err: subcmd qz  list"},
        {{"qz decompress %A%", "qz idle"}, "linux", true, ""},
        {{"anything $A"}, "linux", false, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(checkCommandLines(c.lines, c.os, variables, c.commandCheck), c.problem);
    }
}

TEST(CronJobFromYaml, TextThatIsNotAConfigurationFails)
{
    // An unclosed flow sequence and a top-level list both throw ConfigError.
    EXPECT_THROW(CronJob::fromYaml("[1, 2", QStringLiteral("file:///jobs/bad.yaml"), qz::processEnvironment()),
                 qz::ConfigError);
    EXPECT_THROW(CronJob::fromYaml("- a\n- b\n", QStringLiteral("file:///jobs/list.yaml"), qz::processEnvironment()),
                 qz::ConfigError);
}

}  // namespace
}  // namespace qv
