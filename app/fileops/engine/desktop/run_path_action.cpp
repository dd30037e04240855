// The desktop path-action runner: one walker per source, filled from the configuration record,
// and the action of the table below started on it.
#include "engine/desktop/run_path_action.h"

#include <exception>
#include <filesystem>

#include "engine/actions/list_action.h"
#include "engine/desktop/config_directories.h"
#include "engine/desktop/desktop_source_operator.h"
#include "engine/desktop/desktop_targets.h"
#include "engine/platform/environment.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"

namespace qz {

namespace {

// Calls the completion callback once, however the run ends.
class FinishGuard {
public:
    FinishGuard(const PathActionFinished& onFinished, const ExitStatus& status)
        : m_onFinished(onFinished), m_status(status) {}
    ~FinishGuard() {
        if (m_onFinished) m_onFinished(m_status.code());
    }
    FinishGuard(const FinishGuard&) = delete;
    FinishGuard& operator=(const FinishGuard&) = delete;

private:
    const PathActionFinished& m_onFinished;
    const ExitStatus& m_status;
};

VariableMap runVariables(const DefineMap& define) {
    VariableMap variables = processEnvironment();
    for (const auto& [name, value] : define) variables.insert_or_assign(name, value);
    return variables;
}

void reportUnavailable(ToolLogger& console, PathAction action) {
    console.errorLine("e, " + std::string(enumName(action)) + ", not available yet.");
}

void startAction(PathAction action, DesktopSourceOperator& walker, const ConfigRecord& config, const VariableMap&) {
    switch (action) {
        case PathAction::list:
            listEntries(walker, true, EntryType::file);
            return;
        case PathAction::search:
            // Without a regular expression a search lists the files instead.
            if (config.search.regexp.empty()) {
                listEntries(walker, true, EntryType::file);
                return;
            }
            reportUnavailable(walker.logger(), action);
            return;
        default:
            reportUnavailable(walker.logger(), action);
            return;
    }
}

}  // namespace

void runPathAction(PathAction action, const std::vector<std::string>& sources, const ConfigRecord& config,
                   ToolLogger& console, const PathActionFinished& onFinished) {
    ExitStatus status;
    const FinishGuard finish(onFinished, status);
    if (action == PathAction::idle) return;

    const std::string problems = checkConfigDirectories(config);
    if (!problems.empty()) {
        console.writeLine("e, checkdir, " + problems);
        return;
    }
    const VariableMap variables = runVariables(config.define);
    for (const std::string& source : sources) {
        DesktopSourceOperator walker(expandHomePrefix(source), variables, config.excludes, config.pattern,
                                     configSizeBounds(config), configTimeBounds(config), status);
        walker.setLogger(console);
        walker.setFields(config.fields);
        const std::string inputProblems = walker.checkWalkerInputs();
        if (!inputProblems.empty()) {
            console.cancelProgress();
            console.writeLine("e, " + inputProblems + ".");
            continue;
        }
        try {
            startAction(action, walker, config, variables);
        } catch (const std::exception& error) {
            // An action that fails outside its own error handling still ends as an error line, so
            // the worker thread and the sources after this one carry on.
            status.set(1);
            console.errorLine("e, " + std::string(enumName(action)) + ", error. " + error.what());
        }
    }
}

}  // namespace qz
