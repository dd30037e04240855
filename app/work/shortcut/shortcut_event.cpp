// Events of the quick actions.
#include "work/shortcut/shortcut_event.h"

#include <cctype>

namespace qv {

ShortcutEvent shortcutEventFor(qz::PathAction action, std::vector<std::string> sources, std::string configPath,
                               bool fromCommandLine)
{
    return ShortcutEvent{action, std::move(sources), std::move(configPath), fromCommandLine};
}

// Joins the sources with ", " inside brackets: {"a", "b"} gives "[a, b]", and an empty list gives
// "[]".
std::string sourceListText(const std::vector<std::string>& sources)
{
    std::string text = "[";
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += sources[i];
    }
    return text + "]";
}

QString describeEvent(const ShortcutEvent& event)
{
    // The action's enum name with its first letter raised makes the event kind, so a name "list"
    // gives "ShortcutListEvent(...)".
    std::string kind(qz::enumName(event.action));
    kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    // Booleans print as true or false, in the same plain form as the other fields.
    return QStringLiteral("Shortcut%1Event(sources: %2, configPath: %3, fromCommandLine: %4)")
        .arg(QString::fromStdString(kind), QString::fromStdString(sourceListText(event.sources)),
             QString::fromStdString(event.configPath), event.fromCommandLine ? QStringLiteral("true")
                                                                             : QStringLiteral("false"));
}

}  // namespace qv
