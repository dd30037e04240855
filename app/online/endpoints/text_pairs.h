// An ordered text-to-text map: form fields, query parameters and template values keep the order in
// which they were given, because the server sees them in that order.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace qv {

using TextPairs = QList<QPair<QString, QString>>;

// The value of the first entry named `key`, or none.
std::optional<QString> valueOf(const TextPairs& map, const QString& key);

}  // namespace qv
