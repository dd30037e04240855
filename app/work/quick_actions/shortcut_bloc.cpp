// Checking quick-action events and answering with states.
#include "work/quick_actions/shortcut_bloc.h"

#include "engine/config/config_error.h"
#include "engine/platform/home_path.h"
#include "engine/results/text_form.h"
#include "engine/text/text_scan.h"
#include "work/quick_actions/event_config_file.h"

namespace qv {

namespace {

using qz::PathAction;

ShortcutState initialState(const RunRequest& request, const ConsoleHandle& console)
{
    return ShortcutStateIdle{{PathAction::idle, request.config(), console, {}, false}};
}

// An empty source would become "." and run the action (a wipe included) on the working directory.
std::vector<std::string> nonBlankSources(const std::vector<std::string>& sources)
{
    std::vector<std::string> kept;
    for (const std::string& source : sources) {
        if (!qz::trimAscii(source).empty())
            kept.push_back(source);
    }
    return kept;
}

}  // namespace

ShortcutBloc::ShortcutBloc(std::string workDir, ConsoleHandle console, RunRequest runRequest,
                           const AppVariables& variables, StateObserver* observer, QObject* parent)
    : StateHolder(QStringLiteral("ShortcutBloc"), initialState(runRequest, console), observer, parent),
      m_workDir(std::move(workDir)), m_variables(variables), m_console(std::move(console)),
      m_runRequest(std::move(runRequest))
{
}

void ShortcutBloc::handle(const ShortcutEvent& event)
{
    switch (event.action) {
    case PathAction::idle:
        onIdleEvent(event);
        return;
    case PathAction::search:
        onSearchEvent(event);
        return;
    default:
        onActionEvent(event);
        return;
    }
}

ConfigHandle ShortcutBloc::checkShortcutEvent(const ShortcutEvent& event)
{
    m_console->writeLine("d, action=" + qz::enumText(event.action) + ", config=" + event.configPath +
                         ", source=" + qz::listText(event.sources));
    ConfigHandle record = m_runRequest.config();

    const EventConfigFile file = loadEventConfigFile(event.configPath, qz::homeDirectory(m_variables.values()));
    if (!file.ok) {
        emitError(file.text, record, event);
        return nullptr;
    }
    if (!file.path.empty()) {
        // The file's record serves this event only; the holder keeps its own.
        try {
            record = std::make_shared<qz::ConfigRecord>(qz::ConfigRecord::fromYaml(file.text, file.path));
        } catch (const qz::ConfigError& error) {
            emitError(std::string("e: ") + error.what(), record, event);
            return nullptr;
        }
    }
    if (!qz::isCurrentOs(record->os)) {
        emitError("e: invalid os in config file.", record, event);
        return nullptr;
    }
    std::vector<std::string> sources = nonBlankSources(event.sources);
    if (sources.empty()) {
        emitError("e: empty source.", record, event);
        return nullptr;
    }
    record->sources = std::move(sources);
    return record;
}

void ShortcutBloc::onIdleEvent(const ShortcutEvent& event)
{
    if (ConfigHandle record = checkShortcutEvent(event))
        emitState(ShortcutStateIdle{{PathAction::idle, std::move(record), m_console, {}, event.fromCommandLine}});
}

void ShortcutBloc::onSearchEvent(const ShortcutEvent& event)
{
    if (ConfigHandle record = checkShortcutEvent(event)) {
        // Without a regular expression the state says list; the request keeps search, and the run
        // lists the files.
        const PathAction stateAction = record->search.regexp.empty() ? PathAction::list : PathAction::search;
        emitBusy(stateAction, PathAction::search, std::move(record), event);
    }
}

void ShortcutBloc::onActionEvent(const ShortcutEvent& event)
{
    if (ConfigHandle record = checkShortcutEvent(event))
        emitBusy(event.action, event.action, std::move(record), event);
}

void ShortcutBloc::releaseRun(const ShortcutStateBusy& taken)
{
    enqueue([this, taken] {
        const auto* busy = std::get_if<ShortcutStateBusy>(&state());
        if (busy && *busy == taken)
            emitState(ShortcutStateIdle{{PathAction::idle, busy->config, m_console, {}, false}});
    });
}

RunThreads& ShortcutBloc::runner()
{
    if (auto* runner = findChild<RunThreads*>(QString(), Qt::FindDirectChildrenOnly))
        return *runner;
    return *new RunThreads(qz::runPathAction, this);
}

void ShortcutBloc::runEnded()
{
    if (m_runsWorking > 0)
        --m_runsWorking;
    Q_EMIT runFinished();
}

bool ShortcutBloc::clearConsole()
{
    // A run that has ended keeps its lines until its busy state ends too: the same request sent
    // again meanwhile does not run again, and must not find an empty console.
    const auto* busy = std::get_if<ShortcutStateBusy>(&state());
    if (runWorking() || (busy && busy->runRequest.claimed()))
        return false;
    m_console->clear();
    return true;
}

bool ShortcutBloc::refuseWhileRunning()
{
    if (!runWorking())
        return false;
    m_console->writeLine(kRunInProgressLine);
    return true;
}

void ShortcutBloc::emitError(std::string message, ConfigHandle config, const ShortcutEvent& event)
{
    emitState(ShortcutStateError{
        {PathAction::idle, std::move(config), m_console, std::move(message), event.fromCommandLine}});
}

void ShortcutBloc::emitBusy(PathAction stateAction, PathAction runAction, ConfigHandle config,
                            const ShortcutEvent& event)
{
    // The same run asked for again while it is current (a second start's request that the page it
    // opens sends once more as its own event, or a second start made twice) keeps its request, so
    // it runs once. Any other request waits for no run: while one works it is refused, since two
    // runs would mix their lines in the one console and two writers could work on the same files.
    const auto* current = std::get_if<ShortcutStateBusy>(&state());
    const bool sameRun = current && current->runRequest.action() == runAction && current->config == config &&
                         current->console == m_console && m_busySources == config->sources;
    if (!sameRun && refuseWhileRunning())
        return;
    RunRequest request = sameRun ? current->runRequest : copyRunRequest(m_runRequest, config, runAction, m_console);
    ShortcutStateBusy next{{stateAction, config, m_console, {}, event.fromCommandLine}, std::move(request)};
    if (ShortcutState(next) == state())
        return;
    m_busySources = config->sources;
    emitState(std::move(next));
}

}  // namespace qv
