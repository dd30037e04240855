// Job file checks.
#include "work/scheduler/job_checks.h"

#include <filesystem>

#include "cli/blocks/block_lines.h"
#include "engine/desktop/config_directories.h"
#include "engine/desktop/run_environment.h"
#include "engine/results/enums.h"
#include "engine/results/tool_error.h"

namespace qv {

namespace {

// Joins non-empty problems with ";" and drops empty ones, so a passing check adds nothing: adding
// "job: check, " with "logpath: invalid." and then "" with "job: empty, commands or scripts" gives
// "job: check, logpath: invalid.;job: empty, commands or scripts".
class Problems {
public:
    void add(std::string_view prefix, const std::string& problem)
    {
        if (problem.empty())
            return;
        if (!m_text.empty())
            m_text += ';';
        m_text.append(prefix).append(problem);
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// A failure to tell whether a directory exists is one more problem.
template <typename Check>
std::string directoryProblems(const qz::ConfigRecord& config, const qz::VariableMap& environment, Check check)
{
    // Only std::filesystem::filesystem_error is turned into text; its what() is the problem.
    try {
        return check(config, environment);
    } catch (const std::filesystem::filesystem_error& e) {
        return e.what();
    }
}

}  // namespace

std::string makeJobDirectories(const qz::ConfigRecord& config, const qz::VariableMap& environment)
{
    // The check that makes directories; validateJob uses qz::configDirectoryProblems instead.
    return directoryProblems(config, environment, qz::checkConfigDirectories);
}

std::string checkJobSchedule(const qz::JobSection& job)
{
    Problems problems;
    // The emptiness test comes first, so empty text never reaches the cron-text check.
    if (job.expression.empty() || !qz::isCronExpressionText(job.expression))
        problems.add("", "expression: invalid.");
    if (job.logpath.empty())
        problems.add("", "logpath: invalid.");
    return problems.text();
}

std::string checkCommandLines(const std::vector<std::string>& lines, std::string_view os,
                              const qz::VariableMap& variables, bool commandCheck)
{
    // Checks stop at the first problem; an empty list and a foreign os are reported before any
    // line is looked at.
    if (lines.empty())
        return "err: empty cmds";
    if (!qz::isCurrentOs(os))
        return "err: invalid os";
    // Jobs may name every file action, compress and decompress included.
    constexpr auto kJobActions = qz::EnumTraits<qz::PathAction>::names;
    for (const std::string& line : lines) {
        try {
            // The first qz::ToolError of any line is returned as its message and ends the check.
            qz::checkBlockLine(line, variables, false);
        } catch (const qz::ToolError& e) {
            return e.message();
        }
        // Scripts are checked with commandCheck off, so only command lines must be qz actions.
        if (commandCheck && !qz::isKnownToolCommand(line, kJobActions))
            return "err: subcmd " + line;
    }
    return "";
}

std::string validateJob(const qz::ConfigRecord& config, const qz::VariableMap& environment)
{
    // A foreign os yields this message alone; no other check runs.
    if (!qz::isCurrentOs(config.os))
        return "job: invalid os";
    // The job's variables over the environment, used by both line checks.
    const qz::VariableMap variables = qz::runVariables(environment, config);
    Problems problems;
    problems.add("job: check, ", checkJobSchedule(config.job));
    if (config.commands.empty() && config.scripts.empty())
        problems.add("", "job: empty, commands or scripts");
    if (!config.commands.empty())
        problems.add("job: commands, ", checkCommandLines(config.commands, config.os, variables));
    if (!config.scripts.empty())
        problems.add("job: scripts, ", checkCommandLines(config.scripts, config.os, variables, false));
    problems.add("job: checkDir, ", directoryProblems(config, environment, qz::configDirectoryProblems));
    return problems.text();
}

}  // namespace qv
