// The interceptor that writes each request, answer and failure of a client to the application log
// at debug level. Credentials never reach the log: the values of Authorization, Cookie, Set-Cookie
// and Proxy-Authorization are written as "*****", and the bodies of account calls (passwords, the
// sign-in token) are never written.
#pragma once

#include "online/http/interceptor.h"

#include <QString>

#include <functional>

namespace qv {

// Writes one debug entry.
using DebugSink = std::function<void(const QString& line)>;

class RequestLogger final : public Interceptor {
public:
    struct Settings {
        bool headers = false;  // write request and answer headers too
    };

    explicit RequestLogger(DebugSink sink) : RequestLogger(std::move(sink), Settings{}) {}
    RequestLogger(DebugSink sink, Settings settings) : m_sink(std::move(sink)), m_settings(settings) {}

    void interceptRequest(HttpRequest& request) override;
    void interceptResponse(const HttpRequest& request, const HttpResponse& response) override;

private:
    void writeHeaders(const char* direction, const HttpHeaders& headers) const;
    void writeBody(const char* direction, const HttpRequest& request, const QByteArray& body) const;

    DebugSink m_sink;
    Settings m_settings;
};

// True for the headers whose values are credentials.
bool isCredentialHeader(const QByteArray& name);

}  // namespace qv
