// One SQLite database file of boxes, with the one fixed table every box lives in:
// entries(box, key, value), the value a JSON text. Every statement binds its values; no SQL is
// ever built from a box name or a key. Used by one thread, the one that opened it.
#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv {

class BoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using BoxEntries = std::vector<std::pair<QString, QJsonValue>>;

class BoxFile {
public:
    // Opens or creates the file; throws BoxError when it cannot be opened or is not a box file.
    explicit BoxFile(const QString& path);
    ~BoxFile();
    BoxFile(const BoxFile&) = delete;
    BoxFile& operator=(const BoxFile&) = delete;

    const QString& path() const { return m_path; }

    std::optional<QJsonValue> get(const QString& box, const QString& key) const;
    // Keys in the order they were first written.
    QStringList keys(const QString& box) const;
    // Writes all entries in one transaction; false when it failed (nothing is written then).
    bool put(const QString& box, const BoxEntries& entries);
    bool remove(const QString& box, const QString& key);
    bool clear(const QString& box);

private:
    QString m_path;
    QString m_connection;
};

}  // namespace qv
