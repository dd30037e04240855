#include "shell/second_start/cmd_processor.h"

#include "core/base/string_lists.h"
#include "engine/results/enums.h"
#include "shell/second_start/arg_map.h"
#include "shell/second_start/window_front.h"
#include "work/shortcut/shortcut_bloc.h"

namespace qv {

CmdProcessor::CmdProcessor(WindowManager& window, CurrentShortcutBloc currentBloc, DebugLine debugLine)
    : m_window(window), m_currentBloc(std::move(currentBloc)), m_debugLine(std::move(debugLine))
{
}

void CmdProcessor::onSecondWindow(const QStringList& args)
{
    m_debugLine(QStringLiteral("---WindowsSingleInstance---."));
    m_debugLine(QStringLiteral("---onSecondWindow, args:") + listText(args));
    process(args);
}

void CmdProcessor::process(const QStringList& args)
{
    bringWindowUp(m_window);
    if (args.isEmpty())
        return;
    ArgMap map = argsToMap(args);
    const std::optional<QString> source = map.value(QStringLiteral("source"));
    if (source && !source->isEmpty() && map.value(QStringLiteral("action")).value_or(QString()).isEmpty())
        map.set(QStringLiteral("action"), QStringLiteral("idle"));
    m_debugLine(QStringLiteral("---cmdProcessor---, argsToMap, ") + map.text());
    const std::optional<QString> action = map.value(QStringLiteral("action"));
    if (map.empty() || !action || !source)
        return;
    const std::optional<qz::PathAction> pathAction = qz::enumFromName<qz::PathAction>(action->toStdString());
    if (!pathAction)
        return;
    m_debugLine(QStringLiteral("---cmdProcessor---, action:") + *action + QStringLiteral(", source:") + *source);
    ShortcutBloc* bloc = m_currentBloc ? m_currentBloc() : nullptr;
    if (!bloc)
        return;
    m_debugLine(QStringLiteral("---cmdProcessor---, instance, currentContext"));
    m_debugLine(QStringLiteral("---cmdProcessor---, instance, ShortcutBloc"));
    bloc->add(shortcutEventFor(*pathAction, splitSources(*source), {}, true));
}

std::vector<std::string> splitSources(const QString& source)
{
    const QString separator = source.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    std::vector<std::string> sources;
    for (const QString& part : source.split(separator, Qt::SkipEmptyParts))
        sources.push_back(part.toStdString());
    return sources;
}

}  // namespace qv
