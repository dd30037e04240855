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

// The most names tried for one stem.
constexpr int kMostNames = 1000;

// Tries "<stem>.log", then "<stem>_2.log" up to "<stem>_1000.log": with the first two taken it
// creates "<stem>_3.log". Only EEXIST moves on to the next name; any other failure throws at once,
// and a thousand taken names throw EEXIST.
JobLog::NewFile createNew(const std::filesystem::path& directory, const std::string& stem)
{
    for (int number = 1; number <= kMostNames; ++number) {
        const std::string name = number == 1 ? stem + ".log" : stem + "_" + std::to_string(number) + ".log";
        const std::filesystem::path path = qz::path::normalize((directory / name).string());
        // "x": created here, or not at all.
        if (std::FILE* file = std::fopen(path.string().c_str(), "wbx"))
            return {path, file};
        // errno is read straight after fopen, before anything else can change it.
        if (errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), "cannot create the job log " + path.string());
    }
    throw std::system_error(EEXIST, std::generic_category(),
                            "cannot create the job log " + (directory / (stem + ".log")).string() + ": " +
                                std::to_string(kMostNames) + " logs of that second exist");
}

}  // namespace

// Variables are expanded before the home prefix, so a variable may supply the leading "~".
std::filesystem::path jobLogDirectory(const CronJob& job, const qz::VariableMap& environment)
{
    const qz::ConfigRecord& config = job.config();
    // "~" is the home of the job's runs: its own define HOME when it names one.
    std::string directory =
        qz::expandHomePrefix(qz::expandVariables(config.job.logpath, qz::runVariables(environment, config)),
                             qz::homeDirectory(qz::runEnvironment(environment, config)));
    // Only a last component of exactly "joblogs" gets the per-file folder, named by the job URL's
    // file name without its extension.
    if (qz::path::baseName(directory) == "joblogs") {
        const std::string fileName = QUrl(job.uri()).fileName().toStdString();
        const std::string extension = qz::path::extension(fileName);
        directory = qz::path::join(directory, fileName.substr(0, fileName.size() - extension.size()));
    }
    // Throws std::filesystem::filesystem_error when it cannot make them; directories already there
    // are accepted.
    std::filesystem::create_directories(directory);
    return directory;
}

// createNew runs before any member is set, so when it throws no JobLog exists and no file is left
// to close.
JobLog::JobLog(const std::filesystem::path& directory, const std::string& stem) : JobLog(createNew(directory, stem)) {}

// The members follow declaration order: the sink writes to m_file, and the masking logger wraps
// the sink.
JobLog::JobLog(NewFile file) : m_path(std::move(file.path)), m_file(file.file), m_sink(m_file), m_masking(m_sink) {}

JobLog::~JobLog()
{
    // The JobLog owns the file opened by createNew.
    std::fclose(m_file);
}

}  // namespace qv
