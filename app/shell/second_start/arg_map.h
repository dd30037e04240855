// The argument map of a second start: "--name value" and "--name=value" items as keys and values,
// in the order the keys first appear.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace qv {

class ArgMap {
public:
    std::optional<QString> value(const QString& key) const;
    // Sets `key` to `value`, keeping the key's place when it is already there.
    void set(const QString& key, const QString& value);
    bool empty() const { return m_entries.empty(); }
    bool operator==(const ArgMap&) const = default;

    // "{key: value, ...}".
    QString text() const;

private:
    std::vector<std::pair<QString, QString>> m_entries;
};

// Items not starting with "--" are skipped; "--name" takes the next item as its value ("" when
// none follows), "--name=value" is split at "=" and dropped unless it gives exactly two parts; a
// later key replaces the earlier value.
ArgMap argsToMap(const QStringList& args);

}  // namespace qv
