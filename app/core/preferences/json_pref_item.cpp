/*
 * Decodes a preference text into a JSON object once, at construction, and keeps the source and the
 * fallback beside the result.
 */
#include "core/preferences/json_pref_item.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace qv {

namespace {

QJsonObject decodeObject(const std::optional<QString>& source, const DebugLog& log)
{
    if (!source || source->isEmpty())
        return {};
    // A text without the outer braces, such as a language code, gives an empty map without
    // logging; only a braced text that fails to parse is logged.
    if (!source->startsWith(QLatin1Char('{')) || !source->endsWith(QLatin1Char('}')))
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(source->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        if (log)
            log(QStringLiteral("readJsonPreference, invalid JSON object: %1 at offset %2")
                    .arg(error.errorString())
                    .arg(error.offset));
        return {};
    }
    return document.object();
}

}  // namespace

// m_map decodes m_source, which is already filled because it is declared before m_map; reordering
// the fields would decode a moved-from value.
JsonPrefItem::JsonPrefItem(std::optional<QString> source, QString fallback, const DebugLog& log)
    : m_source(std::move(source)), m_fallback(std::move(fallback)), m_map(decodeObject(m_source, log))
{
}

JsonPrefItem readJsonPreference(std::optional<QString> source, QString fallback, const DebugLog& log)
{
    return JsonPrefItem(std::move(source), std::move(fallback), log);
}

}  // namespace qv
