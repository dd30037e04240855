/*
 * Reads and writes the notice memo as one JSON object under a preference key. Writing builds the
 * text by hand in a fixed member order and escapes each text through quoted. Reading accepts the
 * memo only when all five members are there with the right types, and gives the empty memo in
 * every other case.
 */
#include "online/notices/notice_storage.h"

#include "core/preferences/preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

namespace {

QString quoted(const QString& text)
{
    // A one-element array gives the JSON form of a text with its escapes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // For the text a, the compact array is ["a"]; dropping its first and last character leaves
    // "a", with its quotes and any escapes.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

}  // namespace

QString noticeMemoJson(const NoticeMemo& memo)
{
    // Written by hand: QJsonObject would sort the members.
    return QStringLiteral("{\"id\":") + quoted(memo.id) + QStringLiteral(",\"isDnd\":") +
           (memo.isDnd ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(",\"dndItemTitle\":") +
           quoted(memo.dndItemTitle) + QStringLiteral(",\"dndItemText\":") + quoted(memo.dndItemText) +
           QStringLiteral(",\"dndExpried\":") + quoted(memo.dndExpried) + QLatin1Char('}');
}

NoticeMemo NoticeMemoStore::read() const
{
    const std::optional<QString> text = m_prefs->readText(m_key);
    // No stored text at all gives the empty memo.
    if (!text)
        return {};
    // Text that is not a JSON object parses to an empty object, whose members then fail the type
    // check below.
    const QJsonObject object = QJsonDocument::fromJson(text->toUtf8()).object();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue isDnd = object.value(QStringLiteral("isDnd"));
    const QJsonValue title = object.value(QStringLiteral("dndItemTitle"));
    const QJsonValue body = object.value(QStringLiteral("dndItemText"));
    const QJsonValue expires = object.value(QStringLiteral("dndExpried"));
    // One missing or mistyped member discards the whole memo, for example an id stored as a number
    // or an isDnd stored as text.
    if (!id.isString() || !isDnd.isBool() || !title.isString() || !body.isString() || !expires.isString())
        return {};
    return {id.toString(), isDnd.toBool(), title.toString(), body.toString(), expires.toString()};
}

bool NoticeMemoStore::write(const NoticeMemo& memo)
{
    return m_prefs->writeText(m_key, noticeMemoJson(memo));
}

}  // namespace qv
