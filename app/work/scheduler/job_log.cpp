// Job log files.
#include "work/scheduler/job_log.h"

#include <QUrl>

#include <cerrno>
#include <utility>
#include <system_error>

#include "engine/desktop/run_environment.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "engine/vars/expand_variables.h"
#include "work/scheduler/cron_job.h"
#include "work/scheduler/job_checks.h"

namespace qv {

namespace {

std::FILE* openForAppending(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot open the job log " + path.string());
    return file;
}

}  // namespace

std::filesystem::path jobLogDirectory(const CronJob& job, const qz::EnvironmentMap& environment)
{
    const qz::ConfigRecord& config = job.config();
    // "~" is the home of the job's runs: its own define HOME when it names one.
    std::string directory = qz::expandHomePrefix(qz::expandVariables(config.job.logpath, qz::runVariables(environment, config)),
                                                 qz::homeDirectory(qz::runEnvironment(environment, config)));
    if (qz::path::baseName(directory) == "joblogs") {
        const std::string fileName = QUrl(job.uri()).fileName().toStdString();
        const std::string extension = qz::path::extension(fileName);
        directory = qz::path::join(directory, fileName.substr(0, fileName.size() - extension.size()));
    }
    std::filesystem::create_directories(directory);
    return directory;
}

JobLog::JobLog(const std::filesystem::path& path)
    : m_path(path), m_file(openForAppending(path)), m_sink(m_file), m_masking(m_sink)
{
}

JobLog::~JobLog()
{
    std::fclose(m_file);
}

}  // namespace qv
