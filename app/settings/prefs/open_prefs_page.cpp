/*
 * Pushes the Prefs page or the YAML preview onto the application's router. For the Prefs page it
 * also turns the router's QVariant result back into a record for the opener.
 */
#include "settings/prefs/open_prefs_page.h"

#include "online/page_host/context/app_services.h"
#include "core/router/router_app.h"
#include "settings/prefs/prefs_page.h"
#include "settings/prefs/yaml_preview_page.h"

namespace qv {

void openPrefsPage(const AppContext& context, const qz::ConfigRecord& record, PrefsResult onResult)
{
    context.app().router().pushPage(new PrefsPage(context, record),
                                    [onResult = std::move(onResult)](const std::optional<QVariant>& result) {
                                        // With no callback, the result is dropped.
                                        if (!onResult)
                                            return;
                                        // A missing result, or one that holds no ConfigRecord,
                                        // reaches the opener as nullopt.
                                        if (result && result->canConvert<qz::ConfigRecord>())
                                            onResult(result->value<qz::ConfigRecord>());
                                        else
                                            onResult(std::nullopt);
                                    });
}

void openYamlPreviewPage(const AppContext& context, const QString& yaml, AppRouter::ResultCallback onResult)
{
    AppRouter& router = context.app().router();
    router.pushPage(new YamlPreviewPage(router, yaml), std::move(onResult));
}

}  // namespace qv
