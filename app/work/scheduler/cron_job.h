// One job file: its configuration record, its address (the job's name) and the problems its checks
// found when it was read.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>

#include "engine/config/config_record.h"
#include "engine/platform/environment.h"

namespace qv {

class CronJob {
public:
    // The job of a YAML text read from `uri` (a file address); its problems are those of
    // validateJob with the job's variables over `environment`. Throws qz::ConfigError when the text
    // does not read as a configuration.
    static std::shared_ptr<CronJob> fromYaml(std::string_view text, const QString& uri,
                                             const qz::EnvironmentMap& environment = qz::processEnvironment());

    CronJob(qz::ConfigRecord config, QString uri, std::string problems);

    const qz::ConfigRecord& config() const { return m_config; }
    // The file address; the job's name in the registry.
    const QString& uri() const { return m_uri; }
    // "" for a valid job.
    const std::string& problems() const { return m_problems; }
    // Only the action "run" makes a job run; pause, stop and delete keep it off the schedule.
    bool runsOnSchedule() const { return m_config.job.action == "run"; }

private:
    qz::ConfigRecord m_config;
    QString m_uri;
    std::string m_problems;
};

}  // namespace qv
