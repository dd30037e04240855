// Script lines run as child processes one after another, their output written to a logger: the
// scripts of a job run and of the batch console.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/loggers/tool_logger.h"
#include "engine/platform/environment.h"
#include "engine/results/exit_status.h"
#include "engine/vars/expand_variables.h"
#include "platform/program_runner/program_runner.h"

namespace qv {

struct ScriptLineCallbacks {
    std::function<void(const std::string& line)> onLine{};    // before a line runs
    std::function<void(const std::string& error)> onError{};  // a program that could not be started
    std::function<void()> onDone{};                           // after a line ran, failed or not
};

struct ScriptLines {
    std::vector<std::string> lines{};
    qz::VariableMap variables{};  // expanded in the lines
    // The names whose values expand as if written in the line (the defines), split at their blanks;
    // every other value (the working directory, the environment's) stays one word.
    std::set<std::string, std::less<>> ownNames{};
    // The programs' whole environment (the run's HOME in it).
    qz::VariableMap environment{};
    qz::ToolLogger* logger = nullptr;
    bool errexit = true;  // stop after a program that could not be started
    QString workingDirectory{};
    ScriptLineCallbacks callbacks{};
    qz::ExitStatus* exitStatus = nullptr;  // records 1 for a failed line; required
    // Ends the program running when it is stopped (and every later one at its start).
    std::shared_ptr<ProgramStopper> stopper{};
};

// Called once when the lines have ended: with null, or with the failure that ended them early (a
// logger that cannot write).
using ScriptLinesFinished = std::function<void(std::exception_ptr failure)>;

// Runs each line through the system shell and waits for it without blocking the event loop:
// "i, cmd:<line>" (detail), the line's variables expanded and "i, run:<expanded>" (progress), the
// words split at single blanks into the program and its arguments, a value from outside the
// defines never split. Each word reaches the shell quoted, as one word of plain text. Then
// "i, exitcode:0" and the program's standard output, or "e, exitcode:<n>" and its standard error,
// after which exit code 1 is recorded and no further line runs. A program that cannot be started writes its error and
// stops the lines only with errexit. The logger must outlive the run. Throws std::invalid_argument
// when the logger or the exit status is missing.
void runScriptLines(ProgramRunner& runner, ScriptLines run, ScriptLinesFinished finished);

}  // namespace qv
