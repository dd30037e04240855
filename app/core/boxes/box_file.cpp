#include "core/boxes/box_file.h"

#include "core/app_config/owner_only.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qv {

namespace {

// Scalars are not JSON documents of their own, so a value is kept as a one-item array.
QString encode(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

std::optional<QJsonValue> decode(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0);
}

// SQLITE_BUSY and SQLITE_LOCKED: another connection holds the file.
bool isLockedError(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

QSqlQuery prepared(const QString& connection, const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.prepare(statement);
    return query;
}

}  // namespace

BoxFile::BoxFile(const QString& path, std::chrono::milliseconds lockWait, BoxChecks checks)
    : m_path(path), m_connection(QStringLiteral("qv-box-%1").arg(reinterpret_cast<quintptr>(this)))
{
    // The store is made for its owner first; the database keeps that mode for its journal too.
    makeOwnerOnlyFile(path);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(lockWait.count()));
    std::optional<QSqlError> failure;
    QString damage;
    if (!database.open()) {
        failure = database.lastError();
    } else if (checks == BoxChecks::full) {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS entries ("
                                       "box TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
                                       "PRIMARY KEY (box, key))")) ||
            !query.exec(QStringLiteral("PRAGMA integrity_check"))) {
            failure = query.lastError();
        } else {
            QStringList problems;
            while (query.next())
                problems << query.value(0).toString();
            if (problems != QStringList{QStringLiteral("ok")})
                damage = QStringLiteral("it fails its integrity check: ") + problems.join(QStringLiteral("; "));
        }
    }
    if (!failure && damage.isEmpty())
        return;
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
    if (failure && isLockedError(*failure)) {
        throw BoxLockedError(QStringLiteral("The box file %1 is locked by another process (waited %2 ms): %3")
                                 .arg(path)
                                 .arg(lockWait.count())
                                 .arg(failure->text())
                                 .toStdString());
    }
    throw BoxError(
        QStringLiteral("Cannot open the box file %1: %2").arg(path, failure ? failure->text() : damage).toStdString());
}

BoxFile::~BoxFile()
{
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

std::optional<QJsonValue> BoxFile::get(const QString& box, const QString& key) const
{
    QSqlQuery query = prepared(m_connection, QStringLiteral("SELECT value FROM entries WHERE box = ? AND key = ?"));
    query.addBindValue(box);
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return decode(query.value(0).toString());
}

QStringList BoxFile::keys(const QString& box) const
{
    QSqlQuery query = prepared(m_connection, QStringLiteral("SELECT key FROM entries WHERE box = ? ORDER BY rowid"));
    query.addBindValue(box);
    QStringList keys;
    if (query.exec()) {
        while (query.next())
            keys << query.value(0).toString();
    }
    return keys;
}

bool BoxFile::put(const QString& box, const BoxEntries& entries)
{
    QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    if (!database.transaction())
        return false;
    {
        // An existing key keeps its place; a new one goes last.
        QSqlQuery query =
            prepared(m_connection, QStringLiteral("INSERT INTO entries (box, key, value) VALUES (?, ?, ?) "
                                                  "ON CONFLICT (box, key) DO UPDATE SET value = excluded.value"));
        for (const auto& [key, value] : entries) {
            query.addBindValue(box);
            query.addBindValue(key);
            query.addBindValue(encode(value));
            if (!query.exec()) {
                query.finish();
                database.rollback();
                return false;
            }
        }
    }
    return database.commit();
}

bool BoxFile::remove(const QString& box, const QString& key)
{
    QSqlQuery query = prepared(m_connection, QStringLiteral("DELETE FROM entries WHERE box = ? AND key = ?"));
    query.addBindValue(box);
    query.addBindValue(key);
    return query.exec();
}

bool BoxFile::clear(const QString& box)
{
    QSqlQuery query = prepared(m_connection, QStringLiteral("DELETE FROM entries WHERE box = ?"));
    query.addBindValue(box);
    return query.exec();
}

}  // namespace qv
