/*
 * Resolves a location text to its route and that route's parameters: it parses, trims trailing
 * slashes and looks the path up in the route table.
 */
#include "core/router/route_match.h"

#include "core/router/location.h"

namespace qv {

std::optional<RouteMatch> matchLocation(const QString& location)
{
    const Location parsed = parseLocation(location);
    QString path = parsed.path;
    // "/home/" becomes "/home", while "/" stays, because the loop stops at one character.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const RouteSpec* route = findRouteByPath(path);
    if (!route)
        return std::nullopt;
    RouteMatch match{route, location, {}};
    for (const QueryParam& param : route->params) {
        const auto it = parsed.query.constFind(param.name);
        // Only the route's declared parameters are filled, so extra query names are dropped; a
        // missing one gets absentValue, which may be none.
        match.params.insert(param.name, it != parsed.query.cend() ? std::optional<QString>(*it) : param.absentValue);
    }
    return match;
}

}  // namespace qv
