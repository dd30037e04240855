// The checks that decide whether a job file may be registered, and the variables its lines see.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/config/config_record.h"
#include "engine/platform/environment.h"
#include "engine/vars/expand_variables.h"

namespace qv {

// The job section's problems joined by ";": "expression: invalid." for an empty expression or one
// that is not cron-expression text, "logpath: invalid." for an empty log path.
std::string checkJobSchedule(const qz::JobSection& job);

// The first problem of a job's lines, "" when there is none: "err: empty cmds", "err: invalid os"
// (the os names another system), "err: undef <reference>, <line>" for a reference the variables do
// not define, and, with `commandCheck`, "err: subcmd <line>" for a line that is not a qz file action.
std::string checkCommandLines(const std::vector<std::string>& lines, std::string_view os,
                              const qz::VariableMap& variables, bool commandCheck = true);

// All problems of a job file joined by ";", "" for a valid one: only "job: invalid os" when its os
// names another system; else "job: check, ...", "job: empty, commands or scripts",
// "job: commands, ...", "job: scripts, ..." and "job: checkDir, ..." in this order. The lines are
// checked against the job's variables over `environment`, the directories with its home. Makes no
// directory: registering the job does (CronTab::add).
std::string validateJob(const qz::ConfigRecord& config, const qz::VariableMap& environment);

// Makes the missing directories the record names, a leading "~" standing for the home of
// `environment` (or the job's own define HOME); their problems as validateJob words them after
// "job: checkDir, ", "" when all are there.
std::string makeJobDirectories(const qz::ConfigRecord& config, const qz::VariableMap& environment);

}  // namespace qv
