// Job files read from YAML.
#include "work/scheduler/cron_job.h"

#include <QFile>
#include <QFileInfo>

#include "work/scheduler/job_checks.h"
#include "work/scheduler/job_log.h"

namespace qv {

namespace {

// Far beyond any job file; what is longer is not read whole.
constexpr qint64 kMaxJobFileBytes = 16 * 1024 * 1024;

}  // namespace

QByteArray readJobFileText(const QString& path)
{
    // Only a regular file: opening a pipe or a device would wait or never end.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw JobFileError("cannot read the file.");
    QByteArray text = file.read(kMaxJobFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw JobFileError("cannot read the file.");
    if (text.size() > kMaxJobFileBytes)
        throw JobFileError("the file is longer than 16 MiB.");
    return text;
}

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

void CronJob::closeLog()
{
    m_log.reset();
}

void CronJob::detach()
{
    if (m_pausedRun) {
        m_pausedRun.reset();
        m_running = false;
    }
    closeLog();
}

}  // namespace qv
