#include "online/tool_install/cli_tool_download.h"

#include "online/endpoints/server_origin.h"
#include "online/http/http_client.h"
#include "online/tool_install/cli_tool_address.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace qv {
namespace {

using Kind = CliToolDownloadOutcome::Kind;

CliToolDownloadOutcome failed(const QString& reason)
{
    return {Kind::failed, {}, reason};
}

// The digest of a "<name>.sha256" file: its first word, 64 hexadecimal digits (the form sha256sum
// writes, "<digest>  <name>", is accepted).
QByteArray publishedDigest(const QByteArray& body)
{
    static const QRegularExpression kDigest(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(\\s|$)"));
    const QRegularExpressionMatch match = kDigest.match(QString::fromLatin1(body));
    return match.hasMatch() ? match.captured(1).toLower().toLatin1() : QByteArray();
}

// A file already at the target is the tool only when it holds the very bytes published; anything
// else there (another program of that name, a damaged copy) is left alone and the install fails.
CliToolDownloadOutcome keepExisting(const QString& target, const QByteArray& bytes)
{
    const QFileInfo info(target);
    QFile file(target);
    // The size is compared first, so nothing larger than the tool is ever read.
    if (!info.isFile() || info.size() != bytes.size() || !file.open(QIODevice::ReadOnly) || file.readAll() != bytes)
        return failed(QStringLiteral("a different file is already at %1").arg(target));
    return {Kind::stored, target, {}};
}

CliToolDownloadOutcome store(const QString& target, const QByteArray& bytes)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return keepExisting(target, bytes);
    // QSaveFile writes a temporary file beside the target and renames it over the target at commit;
    // a failure removes the temporary file.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("cannot write %1: %2").arg(target, file.errorString()));
    const auto executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::ExeOther;
    if (file.write(bytes) != bytes.size() || !file.setPermissions(executable)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(QStringLiteral("cannot write %1: %2").arg(target, reason));
    }
    if (!file.commit())
        return failed(QStringLiteral("cannot write %1: %2").arg(target, file.errorString()));
    return {Kind::stored, target, {}};
}

// The tool and its digest both come from the origin asked (a redirect elsewhere is refused), and a
// large file on a slow line is limited by its progress and by the download time-out, not by the
// total one. The tool may be as large as it announces up to the tool's limit; its digest is small.
HttpRequest toolRequest(const QUrl& url, qint64 answerLimit)
{
    HttpRequest request{"GET", url, {}, {}};
    request.timedByProgress = true;
    request.sameOriginOnly = true;
    request.answerLimit = answerLimit;
    return request;
}

}  // namespace

void downloadCliTool(const std::shared_ptr<HttpClient>& client, const QString& binDir, const QString& address,
                     QObject* context, CliToolDownloadDone done)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        done({Kind::noAnswer, {}, QStringLiteral("invalid address %1").arg(address)});
        return;
    }
    if (url.scheme() != QLatin1String("https") && !isServerOrigin(url)) {
        done(failed(QStringLiteral("refused, not https: %1").arg(address)));
        return;
    }
    const QString target = QDir(binDir).filePath(cliToolFileName());
    QUrl digestUrl = url;
    digestUrl.setPath(url.path() + QStringLiteral(".sha256"));
    client->send(
        toolRequest(url, kToolAnswerLimit), context,
        [client, context, digestUrl, target, done](const HttpResponse& file) {
            if (!file.answered) {
                done({Kind::noAnswer, {}, file.error});
                return;
            }
            if (file.status != 200) {
                done(failed(QStringLiteral("status %1").arg(file.status)));
                return;
            }
            client->send(
                toolRequest(digestUrl, kApiAnswerLimit), context, [file, target, done](const HttpResponse& digest) {
                    if (!digest.answered) {
                        done({Kind::noAnswer, {}, digest.error});
                        return;
                    }
                    const QByteArray expected = digest.status == 200 ? publishedDigest(digest.body) : QByteArray();
                    if (expected.isEmpty()) {
                        done(failed(QStringLiteral("no published SHA-256 (status %1)").arg(digest.status)));
                        return;
                    }
                    if (QCryptographicHash::hash(file.body, QCryptographicHash::Sha256).toHex() != expected) {
                        done(failed(QStringLiteral("SHA-256 mismatch")));
                        return;
                    }
                    done(store(target, file.body));
                });
        });
}

}  // namespace qv
