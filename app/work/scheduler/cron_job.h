// One job file: its configuration record, its address (the job's name), the problems its checks
// found when it was read, and the state its runs leave: the open log of the latest run and its path.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/config/config_record.h"
#include "engine/platform/environment.h"

namespace qv {

class JobLog;
class JobRun;
struct JobRunServices;

// A job file that cannot be read; the message is the reason.
class JobFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of the job file at `path`. Throws JobFileError when it is not a regular file (a pipe or
// a device would keep the reader waiting), cannot be read or is longer than 16 MiB.
QByteArray readJobFileText(const QString& path);

class CronJob final : public std::enable_shared_from_this<CronJob> {
public:
    // The job of a YAML text read from `uri` (a file address); its problems are those of
    // validateJob with the job's variables over `environment`. Throws qz::ConfigError when the text
    // does not read as a configuration.
    static std::shared_ptr<CronJob> fromYaml(std::string_view text, const QString& uri,
                                             const qz::VariableMap& environment);

    CronJob(qz::ConfigRecord config, QString uri, std::string problems);

    const qz::ConfigRecord& config() const { return m_config; }
    // The file address; the job's name in the registry.
    const QString& uri() const { return m_uri; }
    // "" for a valid job.
    const std::string& problems() const { return m_problems; }
    // Only the action "run" makes a job run; pause, stop and delete keep it off the schedule.
    bool runsOnSchedule() const { return m_config.job.action == "run"; }

    // Starts one run (see job_run.h): throws qz::ArgumentError "cron.run" for a job with problems
    // and does nothing for one whose action is not run. A run asked for while the previous one is
    // still going is skipped with an "e, " line in that run's log. `services` must hold the
    // environment the run sees (else std::invalid_argument).
    void run(const JobRunServices& services);

    bool isRunning() const { return m_running; }
    // The log file of the latest run, open until the next run starts or the job is removed; empty
    // before the first run.
    const QString& lastLogPath() const { return m_lastLogPath; }
    bool hasOpenLog() const { return m_log != nullptr; }
    // Lets go of the latest run's log; a run still going keeps it open until it ends.
    void closeLog();
    // For a job leaving the registry: drops a run still in its pause and lets go of the log.
    void detach();

private:
    friend class JobRun;

    qz::ConfigRecord m_config;
    QString m_uri;
    std::string m_problems;
    std::shared_ptr<JobLog> m_log;
    QString m_lastLogPath;
    std::shared_ptr<JobRun> m_pausedRun;  // a run owns itself once its pause is over
    std::weak_ptr<JobRun> m_activeRun;
    bool m_running = false;
};

}  // namespace qv
