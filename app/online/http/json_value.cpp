#include "online/http/json_value.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace qv {

QJsonValue parseJsonValue(const QByteArray& text)
{
    // Inside an array any single value parses; "1, 2" gives two and is refused.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]", &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonDecodeError("Invalid JSON: " + error.errorString().toStdString());
    if (document.array().size() != 1)
        throw JsonDecodeError("Invalid JSON: not one value");
    return document.array().first();
}

}  // namespace qv
