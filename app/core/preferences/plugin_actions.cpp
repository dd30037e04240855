/*
 * Turns the comma-separated plugins text into names and into the file actions to offer, and builds
 * that text back from a choice. list and search lead every offer.
 */
#include "core/preferences/plugin_actions.h"

#include "core/preferences/pref_item.h"

#include <algorithm>

namespace qv {

namespace {

// Offered whatever is stored.
constexpr qz::PathAction kAlwaysOffered[] = {qz::PathAction::list, qz::PathAction::search};

// Only size characters are copied, since the string_view need not end in a terminator.
QString nameOf(qz::PathAction action)
{
    const std::string_view name = qz::enumName(action);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

QStringList pluginNamesOf(const QString& plugins)
{
    QStringList names;
    for (const QString& part : plugins.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString pluginChoiceText(const QStringList& chosen)
{
    if (!chosen.isEmpty())
        return chosen.join(QLatin1Char(','));
    QStringList always;
    for (qz::PathAction action : kAlwaysOffered)
        always << nameOf(action);
    return always.join(QLatin1Char(','));
}

std::vector<qz::PathAction> availableActions(const QString& plugins)
{
    using qz::PathAction;
    std::vector<PathAction> actions(std::begin(kAlwaysOffered), std::end(kAlwaysOffered));
    // idle does nothing, and choosing it is ignored.
    const auto offer = [&actions](PathAction action) {
        if (action != PathAction::idle && std::find(actions.begin(), actions.end(), action) == actions.end())
            actions.push_back(action);
    };
    // Only a truly empty text offers everything; a text like " , " is not empty but gives no
    // names, so it offers just list and search.
    if (plugins.isEmpty()) {
        for (PathAction action : qz::enumValues<PathAction>())
            offer(action);
        return actions;
    }
    for (const QString& name : pluginNamesOf(plugins)) {
        // A name that matches no action is skipped.
        if (const auto action = qz::enumFromName<PathAction>(name.toStdString()))
            offer(*action);
    }
    return actions;
}

std::vector<qz::PathAction> effectivePluginActions(const PrefItem& plugins)
{
    return availableActions(readPreference(plugins));
}

}  // namespace qv
