/*
 * Offers list and search first, then one of two sets: every other action but idle in enum order
 * when the plugins text is empty, or else the named actions in their stored order.
 */
#include "work/shortcut_page/available_actions.h"

#include <QStringList>

#include <algorithm>

namespace qv {

std::vector<qz::PathAction> availableActions(const QString& plugins)
{
    using qz::PathAction;
    std::vector<PathAction> actions{PathAction::list, PathAction::search};
    if (plugins.isEmpty()) {
        for (std::size_t i = 0; i < qz::EnumTraits<PathAction>::names.size(); ++i) {
            const auto action = static_cast<PathAction>(i);
            // idle does nothing, and choosing it is ignored.
            if (action != PathAction::idle && std::find(actions.begin(), actions.end(), action) == actions.end())
                actions.push_back(action);
        }
        return actions;
    }
    for (const QString& part : plugins.split(QLatin1Char(','))) {
        // A part that names no action, or is blank, yields nothing and is skipped, so "list, foo"
        // adds nothing.
        const auto action = qz::enumFromName<PathAction>(part.trimmed().toStdString());
        if (action && std::find(actions.begin(), actions.end(), *action) == actions.end())
            actions.push_back(*action);
    }
    return actions;
}

}  // namespace qv
