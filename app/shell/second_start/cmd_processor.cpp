/*
 * Handles a second start's arguments in the running instance. onSecondWindow logs the raw list and
 * hands it to process. process brings the window up, parses the list into an ArgMap and turns a
 * bare source into the idle action. It then maps the action name to a PathAction and adds the
 * matching event to the holder of the page shown now. A failed check returns quietly, except for
 * an action the user switched off, which writes a line to the holder's console.
 */
#include "shell/second_start/cmd_processor.h"

#include "core/base/string_lists.h"
#include "engine/results/enums.h"
#include "shell/second_start/arg_map.h"
#include "shell/second_start/window_front.h"
#include "work/quick_actions/shortcut_bloc.h"

#include <algorithm>

namespace qv {

CmdProcessor::CmdProcessor(WindowManager& window, CurrentShortcutBloc currentBloc, DebugLine debugLine,
                           EnabledActions enabledActions)
    : m_window(window), m_currentBloc(std::move(currentBloc)), m_debugLine(std::move(debugLine)),
      m_enabledActions(std::move(enabledActions))
{
}

QString CmdProcessor::switchedOffLine(const QString& action)
{
    return QStringLiteral("e: action ") + action +
           QStringLiteral(" is switched off on the plugins page; the request is not run.");
}

void CmdProcessor::onSecondWindow(const QStringList& args)
{
    m_debugLine(QStringLiteral("---WindowsSingleInstance---."));
    m_debugLine(QStringLiteral("---onSecondWindow, args:") + listText(args));
    process(args);
}

void CmdProcessor::process(const QStringList& args)
{
    // The window comes up even when the arguments are empty or unusable.
    bringWindowUp(m_window);
    if (args.isEmpty())
        return;
    ArgMap map = argsToMap(args);
    const std::optional<QString> source = map.value(QStringLiteral("source"));
    // "--source x" alone becomes action idle, and so does an explicitly empty action; an empty
    // source gets no default.
    if (source && !source->isEmpty() && map.value(QStringLiteral("action")).value_or(QString()).isEmpty())
        map.set(QStringLiteral("action"), QStringLiteral("idle"));
    m_debugLine(QStringLiteral("---cmdProcessor---, argsToMap, ") + map.text());
    const std::optional<QString> action = map.value(QStringLiteral("action"));
    // Both keys must be present; an empty source still passes here and later yields an event with
    // no sources.
    if (map.empty() || !action || !source)
        return;
    // An unknown name such as "copy" gives no enum value and ends the request.
    const std::optional<qz::PathAction> pathAction = qz::enumFromName<qz::PathAction>(action->toStdString());
    if (!pathAction)
        return;
    m_debugLine(QStringLiteral("---cmdProcessor---, action:") + *action + QStringLiteral(", source:") + *source);
    // A missing function is treated the same as no page yet.
    ShortcutBloc* bloc = m_currentBloc ? m_currentBloc() : nullptr;
    if (!bloc)
        return;
    m_debugLine(QStringLiteral("---cmdProcessor---, instance, currentContext"));
    m_debugLine(QStringLiteral("---cmdProcessor---, instance, ShortcutBloc"));
    // What the user switched off does not run from outside either; idle only fills the path box.
    if (*pathAction != qz::PathAction::idle && m_enabledActions) {
        const std::vector<qz::PathAction> enabled = m_enabledActions();
        if (std::find(enabled.begin(), enabled.end(), *pathAction) == enabled.end()) {
            bloc->console()->writeLine(switchedOffLine(*action).toStdString());
            return;
        }
    }
    bloc->add(shortcutEventFor(*pathAction, splitSources(*source), {}, true));
}

std::vector<std::string> splitSources(const QString& source)
{
    // "/a\r\n/b\r\n" splits at CR LF into "/a" and "/b". The text "C:\new" has a backslash
    // followed by n, not a line feed, so it stays one source.
    const QString separator = source.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    std::vector<std::string> sources;
    for (const QString& part : source.split(separator, Qt::SkipEmptyParts))
        sources.push_back(part.toStdString());
    return sources;
}

}  // namespace qv
