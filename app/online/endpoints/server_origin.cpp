#include "online/endpoints/server_origin.h"

namespace qv {
namespace {

ServerOrigin& current()
{
    static ServerOrigin origin{QStringLiteral("https"), QStringLiteral(QV_SERVER_HOST), 443};
    return origin;
}

}  // namespace

ServerOrigin serverOrigin()
{
    return current();
}

ServerOrigin originOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    return {scheme, url.host().toLower(), url.port(defaultPort)};
}

bool isServerOrigin(const QUrl& url)
{
    const ServerOrigin server = current();
    return originOf(url) == ServerOrigin{server.scheme, server.host.toLower(), server.port};
}

ScopedServerOrigin::ScopedServerOrigin(ServerOrigin origin) : m_previous(current())
{
    current() = std::move(origin);
}

ScopedServerOrigin::ScopedServerOrigin(const QUrl& base) : ScopedServerOrigin(originOf(base)) {}

ScopedServerOrigin::~ScopedServerOrigin()
{
    current() = m_previous;
}

}  // namespace qv
