// A box: JSON values under text keys, kept in a box file. A box opened on its own has a file of its
// own; the boxes of a collection share the collection's file.
#pragma once

#include "core/boxes/box_file.h"

#include <memory>

namespace qv {

class Box {
public:
    Box(std::shared_ptr<BoxFile> file, QString name) : m_file(std::move(file)), m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    // The value under `key`, or none when the box has none.
    std::optional<QJsonValue> get(const QString& key) const { return m_file->get(m_name, key); }
    bool contains(const QString& key) const { return get(key).has_value(); }
    QStringList keys() const { return m_file->keys(m_name); }

    // Each answers true when the change was written.
    bool put(const QString& key, const QJsonValue& value) { return m_file->put(m_name, {{key, value}}); }
    bool putAll(const BoxEntries& entries) { return m_file->put(m_name, entries); }
    bool remove(const QString& key) { return m_file->remove(m_name, key); }
    bool clear() { return m_file->clear(m_name); }

private:
    std::shared_ptr<BoxFile> m_file;
    QString m_name;
};

}  // namespace qv
