// States of the quick actions.
#include "work/quick_actions/shortcut_state.h"

namespace qv {

// Each variant alternative derives from `ShortcutStateBase`, so one generic lambda returns any of
// them as its base fields.
const ShortcutStateBase& stateFields(const ShortcutState& state)
{
    return std::visit([](const auto& s) -> const ShortcutStateBase& { return s; }, state);
}

QString describeState(const ShortcutState& state)
{
    // The order must follow the alternatives of `ShortcutState`, because `index()` picks the name.
    static const char* const kKinds[] = {"ShortcutStateIdle", "ShortcutStateBusy", "ShortcutStateError"};
    const ShortcutStateBase& fields = stateFields(state);
    // The record is left out of the text.
    return QStringLiteral("%1(action: %2, message: %3, fromCommandLine: %4)")
        .arg(QLatin1String(kKinds[state.index()]), QString::fromStdString(qz::enumText(fields.action)),
             QString::fromStdString(fields.message),
             fields.fromCommandLine ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace qv
