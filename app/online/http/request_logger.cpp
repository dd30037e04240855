#include "online/http/request_logger.h"

#include "core/logger/app_logger.h"
#include "online/endpoints/server_endpoint.h"

namespace qv {
namespace {

// Longer bodies (documents) are cut in the log.
constexpr qsizetype kBodyLimit = 4096;

QString addressOf(const HttpRequest& request)
{
    return QString::fromLatin1(request.method) + QLatin1Char(' ') + request.url.toString(QUrl::RemoveUserInfo);
}

}  // namespace

bool isCredentialHeader(const QByteArray& name)
{
    static const QByteArray kNames[] = {"authorization", "proxy-authorization", "cookie", "set-cookie"};
    const QByteArray lower = name.trimmed().toLower();
    for (const QByteArray& credential : kNames) {
        if (lower == credential)
            return true;
    }
    return false;
}

void RequestLogger::interceptRequest(HttpRequest& request)
{
    write(LogKind::httpRequest, QStringLiteral("--> ") + addressOf(request));
    writeHeaders(LogKind::httpRequest, "-->", request.headers);
    writeBody(LogKind::httpRequest, "-->", request, request.body);
}

void RequestLogger::interceptResponse(const HttpRequest& request, const HttpResponse& response)
{
    if (!response.answered) {
        write(LogKind::httpError,
              QStringLiteral("<-- HTTP FAILED ") + addressOf(request) + QStringLiteral(": ") + response.error);
        return;
    }
    write(LogKind::httpResponse,
          QStringLiteral("<-- %1 %2 %3").arg(response.status).arg(response.reason, addressOf(request)));
    writeHeaders(LogKind::httpResponse, "<--", response.headers);
    writeBody(LogKind::httpResponse, "<--", request, response.body);
}

void RequestLogger::write(LogKind kind, const QString& line) const
{
    m_logger.log(LogLevel::debug, kind, line);
}

void RequestLogger::writeHeaders(LogKind kind, const char* direction, const HttpHeaders& headers) const
{
    if (!m_settings.headers)
        return;
    for (const auto& [name, value] : headers) {
        const QString shown = isCredentialHeader(name) ? QStringLiteral("*****") : QString::fromUtf8(value);
        write(kind, QString::fromLatin1(direction) + QLatin1Char(' ') + QString::fromUtf8(name) + QStringLiteral(": ") +
                        shown);
    }
}

void RequestLogger::writeBody(LogKind kind, const char* direction, const HttpRequest& request,
                              const QByteArray& body) const
{
    if (body.isEmpty())
        return;
    const QString prefix = QString::fromLatin1(direction) + QLatin1Char(' ');
    if (isOnEndpoint(request.url, accountApiEndpoint())) {
        write(kind, prefix + QStringLiteral("(account body of %1 bytes not written)").arg(body.size()));
        return;
    }
    QString text = QString::fromUtf8(body.left(kBodyLimit));
    if (body.size() > kBodyLimit)
        text += QStringLiteral(" ... (%1 bytes)").arg(body.size());
    write(kind, prefix + text);
}

}  // namespace qv
