// The list of the plugins page: one row per offered file action, a check box and "<name>:
// <description>", ticked when the action is among the chosen ones. The rows are made once; toggling
// one changes the chosen names that the list was given.
#pragma once

#include "engine/results/enums.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QCheckBox;

namespace qv {

// What an action does, as the plugins page says it.
QString pluginActionDescription(qz::PathAction action);

class PluginActionList final : public QWidget {
    Q_OBJECT
public:
    // `chosen` outlives the list; ticking appends a name that is not in it yet, unticking removes it.
    PluginActionList(const std::vector<qz::PathAction>& offered, QStringList& chosen, QWidget* parent = nullptr);

    // The row of `action` ("plugin_" and its name), none when it is not offered.
    QCheckBox* row(qz::PathAction action) const;

private:
    QStringList& m_chosen;
};

}  // namespace qv
