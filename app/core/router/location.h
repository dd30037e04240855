// Router locations: a path with query parameters. Values travel percent-encoded in the location, so a
// path holding "&", "#", "+", "%" or a line feed arrives unchanged.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace qv {

struct Location {
    QString path;
    QMap<QString, QString> query;  // decoded values
};

// Splits "path?name=value&..." into the path and its decoded parameters; empty pieces between "&"
// are skipped, a later duplicate name wins.
Location parseLocation(const QString& location);

// The location text of `path` with the parameters percent-encoded, in the map's order.
QString buildLocation(const QString& path, const QMap<QString, QString>& query);

// The first location after a second start: the quick-actions page with the action and the sources
// joined by line feeds; "/splash" when the action or the sources are empty.
QString launchLocation(const QString& action, const QStringList& sources);

}  // namespace qv
