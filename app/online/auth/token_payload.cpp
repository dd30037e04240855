#include "online/auth/token_payload.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringDecoder>

#include <cmath>

namespace qv {

QByteArray decodeBase64Url(const QString& text)
{
    QByteArray data = text.toLatin1();
    data.replace('-', '+').replace('_', '/');
    switch (data.size() % 4) {
    case 2: data += "=="; break;
    case 3: data += "="; break;
    case 1: throw TokenFormatError("Illegal base64 string.");
    default: break;
    }
    // toLatin1 turns characters it cannot represent into "?", which the strict decoder refuses.
    auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw TokenFormatError("Invalid base64 data.");
    return *decoded;
}

QJsonObject decodeTokenPayload(const QString& token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        throw TokenFormatError("Invalid token.");
    const QByteArray bytes = decodeBase64Url(parts[1]);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw TokenFormatError("Invalid UTF-8 data.");
    // Qt's parser takes only arrays and objects at the top; wrapped in an array, any JSON value reads,
    // so a payload that is valid JSON but no object is told apart from one that is no JSON at all.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        throw TokenFormatError("Invalid JSON: " +
                               (error.error != QJsonParseError::NoError ? error.errorString().toStdString()
                                                                        : std::string("more than one value")));
    const QJsonValue value = document.array().first();
    if (!value.isObject())
        throw TokenFormatError("Invalid payload.");
    return value.toObject();
}

std::optional<QDateTime> tokenExpiry(const QString& token)
{
    const QJsonValue exp = decodeTokenPayload(token).value(QStringLiteral("exp"));
    if (exp.isUndefined() || exp.isNull())
        return std::nullopt;
    // Beyond about three million years either way no date can hold it.
    constexpr double kLimit = 1e14;
    if (!exp.isDouble() || !(std::fabs(exp.toDouble()) < kLimit))
        throw TokenFormatError("Invalid expiry.");
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(exp.toDouble())), Qt::UTC);
}

bool isTokenExpired(const QString& token, const QDateTime& now)
{
    const std::optional<QDateTime> expiry = tokenExpiry(token);
    return expiry && now.toSecsSinceEpoch() > expiry->toSecsSinceEpoch();
}

}  // namespace qv
