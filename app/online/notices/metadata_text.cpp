/*
 * Two helpers on the metadata text: one trims a present text and passes absence through, the other
 * tests that the trimmed text parses as a JSON object.
 */
#include "online/notices/metadata_text.h"

#include <QJsonDocument>

namespace qv {

std::optional<QString> trimmedMetadata(std::optional<QString> text)
{
    if (text)
        *text = text->trimmed();
    return text;
}

bool isMetadataObject(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.trimmed().toUtf8(), &error);
    // Valid JSON arrays or scalars give false.
    return error.error == QJsonParseError::NoError && document.isObject();
}

}  // namespace qv
