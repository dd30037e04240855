// The application's routes in the order they are registered: the settings, registration and account
// groups first (a child's page stacks over its group's page), then the top-level pages.
//
// How to add a page (say a setting page "/setting/x"):
//  1. Write the page, a QWidget of its own file in its room (settings/setting_pages/x_page.{h,cpp}).
//  2. Name its path once in core/router/route_paths.h (`routes::kSettingX`) and use only that name.
//  3. Add its row below: path, parent group, titles and, for a page the settings menu leads to, its
//     menu item and that item's Chinese label (the menu lists the rows of "/setting" in this order).
//  4. Give it a factory in its room's page table (settings/setting_pages/setting_routes.cpp; the
//     online pages have online/register/registration_routes.cpp and online/account/account_routes.cpp;
//     the others shell/root/app_pages.cpp). The route table stays in core, below the pages, so the
//     shell hands the router these tables; a route without a factory shows the not-built page.
//  5. A menu item the application does not have yet: one row in core/l10n/menu_tool.h.
//  6. Where the page stores a value in the key store: its key in core/preferences/hash_key.{h,cpp} (the
//     value, the count of kAllHashKeys, its row and any default of its own); where the settings
//     landing page lists it: kShownPreferenceKeys and its label in
//     settings/setting_pages/shown_preferences.{h,cpp}.
#pragma once

#include "core/l10n/menu_tool.h"

#include <QString>

#include <optional>
#include <vector>

namespace qv {

struct QueryParam {
    QString name;
    std::optional<QString> absentValue;  // what the page gets when the location lacks it; none: none
};

struct RouteSpec {
    QString path;    // the full path, "/setting/font"
    QString name;    // "" for the routes without a name
    QString parent;  // the group's path for a child, else ""
    QString titleEn;
    QString titleZh;
    std::vector<QueryParam> params;
    std::optional<MenuTool> menuItem;  // the item of its group's menu that leads here, if any
    QString menuLabelZh;               // that item's Chinese label (the English one is its name)
};

const std::vector<RouteSpec>& routeTable();

// The route of a path or of a name; none when there is no such route.
const RouteSpec* findRouteByPath(const QString& path);
const RouteSpec* findRouteByName(const QString& name);
// The route that the menu item `item` of the group `parent` leads to; none when it leads nowhere.
const RouteSpec* findRouteByMenuItem(const QString& parent, MenuTool item);

}  // namespace qv
