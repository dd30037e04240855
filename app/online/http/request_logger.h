// The interceptor that writes each request, answer and failure of a client to the application log
// at debug level. Credentials never reach the log: the values of Authorization, Cookie, Set-Cookie
// and Proxy-Authorization are written as "*****", and the bodies of account calls (passwords, the
// sign-in token) are never written.
#pragma once

#include "online/http/interceptor.h"

#include "core/logger/log_entry.h"

#include <QString>

namespace qv {

class AppLogger;

class RequestLogger final : public Interceptor {
public:
    struct Settings {
        bool headers = false;  // write request and answer headers too
    };

    // `logger` must outlive the interceptor.
    explicit RequestLogger(AppLogger& logger) : RequestLogger(logger, Settings{}) {}
    RequestLogger(AppLogger& logger, Settings settings) : m_logger(logger), m_settings(settings) {}

    void interceptRequest(HttpRequest& request) override;
    void interceptResponse(const HttpRequest& request, const HttpResponse& response) override;

private:
    void write(LogKind kind, const QString& line) const;
    void writeHeaders(LogKind kind, const char* direction, const HttpHeaders& headers) const;
    void writeBody(LogKind kind, const char* direction, const HttpRequest& request, const QByteArray& body) const;

    AppLogger& m_logger;
    Settings m_settings;
};

// True for the headers whose values are credentials.
bool isCredentialHeader(const QByteArray& name);

}  // namespace qv
