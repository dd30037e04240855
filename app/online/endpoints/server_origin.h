// The scheme, host and port of the maker's server: one setting of the build (https, port 443 and the
// configured host). Nothing read at run time changes it; only code can point it elsewhere, which the
// tests do to reach a server of their own on 127.0.0.1.
#pragma once

#include <QString>
#include <QUrl>

namespace qv {

struct ServerOrigin {
    QString scheme;
    QString host;
    int port = 0;
    bool operator==(const ServerOrigin&) const = default;
};

// The origin in use (the build's unless a ScopedServerOrigin is alive).
ServerOrigin serverOrigin();

// True when `url` has exactly the scheme, host and port of the server's origin.
bool isServerOrigin(const QUrl& url);

// The scheme, host and port of `url` (the scheme's default port when it names none).
ServerOrigin originOf(const QUrl& url);

// Points every endpoint at another origin while it lives (tests start their own server).
class ScopedServerOrigin {
public:
    explicit ScopedServerOrigin(ServerOrigin origin);
    explicit ScopedServerOrigin(const QUrl& base);
    ~ScopedServerOrigin();
    ScopedServerOrigin(const ScopedServerOrigin&) = delete;
    ScopedServerOrigin& operator=(const ScopedServerOrigin&) = delete;

private:
    ServerOrigin m_previous;
};

}  // namespace qv
