/*
 * Builds the three endpoints from the server origin, which is read anew at each call, and builds
 * addresses on them or tests whether an address lies on one.
 */
#include "online/endpoints/server_endpoint.h"

#include "online/endpoints/server_origin.h"

namespace qv {
namespace {

ServerEndpoint endpointAt(const QString& basePath)
{
    const ServerOrigin origin = serverOrigin();
    return {origin.host, origin.port, basePath, origin.scheme};
}

}  // namespace

ServerEndpoint webRootEndpoint()
{
    return endpointAt(QStringLiteral("/"));
}

ServerEndpoint serviceEndpoint()
{
    return endpointAt(QStringLiteral("/ulo/v1"));
}

ServerEndpoint accountApiEndpoint()
{
    return endpointAt(QStringLiteral("/api/v3"));
}

QUrl buildServerUri(const ServerEndpoint& endpoint, const QString& relativePath, const std::optional<TextPairs>& query)
{
    QUrl url;
    url.setScheme(endpoint.scheme);
    url.setHost(endpoint.host);
    // The scheme's own port is left out of the address, as a browser writes it.
    if (endpoint.port != originOf(url).port)
        url.setPort(endpoint.port);
    // The paths are joined as plain text: "/ulo/v1" and "/textfile" give "/ulo/v1/textfile", and
    // "/" with "app/x" gives "/app/x".
    url.setPath(endpoint.basePath + relativePath, QUrl::TolerantMode);
    if (query) {
        QStringList pairs;
        for (const auto& [key, value] : *query)
            pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
        // Keys and values are encoded before they are joined, so an "&" or "=" in a value cannot
        // split a pair.
        url.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
    }
    return url;
}

bool isOnEndpoint(const QUrl& url, const ServerEndpoint& endpoint)
{
    if (!isServerOrigin(url))
        return false;
    const QString path = url.path();
    const QString& base = endpoint.basePath;
    // The slash rule stops "/api/v30" from matching the base "/api/v3"; the web root "/" matches
    // every path of the origin.
    return path == base || path.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

}  // namespace qv
