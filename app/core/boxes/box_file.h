// One SQLite database file of boxes, with the one fixed table every box lives in:
// entries(box, key, value), the value a JSON text. Every statement binds its values; no SQL is
// ever built from a box name or a key. Used by one thread, the one that opened it.
#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv {

class BoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file is held under a lock by another connection or process for longer than the wait: it is
// not damaged, and it is never to be replaced for it.
class BoxLockedError : public BoxError {
public:
    using BoxError::BoxError;
};

// How long a box file held under a lock is waited for, at opening and at every read or write.
inline constexpr std::chrono::milliseconds kBoxLockWait = std::chrono::seconds(3);

// What opening a box file checks.
enum class BoxChecks {
    full,  // the table is made when missing and the whole file passes SQLite's integrity check
    none,  // for a file left under another's lock: opened as it is
};

using BoxEntries = std::vector<std::pair<QString, QJsonValue>>;

class BoxFile {
public:
    // Opens or creates the file. Throws BoxLockedError when it stays locked for `lockWait`, and
    // BoxError when it cannot be opened, is not a box file or fails its integrity check.
    explicit BoxFile(const QString& path, std::chrono::milliseconds lockWait = kBoxLockWait,
                     BoxChecks checks = BoxChecks::full);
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
