// Job files read from YAML.
#include "work/scheduler/cron_job.h"

#include "core/app_config/config_file_text.h"
#include "engine/config/config_error.h"
#include "engine/desktop/run_environment.h"
#include "work/scheduler/job_checks.h"
#include "work/scheduler/job_log.h"

namespace qv {

QByteArray readJobFileText(const QString& path)
{
    // At most 16 MiB, far beyond any job file.
    try {
        // ConfigFileTooLarge is caught before ConfigError, so it keeps its own message even if it
        // is a kind of ConfigError.
        return QByteArray::fromStdString(readConfigText(path));
    } catch (const qz::ConfigFileTooLarge&) {
        throw JobFileError("the file is longer than 16 MiB.");
    } catch (const qz::ConfigError&) {
        throw JobFileError("cannot read the file.");
    }
}

std::shared_ptr<CronJob> CronJob::fromYaml(std::string_view text, const QString& uri,
                                           const qz::VariableMap& environment)
{
    qz::ConfigRecord config = qz::ConfigRecord::fromYaml(text, uri.toStdString());
    // Problems are kept as text rather than thrown, so an invalid job still becomes a CronJob that
    // the registry can list; run() refuses it.
    std::string problems = validateJob(config, environment);
    return std::make_shared<CronJob>(std::move(config), uri, std::move(problems));
}

CronJob::CronJob(qz::ConfigRecord config, QString uri, std::string problems)
    : m_config(std::move(config)), m_uri(std::move(uri)), m_problems(std::move(problems))
{
}

void CronJob::closeLog()
{
    m_log.reset();
}

void CronJob::detach()
{
    if (m_pausedRun) {
        // Releases the job's hold on a run still in its pause and clears m_running, since that run
        // will not go on for this job.
        m_pausedRun.reset();
        m_running = false;
    }
    // The log is let go whether or not a run was paused.
    closeLog();
}

}  // namespace qv
