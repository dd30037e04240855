/*
 * Loads the metadata file from the server in three steps: startMetadataLoad runs a connectivity
 * check built by metadataCheckOptions, tryLoadMetadata uses its result to decide whether to fetch,
 * and fetchMetadata turns the HTTP answer into a MetadataAnswer. Only a 200 answer whose trimmed
 * body is a JSON object reaches the metadata store. Every other outcome is logged and leaves the
 * stored text as it was. Each callback carries the page as a QPointer, so a page that closed in
 * the meantime still has the store updated but gets no onLoaded call.
 */
#include "online/notices/metadata_load.h"

#include "core/app_config/app_config.h"
#include "online/page_host/context/app_services.h"
#include "core/logger/app_logger.h"
#include "core/router/router_app.h"
#include "online/documents/document_address.h"
#include "online/http/http_clients.h"
#include "online/notices/metadata_text.h"
#include "online/notices/notice_storage.h"

#include <QPointer>
#include <QWidget>

namespace qv {

std::vector<ConnectivityCheckOption> metadataCheckOptions()
{
    // A single option: the check succeeds only when the server answered with status 200.
    return {{serverDocumentUri(LinkFile::qvoAppMateData, true),
             std::chrono::seconds(3),
             {},
             [](const HttpResponse& response) { return response.answered && response.status == 200; }}};
}

void startMetadataLoad(QWidget& page, const AppContext& context, MetadataLoaded onLoaded)
{
    // The stores and clients live with the application object: an answer that comes after it is
    // dropped.
    QObject* application = &context.app();
    // The context is captured by reference, so it must outlive both the check and the fetch that
    // follows.
    checkInternetAccess(metadataCheckOptions(), context.services.timers, application,
                        [target = QPointer<QWidget>(&page), &context, onLoaded = std::move(onLoaded)](bool connected) {
                            tryLoadMetadata(connected, target.data(), context, onLoaded);
                        });
}

void tryLoadMetadata(bool connected, QWidget* page, const AppContext& context, MetadataLoaded onLoaded)
{
    const AppServices& services = context.services;
    services.logger.debug(QStringLiteral("tryLoadMateData, isConnected:") +
                          (connected ? QStringLiteral("true") : QStringLiteral("false")));
    // In the Linux sandbox a failed check is ignored and the fetch is tried anyway.
    if (!connected && !inLinuxSandbox(services.appConfig))
        return;
    fetchMetadata(
        *services.clients.serviceClient(), &context.app(),
        [target = QPointer<QWidget>(page), &context, onLoaded = std::move(onLoaded)](const MetadataAnswer& answer) {
            if (!answer.text) {
                context.services.logger.warning(QStringLiteral("tryLoadMateData, the stored metadata is kept: ") +
                                                answer.problem);
                return;
            }
            const bool stored = context.stores.metadata.write(*answer.text);
            // onLoaded runs only when the write succeeded, the page still exists and a callback
            // was given; a failed write is not logged here.
            if (stored && target && onLoaded)
                onLoaded(*target);
        });
}

void fetchMetadata(HttpClient& client, QObject* context, std::function<void(const MetadataAnswer& answer)> done)
{
    client.get(serverDocumentUri(LinkFile::qvoAppMateData), context,
               [done = std::move(done)](const HttpResponse& response) {
                   // Failures are checked in order (no answer, then status, then body), each with
                   // its own problem text; a 404 gives "status 404".
                   if (!response.answered) {
                       done({std::nullopt, QStringLiteral("no answer: ") + response.error});
                       return;
                   }
                   if (response.status != 200) {
                       done({std::nullopt, QStringLiteral("status %1").arg(response.status)});
                       return;
                   }
                   const QString text = QString::fromUtf8(response.body).trimmed();
                   if (!isMetadataObject(text)) {
                       done({std::nullopt, QStringLiteral("the answer is no JSON object")});
                       return;
                   }
                   done({text, {}});
               });
}

}  // namespace qv
