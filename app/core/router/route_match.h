// A location resolved against the route table: the route and the parameters its page receives.
#pragma once

#include "core/router/route_table.h"

#include <QMap>
#include <QString>

#include <optional>

namespace qv {

struct RouteMatch {
    const RouteSpec* route = nullptr;
    QString location;
    // Every parameter of the route: the location's decoded value, else the route's absent value.
    QMap<QString, std::optional<QString>> params;
};

// The match of a location; none when its path is no route's.
std::optional<RouteMatch> matchLocation(const QString& location);

}  // namespace qv
