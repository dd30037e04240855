// The log file of one job run, and the directory a job's logs go to.
#pragma once

#include <QString>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/loggers/sink_logger.h"
#include "engine/platform/environment.h"
#include "engine/loggers/password_mask.h"

namespace qv {

class CronJob;

// The job's log path with its variables and a leading "~" or "%USERPROFILE%" expanded, the job's
// own define HOME standing for the home when it names one; a path
// ending in "joblogs" gets a folder per job file (joblogs/daily for daily.yaml). Created with its
// missing parents. Throws std::filesystem::filesystem_error when it cannot be created.
std::filesystem::path jobLogDirectory(const CronJob& job, const qz::VariableMap& environment);

// A new log file of its own for one run: "<stem>.log" in the directory, or "<stem>_2.log",
// "<stem>_3.log" ... when that name is taken (two runs in one second), never a file that exists.
// Every line is flushed as it is written; the file is closed when the last holder lets go of it.
class JobLog {
public:
    // Throws std::system_error when no file can be created.
    JobLog(const std::filesystem::path& directory, const std::string& stem);
    ~JobLog();
    JobLog(const JobLog&) = delete;
    JobLog& operator=(const JobLog&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes to the file with archive passwords hidden.
    qz::ToolLogger& logger() { return m_masking; }

    struct NewFile {
        std::filesystem::path path;
        std::FILE* file;
    };

private:
    explicit JobLog(NewFile file);

    std::filesystem::path m_path;
    std::FILE* m_file;
    qz::FileSinkLogger m_sink;
    qz::PasswordMaskingLogger m_masking;
};

}  // namespace qv
