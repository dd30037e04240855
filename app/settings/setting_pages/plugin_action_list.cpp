/*
 * Lists file actions as check boxes bound to a string list the caller owns. Each box starts ticked
 * when its action's name is in that list, and ticking or unticking edits the list in place. Rows
 * are found again by object name, plugin_ plus the action name.
 */
#include "settings/setting_pages/plugin_action_list.h"

#include "core/l10n/enum_names.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace qv {

QString pluginActionDescription(qz::PathAction action)
{
    using qz::PathAction;
    switch (action) {
    case PathAction::idle:
        return QStringLiteral("No action is performed. Keeps as is, awaiting action");
    case PathAction::list:
        return QStringLiteral("listing all entities that match a glob");
    case PathAction::search:
        return QStringLiteral("search with regexp or replace");
    case PathAction::fdups:
        return QStringLiteral("find duplicate files");
    case PathAction::unarchive:
        return QStringLiteral("unarchive tar|tgz file");
    case PathAction::archive:
        return QStringLiteral("archive to tar|tgz file");
    case PathAction::mirror:
        return QStringLiteral("mirror to directory");
    case PathAction::rmdir:
        return QStringLiteral("remove empty directory");
    case PathAction::clean:
        return QStringLiteral("clean file");
    case PathAction::wipe:
        return QStringLiteral("secure wipe file");
    case PathAction::decompress:
        return QStringLiteral("decompress tar|tgz|tbz|txz|zip file");
    case PathAction::compress:
        return QStringLiteral("compress to tar|tgz|tbz|txz|zip file");
    }
    // Reached only for a value outside the listed actions, which gets an empty description.
    return {};
}

PluginActionList::PluginActionList(const std::vector<qz::PathAction>& offered, QStringList& chosen, QWidget* parent)
    : QWidget(parent), m_chosen(chosen)
{
    setObjectName(QStringLiteral("pluginActionList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (qz::PathAction action : offered) {
        const QString name = enumNameText(action);
        auto* row = new QCheckBox(name + QStringLiteral(": ") + pluginActionDescription(action), this);
        row->setObjectName(QStringLiteral("plugin_") + name);
        row->setMinimumHeight(36);
        // The box is ticked before the toggled handler is connected, so the starting state does
        // not edit m_chosen; the match is exact, so a name with surrounding spaces stays unticked.
        row->setChecked(m_chosen.contains(name));
        connect(row, &QCheckBox::toggled, this, [this, name](bool on) {
            // Unticking removes every copy of the name, while ticking appends it only when absent,
            // so a fresh tick goes to the end: e.g. [list, search] with fdups ticked becomes
            // [list, search, fdups].
            if (!on)
                m_chosen.removeAll(name);
            else if (!m_chosen.contains(name))
                m_chosen.append(name);
        });
        column->addWidget(row);
    }
    column->addStretch(1);
}

QCheckBox* PluginActionList::row(qz::PathAction action) const
{
    return findChild<QCheckBox*>(QStringLiteral("plugin_") + enumNameText(action));
}

}  // namespace qv
