// Job files read from YAML.
#include "work/scheduler/cron_job.h"

#include "work/scheduler/job_checks.h"

namespace qv {

std::shared_ptr<CronJob> CronJob::fromYaml(std::string_view text, const QString& uri,
                                           const qz::EnvironmentMap& environment)
{
    qz::ConfigRecord config = qz::ConfigRecord::fromYaml(text, uri.toStdString());
    std::string problems = validateJob(config, jobVariables(config, environment));
    return std::make_shared<CronJob>(std::move(config), uri, std::move(problems));
}

CronJob::CronJob(qz::ConfigRecord config, QString uri, std::string problems)
    : m_config(std::move(config)), m_uri(std::move(uri)), m_problems(std::move(problems))
{
}

}  // namespace qv
