/*
 * Decodes a token's payload from base64url through UTF-8 and JSON into an object, turning each
 * failure into a TokenFormatError with a fixed message. The expiry is read from that object, and
 * an expired check compares whole seconds. Every caller gets TokenFormatError only, so one catch
 * covers every format failure.
 */
#include "online/auth/token_payload.h"

#include "online/http/json_value.h"

#include <QJsonValue>
#include <QStringDecoder>

#include <cmath>

namespace qv {

QByteArray decodeBase64Url(const QString& text)
{
    QByteArray data = text.toLatin1();
    // Maps the URL alphabet to the standard one so the standard decoder can read it.
    data.replace('-', '+').replace('_', '/');
    // Restores padding: 2 extra characters need "==" ("YQ" becomes "YQ==", "a"), 3 need "=", 0
    // need none, and 1 can never be valid base64.
    switch (data.size() % 4) {
    case 2:
        data += "==";
        break;
    case 3:
        data += "=";
        break;
    case 1:
        throw TokenFormatError("Illegal base64 string.");
    default:
        break;
    }
    // toLatin1 turns characters it cannot represent into "?", which the strict decoder refuses.
    auto decoded =
        QByteArray::fromBase64Encoding(data, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw TokenFormatError("Invalid base64 data.");
    return *decoded;
}

QJsonObject decodeTokenPayload(const QString& token)
{
    // A prefix such as "Bearer " stays in the first part and is never decoded.
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        throw TokenFormatError("Invalid token.");
    const QByteArray bytes = decodeBase64Url(parts[1]);
    // Stateless, so an incomplete sequence at the end counts as an error and is not held for more
    // input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw TokenFormatError("Invalid UTF-8 data.");
    QJsonValue value;
    try {
        // JSON errors are rethrown with the same message as TokenFormatError, so callers catch one
        // type.
        value = parseJsonValue(text.toUtf8());
    } catch (const JsonDecodeError& error) {
        throw TokenFormatError(error.what());
    }
    if (!value.isObject())
        throw TokenFormatError("Invalid payload.");
    return value.toObject();
}

std::optional<QDateTime> tokenExpiry(const QString& token)
{
    const QJsonValue exp = decodeTokenPayload(token).value(QStringLiteral("exp"));
    // A token without "exp" or with a null one has no expiry and is never treated as expired.
    if (exp.isUndefined() || exp.isNull())
        return std::nullopt;
    // Beyond about three million years either way no date can hold it.
    constexpr double kLimit = 1e14;
    // The negated test also refuses NaN and infinity, since any comparison with NaN is false.
    if (!exp.isDouble() || !(std::fabs(exp.toDouble()) < kLimit))
        throw TokenFormatError("Invalid expiry.");
    // floor, not a cast, so a negative fraction rounds down: -1.5 gives -2, where a cast would
    // give -1.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(exp.toDouble())), Qt::UTC);
}

bool isTokenExpired(const QString& token, const QDateTime& now)
{
    const std::optional<QDateTime> expiry = tokenExpiry(token);
    // Strictly greater: a token expiring at 1800000000 still counts as valid during that whole
    // second.
    return expiry && now.toSecsSinceEpoch() > expiry->toSecsSinceEpoch();
}

}  // namespace qv
