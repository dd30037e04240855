// The scheduler page ("CronTab"): the jobs registered in the job registry, each with its menu (its
// file, its logs, removing it), "Add Job" for a job file the user picks, and the page menu with the
// job folders and the help document.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/l10n/menu_tool.h"

#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace qv {

class CronTab;
class MenuButton;

class CronTabPage final : public QWidget {
    Q_OBJECT
public:
    // `cronTab` is the process's job registry; it outlives the page.
    CronTabPage(const AppContext& context, CronTab& cronTab, QWidget* parent = nullptr);

    // The page menu's items: crontab, cronlog and help with the log menus, help alone without.
    const std::vector<MenuTool>& menuItems() const { return m_menuItems; }
    bool showLogMenus() const { return m_showLogMenus; }

    // Lists the registered jobs anew, in the registry's order.
    void rebuild();

    // "Add Job": the chooser for one job file; the picked file is read and added.
    void chooseJobFile();
    // Adds the job of a job file's text when it reads as a configuration, is valid, runs, is not
    // registered yet and the registry takes it; a snack bar tells either way, with the reason of a
    // refusal.
    void addJobFromText(const QString& text, const QString& pickedPath);
    // The page menu's items (no name) and the job menus' items (the job's name).
    void onMenuItem(MenuTool item, const std::optional<QString>& name);
    // Opens a job's file, log or folder with the system opener (the application's own paths never
    // go through the URL launcher); what cannot be opened is logged.
    void openJobPath(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addJobFile(const QString& path);
    void showSnackBar(const QString& text);
    // "Error, " and the reason.
    void showRefusal(const QString& reason);

    const AppContext& m_context;
    CronTab& m_cronTab;
    bool m_showLogMenus;
    std::vector<MenuTool> m_menuItems;
    QVBoxLayout* m_jobs;
};

}  // namespace qv
