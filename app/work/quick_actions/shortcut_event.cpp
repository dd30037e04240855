// Events of the quick actions.
#include "work/quick_actions/shortcut_event.h"

#include <cctype>

#include "engine/results/text_form.h"

namespace qv {

// Builds the base event with `action` set directly. `ShortcutActionEvent<A>` only fixes that one
// field, so the result compares equal, field by field, to the typed event of the same kind.
ShortcutEvent shortcutEventFor(qz::PathAction action, std::vector<std::string> sources, std::string configPath,
                               bool fromCommandLine)
{
    return ShortcutEvent{action, std::move(sources), std::move(configPath), fromCommandLine};
}

QString describeEvent(const ShortcutEvent& event)
{
    // The action's name with its first letter upper-cased forms the kind in the text, as in the
    // `ShortcutListEvent` alias for `list`.
    std::string kind(qz::enumName(event.action));
    // The cast to `unsigned char` keeps `std::toupper` defined for bytes above 127.
    kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    return QStringLiteral("Shortcut%1Event(sources: %2, configPath: %3, fromCommandLine: %4)")
        .arg(QString::fromStdString(kind), QString::fromStdString(qz::listText(event.sources)),
             QString::fromStdString(event.configPath),
             event.fromCommandLine ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace qv
