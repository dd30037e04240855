// A preference text read as a JSON object. Views over one section of such a text derive from it.
#pragma once

#include "core/preferences/debug_log.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace qv {

class JsonPrefItem {
public:
    // Decodes `source` when it has the form of a JSON object (see readJsonPreference); a text with
    // the braces that does not decode leaves the map empty and writes the decoder's error to `log`.
    JsonPrefItem(std::optional<QString> source, QString fallback, const DebugLog& log);
    virtual ~JsonPrefItem() = default;

    const std::optional<QString>& source() const { return m_source; }
    // Kept for the creator (an empty text or a language code).
    const QString& fallback() const { return m_fallback; }
    // Empty unless the source is a JSON object text.
    const QJsonObject& map() const { return m_map; }

private:
    std::optional<QString> m_source;
    QString m_fallback;
    QJsonObject m_map;
};

// The JSON view of a preference text.
JsonPrefItem readJsonPreference(std::optional<QString> source, QString fallback, const DebugLog& log);

}  // namespace qv
