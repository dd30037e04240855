// The application's routes in the order they are registered: the settings, registration and account
// groups first (a child's page stacks over its group's page), then the top-level pages.
#pragma once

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
};

const std::vector<RouteSpec>& routeTable();

// The route of a path or of a name; none when there is no such route.
const RouteSpec* findRouteByPath(const QString& path);
const RouteSpec* findRouteByName(const QString& name);

}  // namespace qv
