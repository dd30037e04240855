// An HTTP client on Qt Network that runs every request through its interceptors in order before it
// is sent, and hands each one the outcome. Requests run asynchronously on the thread that owns the
// client (the UI loop), without a retry. Every request ends: connecting and each stretch without
// progress are limited, and so is the whole exchange (by the download limit for a request timed by
// its progress), with the time-outs the client's source gives at the time; a request that runs out
// of time is a failure without an answer. Every answer is bounded: a body past the request's limit
// is a failure too, and no more of it is held than the limit and one read.
//
// The sign-in token stays with the maker's server: a request to any other origin goes out without
// an "Authorization" header, whatever an interceptor added. A request that carries one, a call of
// the account API (whose bodies hold e-mail addresses and passwords, which a 307 or 308 would send
// on) and a request that asks for it follow no redirect to another origin.
//
// A client that is dropped while requests run stays alive until the last of them has finished.
#pragma once

#include "online/endpoints/text_pairs.h"
#include "online/http/http_timeouts.h"
#include "online/http/interceptor.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace qv {

class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    using Interceptors = std::vector<std::shared_ptr<Interceptor>>;
    // Receives the outcome; a failure to get a whole answer (none at all, or a body cut off) is a
    // response with `answered` false. An error status (404, say) is an answer with that status.
    using Done = std::function<void(const HttpResponse& response)>;

    HttpClient(Interceptors interceptors, const TextPairs& proxyEnvironment, HttpTimeoutsSource timeouts);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends `request`; `done` runs on this thread unless `context` was destroyed meanwhile (a page
    // that has closed), and exceptions it throws go to the uncaught-error sink.
    void send(HttpRequest request, QObject* context, Done done);

    void get(const QUrl& url, QObject* context, Done done);
    void deleteResource(const QUrl& url, QObject* context, Done done);
    // POST or PUT with the fields encoded as a form body, in their order.
    void sendForm(const QByteArray& method, const QUrl& url, const TextPairs& fields, QObject* context, Done done);

    // Requests sent and not yet finished.
    int runningRequests() const { return m_running; }
    // True when requests choose their proxy from a proxy environment.
    bool hasProxyEnvironment() const { return m_hasProxyEnvironment; }

private:
    void refuse(HttpRequest request, const QString& why, QObject* context, Done done);
    struct Exchange;
    // Ends the exchange with a failure when the server stops making progress or takes too long.
    void limitTime(const std::shared_ptr<Exchange>& exchange, bool timedByProgress) const;
    // Takes the body in as it arrives and ends the exchange with a failure past `limit`.
    static void limitSize(const std::shared_ptr<Exchange>& exchange, qint64 limit);
    // Follows a redirect only to the origin of `origin`.
    static void stayOnOrigin(const std::shared_ptr<Exchange>& exchange, const QUrl& origin);
    void deliver(const HttpRequest& request, const HttpResponse& response, const QPointer<QObject>& context,
                 bool hasContext, const Done& done);
    void finish(Exchange& exchange, const HttpRequest& request, QPointer<QObject> context, bool hasContext,
                const Done& done);

    Interceptors m_interceptors;
    HttpTimeoutsSource m_timeouts;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    bool m_hasProxyEnvironment = false;
    int m_running = 0;
};

// A client with `interceptors` run in list order; with a proxy environment that is not empty, each
// address's proxy is chosen from it, otherwise the platform's default applies. Without a source of
// time-outs the defaults apply.
std::shared_ptr<HttpClient> createHttpClient(HttpClient::Interceptors interceptors,
                                             const TextPairs& proxyEnvironment = {}, HttpTimeoutsSource timeouts = {});

}  // namespace qv
