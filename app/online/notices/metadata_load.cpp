#include "online/notices/metadata_load.h"

#include "core/config/app_config.h"
#include "core/context/app_services.h"
#include "core/logger/app_logger.h"
#include "core/router/router_app.h"
#include "online/documents/document_address.h"
#include "online/http/http_clients.h"
#include "online/notices/notice_storage.h"

#include <QPointer>
#include <QWidget>

#include <stdexcept>

namespace qv {

std::vector<ConnectivityCheckOption> metadataCheckOptions()
{
    return {{serverDocumentUri(LinkFile::qvoAppMateData, true), std::chrono::seconds(3), {},
             [](const HttpResponse& response) { return response.answered && response.status == 200; }}};
}

void startMetadataLoad(QWidget& page, const AppContext& context, MetadataLoaded onLoaded)
{
    // The stores and clients live with the application object: an answer that comes after it is
    // dropped.
    QObject* application = &context.app();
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
    if (!connected && !inLinuxSandbox(services.appConfig))
        return;
    fetchMetadata(*services.clients.serviceClient(), &context.app(),
                  [target = QPointer<QWidget>(page), &context, onLoaded = std::move(onLoaded)](const QString& text) {
                      const bool stored = context.stores.metadata.write(text);
                      if (stored && target && onLoaded)
                          onLoaded(*target);
                  });
}

void fetchMetadata(HttpClient& client, QObject* context, std::function<void(const QString& text)> done)
{
    client.get(serverDocumentUri(LinkFile::qvoAppMateData), context, [done = std::move(done)](const HttpResponse& response) {
        if (!response.answered)
            throw std::runtime_error("the metadata file could not be fetched: " + response.error.toStdString());
        done(response.status == 200 ? QString::fromUtf8(response.body) : QString());
    });
}

}  // namespace qv
