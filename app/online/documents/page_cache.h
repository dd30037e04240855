// The in-memory cache of downloaded document texts: one map from a text key to a value for the whole
// run, without expiry or size limit. Only the UI loop touches it.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace qv {

class ServiceLocator;

class PageCache {
public:
    // Stores `value` under `key`, replacing an earlier one.
    void put(const QString& key, QVariant value) { m_values.insert(key, std::move(value)); }
    // The value under `key`, or none.
    std::optional<QVariant> get(const QString& key) const;
    bool contains(const QString& key) const { return m_values.contains(key); }

private:
    QHash<QString, QVariant> m_values;
};

// Registers the page caches in `locator`: the run's own, made empty on its first request and then
// kept by the locator, so it never empties while the application runs; and the one named
// "secondary", kept only while something holds it.
void registerPageCaches(ServiceLocator& locator);

}  // namespace qv
