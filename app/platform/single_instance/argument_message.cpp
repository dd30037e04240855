#include "platform/single_instance/argument_message.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace qv {

QByteArray encodeArgumentMessage(const QStringList& args)
{
    return QJsonDocument(QJsonArray::fromStringList(args)).toJson(QJsonDocument::Compact);
}

std::optional<QStringList> decodeArgumentMessage(const QByteArray& message)
{
    if (message.size() > kMaxArgumentMessageBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList args;
    for (const QJsonValue& item : document.array()) {
        // No path or option holds a NUL; the engine would act on the text before it.
        if (!item.isString() || item.toString().contains(QChar(0)))
            return std::nullopt;
        args.append(item.toString());
    }
    return args;
}

}  // namespace qv
