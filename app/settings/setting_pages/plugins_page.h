// The plugins page ("/setting/plugin"): which file actions the quick-actions page offers. Saving
// stores the chosen action names joined by "," in the preference "plugins" (which the quick-actions
// page reads when it opens) and under prefsPlugins for the landing page.
#pragma once

#include "online/page_host/context/app_services.h"

#include <QStringList>
#include <QWidget>

namespace qv {

class PluginActionList;

class PluginsPage final : public QWidget {
    Q_OBJECT
public:
    explicit PluginsPage(const AppContext& context, QWidget* parent = nullptr);

    // The chosen action names in their order: the stored ones split at "," and trimmed, or every
    // action when nothing is stored.
    const QStringList& chosen() const { return m_chosen; }
    PluginActionList* list() const { return m_list; }

    // savePluginChoice: the chosen names joined by "," ("list,search" when none is chosen, which
    // ticks those two) to "plugins" and prefsPlugins, then "save complete".
    void savePluginChoice();
    // openPluginsHelp: the plugins help document in the UI language, in the browser.
    void openPluginsHelp();

private:
    const AppContext& m_context;
    QStringList m_chosen;
    PluginActionList* m_list;
};

}  // namespace qv
