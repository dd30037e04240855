// A map from names to values that keeps the order its entries were added in, for the device and
// package information that the system information page lists and copies in that order.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace qv {

struct InfoEntry {
    QString key;
    QVariant value;
    bool operator==(const InfoEntry&) const = default;
};

using InfoMap = QList<InfoEntry>;

// The value under `key`, or null when the map has none.
const QVariant* findInfo(const InfoMap& map, const QString& key);

}  // namespace qv
