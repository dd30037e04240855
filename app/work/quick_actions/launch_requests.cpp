/*
 * Forwards the bloc's command-line states: each error goes to the state's console as one line, and
 * each other state opens the quick-actions page with its action's name and its record's sources.
 */
#include "work/quick_actions/launch_requests.h"

#include "core/base/string_lists.h"

namespace qv {

namespace {

QStringList sourcesOf(const ShortcutState& state)
{
    const ConfigHandle& config = stateFields(state).config;
    // A state without a record gives no sources.
    return config ? toQStrings(config->sources) : QStringList();
}

}  // namespace

void followLaunchRequests(ShortcutBloc& bloc, QObject* context, OpenLaunchRequest open)
{
    // `bloc` is captured by reference, so it must outlive `context`'s listening.
    bloc.listen(context, [&bloc, open = std::move(open)](const ShortcutState&) {
        const ShortcutState& state = bloc.state();
        // States caused by the window's own events are ignored.
        if (!stateFields(state).fromCommandLine)
            return;
        if (std::holds_alternative<ShortcutStateError>(state)) {
            stateFields(state).console->errorLine(stateFields(state).message);
            return;
        }
        open(QString::fromStdString(std::string(qz::enumName(stateFields(state).action))), sourcesOf(state));
    });
}

}  // namespace qv
