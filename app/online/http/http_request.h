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

// The largest answer bodies taken, by kind: the maker's API and documents, pictures (the avatar),
// and the command-line tool. A longer answer is a failure.
inline constexpr qint64 kApiAnswerLimit = 4 * 1024 * 1024;
inline constexpr qint64 kPictureAnswerLimit = 2 * 1024 * 1024;
inline constexpr qint64 kToolAnswerLimit = 128 * 1024 * 1024;

// The value of the first header named `name` (any letter case), or none.
std::optional<QByteArray> headerValue(const HttpHeaders& headers, const QByteArray& name);

struct HttpRequest {
    QByteArray method;  // as sent: "GET", "POST", "PUT", "DELETE"
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // Limited by its progress and by the download time-out rather than by the total one (downloads
    // of large files).
    bool timedByProgress = false;
    // The largest body taken: an answer that announces or sends more is a failure.
    qint64 answerLimit = kApiAnswerLimit;
    // Follows no redirect to another origin (scheme, host, port) than that of `url`.
    bool sameOriginOnly = false;

    // Replaces every header named `name` (any letter case) by one with `value`.
    void setHeader(const QByteArray& name, const QByteArray& value);
    // Removes every header named `name` (any letter case).
    void removeHeader(const QByteArray& name);
};

struct HttpResponse {
    // False when no whole answer came (no connection, name lookup failure, refused redirect,
    // time-out, a body past the request's limit);
    // then only `error` is set.
    bool answered = false;
    int status = 0;
    QString reason;
    HttpHeaders headers;
    QByteArray body;
    QString error;
};

}  // namespace qv
