// The settings landing page ("/setting"): a menu that leads to the setting pages, the system
// information, the Monitor page and the help document, over a summary of the current settings (the
// enabled actions, the command-line tools found and the stored display settings). The summary is
// read anew each time the page shows, so a setting changed on another page shows on the way back.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/l10n/menu_tool.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace qv {

class KeyValueList;
class MenuButton;

// The text of a tool map: "{", each name, ": " and path joined by ", ", then "}".
QString toolPathsText(const QMap<QString, QString>& toolPaths);

class SettingsHomePage final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsHomePage(const AppContext& context, QWidget* parent = nullptr);

    // The action of a menu item: "go" to its page through the application's router, or, for help,
    // the settings help document in the UI language in the browser.
    void openSettingsMenuItem(MenuTool item);

    MenuButton* menu() const { return m_menu; }
    // Reads the stored settings and the tools again and shows them.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const AppContext& m_context;
    MenuButton* m_menu;
    QLabel* m_plugins;
    QLabel* m_tools;
    QVBoxLayout* m_listHolder;
    KeyValueList* m_list = nullptr;
};

}  // namespace qv
