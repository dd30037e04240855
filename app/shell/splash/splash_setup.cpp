#include "shell/splash/splash_setup.h"

#include "core/base/uncaught.h"
#include "core/config/app_config.h"
#include "core/logger/app_logger.h"
#include "engine/platform/environment.h"
#include "engine/platform/home_path.h"
#include "online/tool_install/find_executables.h"
#include "online/tool_install/home_bin.h"
#include "online/tool_install/path_search.h"

#include <QCoreApplication>
#include <QTimer>

namespace qv {

namespace {

QString recordsText(const QList<ExtractedAsset>& extracted)
{
    QStringList records;
    for (const ExtractedAsset& asset : extracted)
        records.append(QStringLiteral("(") + asset.path + QStringLiteral(", ") + asset.error + QStringLiteral(")"));
    return QLatin1Char('[') + records.join(QStringLiteral(", ")) + QLatin1Char(']');
}

std::string pathValue()
{
    const auto& environment = qz::processEnvironment();
    const auto it = environment.find("PATH");
    return it == environment.end() ? std::string() : it->second;
}

}  // namespace

const QStringList& splashAssets()
{
    static const QStringList assets{QStringLiteral("assets/macos_quick_action/Quarvello.workflow.zip"),
                                    QStringLiteral("assets/windows_shortcut_template/install.reg"),
                                    QStringLiteral("assets/windows_shortcut_template/remove.reg")};
    return assets;
}

void onSplashInit(const AppServices& services)
{
    services.logger.info(QStringLiteral("splash screen started"));
    QTimer::singleShot(0, QCoreApplication::instance(), [&services] {
        guarded(QStringLiteral("onSplashInit"), [&services] {
            onAssetsExtracted(services, extractAssetList(splashAssets(), services.appConfig.resourceDir()));
        });
    });
}

void onAssetsExtracted(const AppServices& services, const QList<ExtractedAsset>& extracted)
{
    AppLogger& logger = services.logger;
    AppConfig& config = services.appConfig;
    logger.debug(QStringLiteral("extractAssets, ") + recordsText(extracted));
    if (!config.isDesktop())
        return;
    const QString home = QString::fromStdString(qz::homeDirectory());
    const std::string path = pathValue();
    const PathSearchRules rules = hostSearchRules();
    config.homeBinDir = initHomeBin(HomeBinSetup{home, path, rules, nullptr}, logger);
    config.toolPaths = findExecutables({QStringLiteral("qz")}, home, path, rules);
}

}  // namespace qv
