// The job registry and the loading of the jobfile directory.
#include "work/scheduler/cron_tab.h"

#include <QDir>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>

#include "engine/results/tool_error.h"
#include "work/cron/cron_schedule.h"
#include "work/scheduler/job_checks.h"
#include "work/scheduler/job_file_owner.h"

namespace qv {

// Only the environment is checked here; add and the file loaders dereference it.
CronTab::CronTab(JobRunServices services) : m_services(services), m_scheduler(*services.clock, *services.timers)
{
    if (services.environment == nullptr)
        throw std::invalid_argument("the job registry needs the environment its runs see");
}

// Each registered job is detached in the body; m_scheduler, declared before m_jobs, is destroyed
// after them and cancels the tasks.
CronTab::~CronTab()
{
    for (const Entry& entry : m_jobs)
        entry.job->detach();
}

// The job's address is its registry name. The checks run before anything is made: problems,
// action, duplicate name, then the expression parse, which throws on its own; directories are made
// only after all pass, and the task is scheduled last.
QString CronTab::add(const std::shared_ptr<CronJob>& job)
{
    const QString name = job->uri();
    // Always throws; the value names the check that failed.
    const auto fail = [&](const std::string& value) {
        throw qz::ArgumentError("crontab.add", "job.argerr:" + name.toStdString(), value);
    };
    if (!job->problems().empty())
        fail(job->problems());
    if (!job->runsOnSchedule())
        fail("required action run");
    if (contains(name))
        fail("exist job");
    const CronSchedule schedule = parseCronExpression(job->config().job.expression);
    // The job's checks made nothing; its directories are made now that it is taken, under the home
    // its runs see.
    if (const std::string problems = makeJobDirectories(job->config(), *m_services.environment); !problems.empty())
        fail("job: checkDir, " + problems);
    // The callback copies the services and holds the job, so it refers to nothing in this
    // registry.
    const JobRunServices services = m_services;
    auto task = m_scheduler.schedule(name, schedule, [job, services] { job->run(services); });
    m_jobs.push_back({name, job, std::move(task)});
    return name;
}

// Looks the name up among the scheduler's tasks first; true whenever a task carries it, while the
// task and job are let go of only when a matching entry exists.
bool CronTab::remove(const QString& name)
{
    const auto& tasks = m_scheduler.tasks();
    const auto task = std::find_if(tasks.begin(), tasks.end(), [&](const auto& t) { return t->name() == name; });
    if (task == tasks.end())
        return false;
    const auto entry = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const Entry& e) { return e.name == name; });
    if (entry != m_jobs.end()) {
        m_scheduler.cancel(entry->task);
        entry->job->detach();
        m_jobs.erase(entry);
    }
    return true;
}

std::vector<QString> CronTab::names() const
{
    std::vector<QString> names;
    names.reserve(m_jobs.size());
    for (const Entry& entry : m_jobs)
        names.push_back(entry.name);
    return names;
}

std::shared_ptr<CronJob> CronTab::job(const QString& name) const
{
    const auto entry = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const Entry& e) { return e.name == name; });
    // Linear search by name; null when absent, which contains relies on.
    return entry == m_jobs.end() ? nullptr : entry->job;
}

namespace {

std::string problemLine(const QString& baseName, const std::string& problems)
{
    // Joined with no trailing period, for example "e, cron, daily.yaml, job: invalid os".
    return "e, cron, " + baseName.toStdString() + ", " + problems;
}

// The reason of a failure that a job file caused, whatever was thrown.
std::string failureReason(const std::exception_ptr& error)
{
    // bad_alloc is caught before std::exception, from which it derives, so running out of memory
    // gets a fixed sentence instead of its what() text; anything not derived from std::exception
    // gets "unknown error.".
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "not enough memory to load the file.";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error.";
    }
}

// The job of one file; throws with the reason when it cannot be read or does not read as a job.
std::shared_ptr<CronJob> readJobFile(const QFileInfo& entry, const qz::VariableMap& environment)
{
    // The file's URL becomes the job's address and so its registry name.
    const QByteArray text = readJobFileText(entry.absoluteFilePath());
    return CronJob::fromYaml(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                             QUrl::fromLocalFile(entry.absoluteFilePath()).toString(), environment);
}

}  // namespace

std::vector<std::string> loadCronJobs(const QString& directory, CronTab& cronTab)
{
    // Both halves run on the calling thread, with the registry's own environment.
    return registerCronJobs(readCronJobFiles(directory, *cronTab.services().environment), cronTab);
}

JobFilesRead readCronJobFiles(const QString& directory, const qz::VariableMap& environment)
{
    JobFilesRead read;
    std::vector<std::string>& lines = read.lines;
    std::vector<JobFilesRead::File>& kept = read.jobs;
    // Folders and hidden or system entries are listed too, sorted by name; a folder whose name
    // ends in yaml passes the owner check, which accepts non-regular entries, and is left to the
    // reader.
    const QFileInfoList entries = QDir(directory).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    // A file never ends start-up, whatever it holds: each failure becomes that file's line.
    for (const QFileInfo& entry : entries) {
        const QString baseName = entry.fileName();
        // The suffix has no dot: "daily.yaml" and "daily.yml" are read, and so is any name merely
        // ending in those letters.
        if (!baseName.endsWith(QLatin1String("yaml")) && !baseName.endsWith(QLatin1String("yml")))
            continue;
        // A refused file is never read, so its contents are not parsed.
        if (const std::string problem = jobFileOwnerProblem(entry.absoluteFilePath()); !problem.empty()) {
            lines.push_back(problemLine(baseName, problem));
            continue;
        }
        try {
            auto job = readJobFile(entry, environment);
            // A job with problems is reported and not kept; only jobs without problems reach
            // registration.
            if (!job->problems().empty())
                lines.push_back(problemLine(baseName, job->problems()));
            else
                kept.push_back({baseName, std::move(job)});
        } catch (...) {
            lines.push_back(problemLine(baseName, failureReason(std::current_exception())));
        }
    }
    return read;
}

// Jobs whose action is not run are passed over without a line; every other refusal from add, a
// parse error or a duplicate name included, becomes that file's line after the lines from reading.
std::vector<std::string> registerCronJobs(JobFilesRead read, CronTab& cronTab)
{
    std::vector<std::string> lines = std::move(read.lines);
    for (const JobFilesRead::File& file : read.jobs) {
        if (!file.job->runsOnSchedule())
            continue;
        try {
            cronTab.add(file.job);
        } catch (...) {
            lines.push_back(problemLine(file.baseName, failureReason(std::current_exception())));
        }
    }
    return lines;
}

}  // namespace qv
