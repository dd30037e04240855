// The three base addresses of the maker's server. All share the server's origin; they differ in the
// base path that is put before every relative path.
#pragma once

#include "online/endpoints/text_pairs.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace qv {

struct ServerEndpoint {
    QString host;
    int port = 0;
    QString basePath;
    QString scheme;
};

// The web root: server documents read directly, the metadata file, the tool download.
ServerEndpoint webRootEndpoint();
// The service: the text-file endpoint and the support request.
ServerEndpoint serviceEndpoint();
// The account API: registration, sign-in, verification, profile, password, account deletion.
ServerEndpoint accountApiEndpoint();

// The address of `relativePath` on `endpoint`: the base path and the relative path joined as they
// are, and the query entries (percent-encoded, in order) when a query is given. Percent-encoded
// octets in the path are kept as they are.
QUrl buildServerUri(const ServerEndpoint& endpoint, const QString& relativePath,
                    const std::optional<TextPairs>& query = std::nullopt);

// True when `url` lies on `endpoint` (same origin, path under the base path).
bool isOnEndpoint(const QUrl& url, const ServerEndpoint& endpoint);

}  // namespace qv
