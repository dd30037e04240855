// One outgoing request and the answer to it, as the interceptors and callers see them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace qv {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The value of the first header named `name` (any letter case), or none.
std::optional<QByteArray> headerValue(const HttpHeaders& headers, const QByteArray& name);

struct HttpRequest {
    QByteArray method;  // as sent: "GET", "POST", "PUT", "DELETE"
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // Limited by its progress alone, not by its total time (downloads of large files).
    bool timedByProgress = false;
    // Follows no redirect to another origin (scheme, host, port) than that of `url`.
    bool sameOriginOnly = false;

    // Replaces every header named `name` (any letter case) by one with `value`.
    void setHeader(const QByteArray& name, const QByteArray& value);
    // Removes every header named `name` (any letter case).
    void removeHeader(const QByteArray& name);
};

struct HttpResponse {
    // False when no answer came (no connection, name lookup failure, refused redirect, time-out);
    // then only `error` is set.
    bool answered = false;
    int status = 0;
    QString reason;
    HttpHeaders headers;
    QByteArray body;
    QString error;
};

}  // namespace qv
