// One run of a job: a one-second pause, a new log file named by the run's local time with its
// "d, run." header lines, the job's command lines on a worker thread, then its script lines as child
// processes. Nothing of it blocks the event loop.
#pragma once

#include <QString>

#include <chrono>

#include <memory>
#include <string>
#include <vector>

#include "core/base/clock.h"
#include "engine/platform/environment.h"
#include "engine/results/exit_status.h"
#include "platform/program_runner/program_runner.h"
#include "work/scheduler/cron_job.h"

namespace qv {

class JobLog;

// What job runs use; the services outlive every run.
// How long a run may take by default: a run still going after it is ended.
inline constexpr std::chrono::seconds kDefaultRunLimit = std::chrono::hours(24);

struct JobRunServices {
    Clock* clock = nullptr;
    TimerFactory* timers = nullptr;
    ProgramRunner* programs = nullptr;
    // The variables the jobs' lines see under their defines: the environment, with what the
    // application added to it. Required.
    const qz::VariableMap* environment = nullptr;
    // How long a run may go on from its start (its due time): after it, the run is ended, its log
    // says so, and the job's next due time runs.
    std::chrono::seconds runLimit = kDefaultRunLimit;
};

class JobRun final : public std::enable_shared_from_this<JobRun> {
public:
    JobRun(std::shared_ptr<CronJob> job, const JobRunServices& services);

    void start();
    // Notes a firing that came while this run is going, in its log.
    void noteSkipped();
    // Whether the run has gone on for its whole time limit.
    bool isPastItsLimit() const;
    // Ends the run that has gone on too long: "e, run.limit, <ts>, ..." in its log, its program
    // ended; the job may run again at once. Command lines on their worker cannot be stopped: they go
    // on to their end, writing to this run's log, and its script lines are not started.
    void endForLimit();

private:
    // A timer that takes the run's `step` from the event loop after `wait`, while the run lives.
    std::unique_ptr<Timer> stepAfter(std::chrono::milliseconds wait, void (JobRun::*step)());
    void afterPause();
    void startLogging();
    void openLog(const std::string& ts);
    void runCommands();
    void commandsEnded(std::exception_ptr failure);
    void runScripts();
    void finish(std::exception_ptr failure);
    void writeDeferred();
    // The local date and time in ISO 8601 form without fraction and colons: 2025-01-02T030405.
    QString timestamp() const;

    std::shared_ptr<CronJob> m_job;
    JobRunServices m_services;
    std::unique_ptr<Timer> m_pause;
    std::unique_ptr<Timer> m_limit;
    std::chrono::milliseconds m_deadline{0};  // on the clock's elapsed time
    std::shared_ptr<ProgramStopper> m_stopper = std::make_shared<ProgramStopper>();
    bool m_ended = false;
    std::shared_ptr<JobLog> m_log;
    std::shared_ptr<qz::ExitStatus> m_exitStatus = std::make_shared<qz::ExitStatus>();
    // Lines for the log while it is not open yet or the worker writes to it.
    std::vector<std::string> m_deferred;
    bool m_logBusy = true;
};

}  // namespace qv
