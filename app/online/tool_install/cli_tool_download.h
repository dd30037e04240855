// The download of the command-line tool into the user bin directory. The file goes onto PATH, so it
// is checked before it is used: the address must be https (or the server's own origin, which is
// https in every build that is not a test), the server publishes its SHA-256 beside it as
// "<address>.sha256", and the bytes are written under a temporary name in the bin directory and
// renamed into place only when they match. Both requests stay on the origin of the address (a
// redirect to another one is refused), and they are limited by their progress rather than by their
// total time, and by the download time-out; the tool's answer by the tool's size limit. A file
// already at the tool's name counts as the tool only when it holds the published bytes; another
// one is kept, and the install fails. Nothing is left behind on any failure.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace qv {

class HttpClient;

struct CliToolDownloadOutcome {
    enum class Kind {
        stored,    // `path` holds the tool (written now, or already there)
        failed,    // an answer came but the tool could not be installed; `reason` says why
        noAnswer,  // no answer from the server, or an address that does not parse; `reason` says why
    };
    Kind kind = Kind::failed;
    QString path;
    QString reason;
};

using CliToolDownloadDone = std::function<void(const CliToolDownloadOutcome& outcome)>;

// Downloads `address` into `binDir` as cliToolFileName() unless the tool is there already. `done` runs on this thread,
// unless `context` was destroyed meanwhile.
void downloadCliTool(const std::shared_ptr<HttpClient>& client, const QString& binDir, const QString& address,
                     QObject* context, CliToolDownloadDone done);

}  // namespace qv
