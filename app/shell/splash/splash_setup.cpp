/*
 * Drives the set-up the splash page starts. onSplashInit logs, then defers to the event loop with
 * a zero-delay timer; that callback extracts the packaged assets synchronously and passes the
 * records to onAssetsExtracted. That function, on a desktop only, sets the home bin directory and
 * tool paths and then dispatches to the macOS or Windows integration.
 */
#include "shell/splash/splash_setup.h"

#include "core/base/string_lists.h"
#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "online/tool_install/find_executables.h"
#include "online/tool_install/home_bin.h"
#include "platform/platform_services.h"
#include "shell/splash/asset_installer.h"
#include "shell/splash/init_macos.h"
#include "shell/splash/init_windows.h"

#include <QTimer>

namespace qv {

namespace {

QString recordsText(const QList<ExtractedAsset>& extracted)
{
    QStringList records;
    for (const ExtractedAsset& asset : extracted)
        records.append(QStringLiteral("(") + asset.path + QStringLiteral(", ") + asset.error + QStringLiteral(")"));
    return listText(records);
}

}  // namespace

const QStringList& splashAssets()
{
    static const QStringList assets{QStringLiteral("assets/macos_quick_action/Quarvello.workflow.zip"),
                                    QStringLiteral("assets/windows_shortcut_template/install.reg"),
                                    QStringLiteral("assets/windows_shortcut_template/remove.reg")};
    return assets;
}

void onSplashInit(AssetInstaller& installer)
{
    installer.services().logger.info(QStringLiteral("splash screen started"));
    // The timer's context is the installer, so the deferred extraction is dropped if the installer
    // is destroyed before the event loop runs it.
    QTimer::singleShot(0, &installer, [&installer] {
        guarded(QStringLiteral("onSplashInit"), [&installer] {
            onAssetsExtracted(installer,
                              extractAssetList(installer.assets(), installer.services().appConfig.resourceDir()));
        });
    });
}

void onAssetsExtracted(AssetInstaller& installer, const QList<ExtractedAsset>& extracted)
{
    const AppServices& services = installer.services();
    AppLogger& logger = services.logger;
    AppConfig& config = services.appConfig;
    logger.debug(QStringLiteral("extractAssets, ") + recordsText(extracted));
    if (!config.isDesktop())
        return;
    // The same setup supplies the home, PATH and rules for both the bin directory and the qz
    // search, so the two look in the same places.
    const HomeBinSetup setup = hostHomeBinSetup(services.platform.registry, installer.environment());
    config.homeBinDir = initHomeBin(setup, logger);
    config.toolPaths = findExecutables({QStringLiteral("qz")}, setup.home, setup.pathValue, setup.rules);
    const QString os = config.os();
    if (os == QStringLiteral("macos"))
        initMacos(installer);
    else if (os == QStringLiteral("windows"))
        initWindows(installer);
}

}  // namespace qv
