// Reading a sign-in token (a JSON web token). The payload is decoded but its signature is not
// checked: it serves only for display and for naming the user's own profile path. The server checks
// the token on every call, so nothing here grants anything.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>

#include <optional>
#include <stdexcept>

namespace qv {

// A token, payload or base64url text that cannot be read; what() is the message.
class TokenFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a base64url text (padding optional). Throws TokenFormatError: "Illegal base64
// string." for a length of 1 modulo 4, "Invalid base64 data." for characters outside the alphabet.
QByteArray decodeBase64Url(const QString& text);

// The payload (the middle of the three dot-separated parts) as a JSON object. Throws
// TokenFormatError: "Invalid token." unless there are three parts, "Invalid payload." unless the
// payload is an object, and the errors of base64url, UTF-8 and JSON decoding.
QJsonObject decodeTokenPayload(const QString& token);

// When the token expires ("exp", seconds since 1970 UTC, any JSON number, whole seconds counted);
// none without "exp" or with a null one. Throws TokenFormatError when "exp" is not a number.
std::optional<QDateTime> tokenExpiry(const QString& token);

// True when the token has an expiry and `now` is past it, counted in whole seconds.
bool isTokenExpired(const QString& token, const QDateTime& now);

}  // namespace qv
