// The job registry: the registered jobs by name (the job file's address) in the order they were
// added, each scheduled to run at every match of its cron expression.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "work/scheduler/cron_job.h"
#include "work/scheduler/cron_scheduler.h"
#include "work/scheduler/job_run.h"

namespace qv {

class CronTab {
public:
    // `services` must hold a clock, a timer factory, a program runner and an environment (else
    // std::invalid_argument).
    explicit CronTab(JobRunServices services);
    ~CronTab();
    CronTab(const CronTab&) = delete;
    CronTab& operator=(const CronTab&) = delete;

    // Registers the job, making the directories its record names, and returns its name. Throws
    // qz::ArgumentError "crontab.add" (message "job.argerr:" and the job's address) for a job with
    // problems (the value), one whose action is not run ("required action run"), a name already
    // registered ("exist job") or directories that cannot be made ("job: checkDir, ..."), and
    // CronParseError for an expression the cron parser refuses. What is refused makes nothing.
    QString add(const std::shared_ptr<CronJob>& job);
    // Unregisters the job: its schedule is cancelled and its log let go of (a run still going ends
    // first). False when no task carries the name.
    bool remove(const QString& name);

    // The registered names in the order they were added.
    std::vector<QString> names() const;
    std::shared_ptr<CronJob> job(const QString& name) const;
    bool contains(const QString& name) const { return job(name) != nullptr; }

    const CronScheduler& scheduler() const { return m_scheduler; }
    const JobRunServices& services() const { return m_services; }

private:
    struct Entry {
        QString name;
        std::shared_ptr<CronJob> job;
        std::shared_ptr<CronTask> task;
    };

    JobRunServices m_services;
    CronScheduler m_scheduler;
    std::vector<Entry> m_jobs;
};

// Reads the job files of `directory` (not its sub-folders; base names ending in "yaml" or "yml", in
// name order) and registers those that pass their checks and whose action is run. Returns one
// "e, cron, <base name>, <problems>" line per file with problems, and the same with the reason for
// a file that cannot be read or does not read as a configuration and for an expression the cron
// parser refuses, whatever the failure (memory running out included). Never throws for a file's
// sake.
std::vector<std::string> loadCronJobs(const QString& directory, CronTab& cronTab);

// loadCronJobs in its two halves: the reading of the files, which touches no registry and may run
// on a worker, and the registration of what was read, on the registry's thread.
struct JobFilesRead {
    struct File {
        QString baseName;
        std::shared_ptr<CronJob> job;
    };
    std::vector<std::string> lines;  // the problem lines of the files read
    std::vector<File> jobs;          // the jobs without problems, in name order
};
JobFilesRead readCronJobFiles(const QString& directory, const qz::VariableMap& environment);
std::vector<std::string> registerCronJobs(JobFilesRead read, CronTab& cronTab);

}  // namespace qv
