// One entry of the scheduler page's job list: the job's name, what and when it runs, the file of
// its latest run, and its menu.
#pragma once

#include "core/controls/menu_button.h"
#include "core/l10n/menu_tool.h"

#include <QFrame>

#include <vector>

namespace qv {

class CronJob;

// The second line of a job's entry: its action and file name, its time and expression and, once it
// has run, the name of its latest log file.
QString jobTileSubtitle(const CronJob& job);

// The items of a job's menu: view, lastlog, alllogs (only with the log menus) and remove.
std::vector<MenuTool> jobMenuItems(bool showLogMenus);

class JobTile final : public QFrame {
    Q_OBJECT
public:
    // `onSelected` gets the chosen item with the job's name as the extra.
    JobTile(const CronJob& job, bool showLogMenus, MenuButton::Selected onSelected, QWidget* parent = nullptr);

    MenuButton& menu() const { return *m_menu; }

private:
    MenuButton* m_menu;
};

}  // namespace qv
