// The Prefs page: the editor of a configuration record in seven tabs, with "save to default yaml"
// and a menu to save it elsewhere, load it from a file, preview it as YAML and open its help. The
// page edits a working copy of the record it was opened with; every tab reads that copy and hands
// its edits to storeConfigSection. A tab is made each time it is shown, from the record as it is. On leaving, the page
// pops itself with a copy of the edited record as its result, which the opener adopts (see open_prefs_page.h).
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/l10n/menu_tool.h"
#include "core/router/pop_veto.h"
#include "engine/config/config_record.h"
#include "settings/prefs_tab/prefs_tab.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QTabWidget;
class QToolButton;

namespace qv {

class MenuButton;
class PrefsFileActions;

// One tab of the page: its label and how it is made.
struct PrefsTabKind {
    QString label;
    std::function<PrefsTab*(const PrefsTabContext& context)> make;
};

// The tabs in the order the page shows them.
std::vector<PrefsTabKind> prefsTabKinds();

class PrefsPage final : public QWidget, public PopVeto {
    Q_OBJECT
public:
    PrefsPage(const AppContext& context, qz::ConfigRecord config, QWidget* parent = nullptr);
    ~PrefsPage() override;

    // The record the page edits.
    const qz::ConfigRecord& config() const { return m_config; }
    // What the page hands back on leaving: a new record with the values of the edited one.
    qz::ConfigRecord resultCopy() const { return m_config.copyWith({}); }

    // Applies one section of a tab's changed copy (applyConfigSection) and tells the tabs.
    void storeConfigSection(const QString& section, const qz::ConfigRecord& changed);
    // Puts a loaded record in place of the edited one, every field, and makes the tabs anew so
    // that they show it.
    void adoptLoadedConfig(const qz::ConfigRecord& loaded);

    // Leaves the page with the result copy, unless it has gone already.
    void returnEditedConfig();
    // A back request from elsewhere is answered by returnEditedConfig, so the result always goes.
    bool allowPop() override;

    // "save to default yaml": the record's YAML text to "Quarvello.yaml" in the documents folder.
    void saveDefaultConfig();
    // The menu's items: saveas, load, view and help; others do nothing.
    void onPrefsMenu(MenuTool item);

    QTabWidget* tabs() const { return m_tabs; }
    // The tab shown now.
    PrefsTab* currentTab() const;

private:
    PrefsTabContext tabContext();
    void showTab(int index);
    void remakeTabs();
    void openHelp();

    const AppContext& m_context;
    qz::ConfigRecord m_config;
    bool m_isIos = false;
    bool m_extraArchiveTypes = false;  // nothing turns it on: only tgz and tar are offered
    bool m_popped = false;
    std::vector<PrefsTabKind> m_kinds;
    std::vector<QWidget*> m_tabAreas;  // the tab widget's pages, each holding its tab once shown
    QTabWidget* m_tabs;
    QToolButton* m_back;
    QToolButton* m_save;
    MenuButton* m_menu;
    std::unique_ptr<PrefsFileActions> m_files;
};

}  // namespace qv
