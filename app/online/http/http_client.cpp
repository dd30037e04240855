#include "online/http/http_client.h"

#include "core/base/uncaught.h"
#include "online/endpoints/server_endpoint.h"
#include "online/endpoints/server_origin.h"
#include "online/http/environment_proxy.h"
#include "online/http/form_encoding.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace qv {
namespace {

const QByteArray kAuthorization = "Authorization";

// The most an answer may hold unread in Qt's buffer: the rest waits in the connection until the
// client has taken this much in.
constexpr qint64 kReadBuffer = 1024 * 1024;

QString tooLarge(qint64 limit)
{
    return QStringLiteral("answer refused: larger than %1 bytes").arg(limit);
}

QNetworkReply* start(QNetworkAccessManager& manager, const QNetworkRequest& request, const HttpRequest& outgoing)
{
    if (outgoing.method == "GET")
        return manager.get(request);
    if (outgoing.method == "DELETE" && outgoing.body.isEmpty())
        return manager.deleteResource(request);
    return manager.sendCustomRequest(request, outgoing.method, outgoing.body);
}

// A line break or NUL in a header would let a value (a token from an answer, say) add headers or
// requests of its own.
bool headersAreSafe(const HttpHeaders& headers)
{
    const auto safe = [](const QByteArray& text) {
        return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
    };
    for (const auto& [name, value] : headers) {
        if (name.isEmpty() || !safe(name) || !safe(value))
            return false;
    }
    return true;
}

// Qt reports an answer with status 400 or more as one of these errors; the answer itself still came
// whole. Any other error (the connection closing before the whole body arrived, say) means there is
// no trustworthy answer, whatever status its headers carried.
bool isStatusError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

bool isWholeAnswer(QNetworkReply& reply, const QVariant& status)
{
    if (!status.isValid())
        return false;
    const QNetworkReply::NetworkError error = reply.error();
    return error == QNetworkReply::NoError || (status.toInt() >= 400 && isStatusError(error));
}

}  // namespace

// One request on its way: the reply, the body taken in so far, and why the client ended it early
// (empty while it has not).
struct HttpClient::Exchange {
    QNetworkReply* reply;
    QByteArray body;
    QString refusal;

    // Ends the reply with `why`, unless it has ended already.
    void end(const QString& why)
    {
        if (reply->isFinished() || !refusal.isEmpty())
            return;
        refusal = why;
        reply->abort();
    }
};

HttpClient::HttpClient(Interceptors interceptors, const TextPairs& proxyEnvironment, HttpTimeoutsSource timeouts)
    : m_interceptors(std::move(interceptors)), m_timeouts(std::move(timeouts)),
      m_manager(std::make_unique<QNetworkAccessManager>())
{
    if (!m_timeouts)
        m_timeouts = [] { return HttpTimeouts{}; };
    if (!proxyEnvironment.isEmpty()) {
        // The manager takes ownership of the factory.
        m_manager->setProxyFactory(new EnvironmentProxyFactory(proxyEnvironment));
        m_hasProxyEnvironment = true;
    }
}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request, QObject* context, Done done)
{
    for (const auto& interceptor : m_interceptors)
        interceptor->interceptRequest(request);
    // The token is for the maker's server only.
    if (!isServerOrigin(request.url))
        request.removeHeader(kAuthorization);
    const bool credentialed = headerValue(request.headers, kAuthorization).has_value();
    if (!headersAreSafe(request.headers)) {
        refuse(std::move(request), QStringLiteral("request not sent: a header holds a line break"), context,
               std::move(done));
        return;
    }

    QNetworkRequest outgoing(request.url);
    for (const auto& [name, value] : request.headers)
        outgoing.setRawHeader(name, value);
    const bool sameOriginOnly =
        credentialed || request.sameOriginOnly || isOnEndpoint(request.url, accountApiEndpoint());
    if (sameOriginOnly)
        outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);

    auto exchange = std::make_shared<Exchange>(Exchange{start(*m_manager, outgoing, request), {}, {}});
    QNetworkReply* reply = exchange->reply;
    ++m_running;
    // The reply keeps this client alive until it has finished.
    auto keep = std::make_shared<std::shared_ptr<HttpClient>>(shared_from_this());
    limitTime(exchange, request.timedByProgress);
    limitSize(exchange, request.answerLimit);
    if (sameOriginOnly)
        stayOnOrigin(exchange, request.url);
    const bool hasContext = context != nullptr;
    // The connections are the reply's: they, and the exchange they hold, go with it.
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [this, exchange, keep, request = std::move(request), context = QPointer<QObject>(context),
                      hasContext, done = std::move(done)]() mutable {
                         finish(*exchange, request, context, hasContext, done);
                         exchange->reply->deleteLater();
                         // Released from a later event: the last owner may be this very reply.
                         QTimer::singleShot(0, [client = std::move(*keep)] {});
                     });
}

void HttpClient::stayOnOrigin(const std::shared_ptr<Exchange>& exchange, const QUrl& origin)
{
    QNetworkReply* reply = exchange->reply;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [exchange, origin](const QUrl& target) {
        if (originOf(target) == originOf(origin)) {
            Q_EMIT exchange->reply->redirectAllowed();
            return;
        }
        exchange->end(QStringLiteral("redirect to another origin not followed: ") +
                      target.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery));
    });
}

