/*
 * Exercises the token reading functions: base64url decoding with optional padding, payload
 * decoding and each of its error messages, and expiry checks counted in whole seconds. Cases are
 * tables traced one by one, and errors are matched on the TokenFormatError message.
 */
#include "online/auth/token_payload.h"

#include "online/endpoints/testing/qstring_printer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Encodes without padding, as tokens carry their parts.
QString b64url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

TEST(DecodeBase64Url, PadsAndDecodes)
{
    struct Case {
        const char* text;
        QByteArray want;
        const char* error;  // "" when it decodes
    };
    // Lengths 2 and 3 modulo 4 get padding added, "Y" (1) and "YWJjZ" (5) are refused before
    // decoding, and "!" or "é" fall outside the alphabet.
    const Case kCases[] = {
        {"", "", ""},
        {"YQ", "a", ""},
        {"YWI", "ab", ""},
        {"YWJj", "abc", ""},
        {"YQ==", "a", ""},
        {"-_-_", QByteArray::fromBase64("+/+/"), ""},
        {"Y", "", "Illegal base64 string."},
        {"YWJjZ", "", "Illegal base64 string."},
        {"YW!j", "", "Invalid base64 data."},
        {"YWé=", "", "Invalid base64 data."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // A non-empty expected message means the case must throw.
        if (*c.error) {
            try {
                decodeBase64Url(QString::fromUtf8(c.text));
                ADD_FAILURE() << "decoded";
            } catch (const TokenFormatError& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
        } else {
            EXPECT_EQ(decodeBase64Url(QString::fromUtf8(c.text)), c.want);
        }
    }
}

TEST(DecodeTokenPayload, ErrorsAndObjects)
{
    const QString head = b64url(R"({"alg":"HS256"})");
    struct Case {
        QString token;
        const char* error;  // "" when it decodes
    };
    // The second case shows that only the middle part is decoded: the "Bearer " prefix sits in the
    // first part and is ignored. "a.b.c" gives four parts in all.
    const Case kCases[] = {
        {head + "." + b64url(R"({"dat":{"id":7}})") + ".sig", ""},
        {"Bearer " + head + "." + b64url(R"({"a":1})") + ".sig", ""},
        {head + "." + b64url(R"({"a":1})"), "Invalid token."},
        {head + ".a.b.c", "Invalid token."},
        {head + ".YWJjZ.sig", "Illegal base64 string."},
        {head + "." + b64url("not json") + ".sig", "Invalid JSON: "},
        {head + "." + b64url("[1,2]") + ".sig", "Invalid payload."},
        {head + "." + b64url("\"text\"") + ".sig", "Invalid payload."},
        {head + "." + b64url("1, 2") + ".sig", "Invalid JSON: "},
        {head + "." + b64url("{\"a\":\"\xff\"}") + ".sig", "Invalid UTF-8 data."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.token.toStdString());
        try {
            const QJsonObject payload = decodeTokenPayload(c.token);
            EXPECT_STREQ("", c.error);
            EXPECT_FALSE(payload.isEmpty());
        } catch (const TokenFormatError& e) {
            // The JSON errors start with "Invalid JSON: " followed by details, so only the start
            // is compared.
            EXPECT_TRUE(*c.error && std::string(e.what()).starts_with(c.error)) << e.what();
        }
    }
}

TEST(TokenExpiry, ComparesWholeSeconds)
{
    // The 700 ms are dropped when seconds are compared, so now counts as 1800000000.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC).addMSecs(700);
    const auto token = [](const QByteArray& payload) { return "h." + b64url(payload) + ".s"; };
    struct Case {
        QByteArray payload;
        bool expired;
    };
    // Expired only when 1800000000 > floor(exp): 1799999999.9 floors to 1799999999 and is expired,
    // while 1800000000.9 floors to 1800000000 and is not.
    const Case kCases[] = {
        {"{}", false},
        {R"({"exp":null})", false},
        {R"({"exp":1799999999})", true},
        {R"({"exp":1800000000})", false},
        {R"({"exp":1800000000.9})", false},
        {R"({"exp":1799999999.9})", true},
        {R"({"exp":1800003600})", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.payload.toStdString());
        EXPECT_EQ(isTokenExpired(token(c.payload), now), c.expired);
    }
    EXPECT_EQ(tokenExpiry(token(R"({"exp":1800000000})")), QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC));
    // A numeric string is not a number, and 1e300 is past the limit, so both throw.
    EXPECT_THROW(tokenExpiry(token(R"({"exp":"1800000000"})")), TokenFormatError);
    EXPECT_THROW(tokenExpiry(token(R"({"exp":1e300})")), TokenFormatError);
}

}  // namespace
}  // namespace qv
