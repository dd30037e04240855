// The download of the maker's metadata file (latest versions, mail domains, notices) into the
// preference "matedata". The agreement, registration and personal-centre pages start it; the home
// page's notice and update checks read what was stored last.
#pragma once

#include "online/connectivity/connectivity_check.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace qv {

class HttpClient;
struct AppContext;

// Runs with the page that started the load, once the new text is stored.
using MetadataLoaded = std::function<void(QWidget& page)>;

// The connectivity check of the load: the metadata file's address under the web root, a time-out
// of 3 s, no extra headers, success on status 200.
std::vector<ConnectivityCheckOption> metadataCheckOptions();

// Starts loading the metadata and returns at once: when the internet is reachable (or the
// application runs in the Linux sandbox) the file is fetched with the service client, and a 200
// answer whose body is a JSON object replaces the stored text. `onLoaded` then runs when `page` is
// still there and the store took the text. Any other answer, and none at all, keeps the last good
// text and is written to the log as a warning. Call it from a page that the router shows.
void startMetadataLoad(QWidget& page, const AppContext& context, MetadataLoaded onLoaded = {});

// The step after the connectivity check: "tryLoadMateData, isConnected:<true|false>" to the log,
// then the fetch and the store as above.
void tryLoadMetadata(bool connected, QWidget* page, const AppContext& context, MetadataLoaded onLoaded);

// The outcome of a fetch: the new metadata text, or why there is none.
struct MetadataAnswer {
    std::optional<QString> text;  // a 200 answer's body that is a JSON object, trimmed
    QString problem;
};

// GETs the metadata file through the text-file endpoint. `done` is dropped when `context` has gone.
void fetchMetadata(HttpClient& client, QObject* context, std::function<void(const MetadataAnswer& answer)> done);

}  // namespace qv