void HttpClient::limitTime(const std::shared_ptr<Exchange>& exchange, bool timedByProgress) const
{
    QNetworkReply* reply = exchange->reply;
    const HttpTimeouts timeouts = m_timeouts();
    const auto seconds = [](std::chrono::milliseconds limit) { return QString::number(limit.count() / 1000.0); };
    // Both timers are children of the reply and go with it.
    auto* stall = new QTimer(reply);
    stall->setSingleShot(true);
    stall->setInterval(timeouts.stall);
    QObject::connect(stall, &QTimer::timeout, reply, [exchange, text = seconds(timeouts.stall)] {
        exchange->end(QStringLiteral("timed out: no progress for %1 s").arg(text));
    });
    const auto progressed = [stall] { stall->start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, stall, progressed);
    QObject::connect(reply, &QNetworkReply::downloadProgress, stall, progressed);
    QObject::connect(reply, &QNetworkReply::uploadProgress, stall, progressed);
    stall->start();
    auto* total = new QTimer(reply);
    total->setSingleShot(true);
    const QString why = timedByProgress ? QStringLiteral("timed out: no whole download within %1 s")
                                        : QStringLiteral("timed out: no whole answer within %1 s");
    const std::chrono::milliseconds limit = timedByProgress ? timeouts.download : timeouts.total;
    QObject::connect(total, &QTimer::timeout, reply, [exchange, why = why.arg(seconds(limit))] { exchange->end(why); });
    total->start(limit);
}

void HttpClient::limitSize(const std::shared_ptr<Exchange>& exchange, qint64 limit)
{
    QNetworkReply* reply = exchange->reply;
    reply->setReadBufferSize(std::min(limit + 1, kReadBuffer));
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [exchange, limit] {
        const QVariant length = exchange->reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit)
            exchange->end(tooLarge(limit));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [exchange, limit] {
        // One byte past the limit is enough to know.
        exchange->body += exchange->reply->read(limit + 1 - exchange->body.size());
        if (exchange->body.size() > limit)
            exchange->end(tooLarge(limit));
    });
}

void HttpClient::refuse(HttpRequest request, const QString& why, QObject* context, Done done)
{
    // Answered from the event loop, like every other outcome.
    ++m_running;
    QTimer::singleShot(
        0, [client = shared_from_this(), request = std::move(request), why, context = QPointer<QObject>(context),
            hasContext = context != nullptr, done = std::move(done)] {
            --client->m_running;
            HttpResponse response;
            response.error = why;
            client->deliver(request, response, context, hasContext, done);
        });
}

void HttpClient::deliver(const HttpRequest& request, const HttpResponse& response, const QPointer<QObject>& context,
                         bool hasContext, const Done& done)
{
    for (const auto& interceptor : m_interceptors)
        guarded(QStringLiteral("HttpClient.interceptResponse"),
                [&] { interceptor->interceptResponse(request, response); });
    if (hasContext && !context)
        return;
    if (done)
        guarded(QStringLiteral("HttpClient.send"), [&] { done(response); });
}

void HttpClient::finish(Exchange& exchange, const HttpRequest& request, QPointer<QObject> context, bool hasContext,
                        const Done& done)
{
    --m_running;
    QNetworkReply& reply = *exchange.reply;
    HttpResponse response;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (exchange.refusal.isEmpty() && isWholeAnswer(reply, status)) {
        exchange.body += reply.read(request.answerLimit + 1 - exchange.body.size());
        if (exchange.body.size() > request.answerLimit)
            exchange.refusal = tooLarge(request.answerLimit);
    }
    if (exchange.refusal.isEmpty() && isWholeAnswer(reply, status)) {
        response.answered = true;
        response.status = status.toInt();
        response.reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        for (const auto& [name, value] : reply.rawHeaderPairs())
            response.headers.append({name, value});
        response.body = std::move(exchange.body);
    } else {
        response.error = exchange.refusal.isEmpty() ? reply.errorString() : exchange.refusal;
    }
    deliver(request, response, context, hasContext, done);
}

void HttpClient::get(const QUrl& url, QObject* context, Done done)
{
    send({"GET", url, {}, {}}, context, std::move(done));
}

void HttpClient::deleteResource(const QUrl& url, QObject* context, Done done)
{
    send({"DELETE", url, {}, {}}, context, std::move(done));
}

void HttpClient::sendForm(const QByteArray& method, const QUrl& url, const TextPairs& fields, QObject* context,
                          Done done)
{
    send({method, url, {{"Content-Type", kFormContentType}}, encodeForm(fields)}, context, std::move(done));
}

std::shared_ptr<HttpClient> createHttpClient(HttpClient::Interceptors interceptors, const TextPairs& proxyEnvironment,
                                             HttpTimeoutsSource timeouts)
{
    return std::make_shared<HttpClient>(std::move(interceptors), proxyEnvironment, std::move(timeouts));
}

}  // namespace qv
