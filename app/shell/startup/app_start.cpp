#include "shell/startup/app_start.h"

#include "core/base/string_lists.h"
#include "core/boxes/open_boxes.h"
#include "core/config/app_config.h"
#include "core/config/app_dirs.h"
#include "core/config/detect_arch.h"
#include "core/config/directory_provider.h"
#include "core/locator/service_locator.h"
#include "core/logger/app_logger.h"
#include "core/logger/state_change_log.h"
#include "core/prefs/preference_store.h"
#include "engine/loggers/sink_logger.h"
#include "engine/platform/profile.h"
#include "online/agreement/agreement_page.h"
#include "online/agreement/markdown_view_page.h"
#include "online/documents/page_cache.h"
#include "platform/device_info/device_info.h"
#include "platform/device_info/own_device_id.h"
#include "platform/platform_services.h"
#include "platform/single_instance/single_instance_channel.h"
#include "platform/window_manager/window_manager.h"
#include "online/account/account_routes.h"
#include "online/register/registration_routes.h"
#include "settings/setting_pages/font_page.h"
#include "settings/setting_pages/locale_page.h"
#include "settings/setting_pages/night_light_page.h"
#include "settings/setting_pages/plugins_page.h"
#include "settings/setting_pages/settings_home_page.h"
#include "settings/setting_pages/system_info_page.h"
#include "shell/monitor/monitor_page.h"
#include "shell/root/app_root.h"
#include "shell/second_start/cmd_processor.h"
#include "shell/second_start/window_front.h"
#include "shell/splash/asset_installer.h"
#include "shell/splash/splash_page.h"
#include "shell/splash/splash_setup.h"
#include "shell/startup/env_arg.h"
#include "shell/startup/register_services.h"
#include "work/scheduler/cron_tab.h"
#include "work/home_page/home_page.h"
#include "work/scheduler_page/cron_tab_page.h"
#include "work/shortcut_page/shortcut_page.h"

#include <QDir>

#include <stdexcept>

namespace qv {

namespace {

// A service the process owns itself, lent to the locator without handing over its ownership.
template <class T>
std::shared_ptr<T> borrowed(T& instance)
{
    return std::shared_ptr<T>(&instance, [](T*) {});
}

// The quick-actions page of a location: its action and source values, with the root's variables.
AppRouter::PageFactory shortcutPageFactory(const AppContext& context, std::function<AppVariables&()> variables)
{
    return [&context, variables](const RouteMatch& match) {
        return new ShortcutPage(context, variables(), appShortcutPageTools(context),
                                match.params.value(QStringLiteral("action")).value_or(QString()),
                                match.params.value(QStringLiteral("source")).value_or(QString()));
    };
}

// The pages built so far; the router shows the others as not built yet. The splash's set-up runs once
// per process, however often the splash shows; its installer goes with the application object.
QMap<QString, AppRouter::PageFactory> startPages(const AppContext& context, const qz::EnvironmentMap& environment,
                                                 bool& splashSetUp, ServiceLocator& locator,
                                                 std::function<AppVariables&()> variables)
{
    auto splash = [&context, &environment, &splashSetUp](const RouteMatch&) {
        return new SplashPage(context, [&context, &environment, &splashSetUp] {
            if (splashSetUp)
                return;
            splashSetUp = true;
            onSplashInit(*new AssetInstaller(context.services, splashAssets(), environment, &context.app()));
        });
    };
    auto monitor = [&context](const RouteMatch&) { return new MonitorPage(context); };
    auto eula = [&context](const RouteMatch&) { return new AgreementPage(context); };
    auto mdview = [&context, &locator](const RouteMatch& match) {
        return new MarkdownViewPage(context, *locator.get<PageCache>(),
                                    match.params.value(QStringLiteral("rtn")).value_or(QString()),
                                    match.params.value(QStringLiteral("url")).value_or(QString()));
    };
    auto plan = [&context, cronTab = locator.get<CronTab>()](const RouteMatch&) {
        return new CronTabPage(context, *cronTab);
    };
    auto home = [&context, variables](const RouteMatch&) {
        return new HomePage(context, variables(), HomePageTools{prefsPageOpener(context)});
    };
    QMap<QString, AppRouter::PageFactory> pages{{QStringLiteral("/"), splash}, {QStringLiteral("/splash"), splash},
            {QStringLiteral("/setting/demomonitor"), monitor}, {QStringLiteral("/eula"), eula},
            {QStringLiteral("/mdview"), mdview}, {QStringLiteral("/plan"), plan}, {QStringLiteral("/home"), home},
            {QStringLiteral("/shortcut"), shortcutPageFactory(context, std::move(variables))}};
    auto settingsHome = [&context](const RouteMatch&) { return new SettingsHomePage(context); };
    auto sysinfo = [&context](const RouteMatch&) { return new SystemInfoPage(context); };
    auto font = [&context, pageCache = locator.get<PageCache>()](const RouteMatch&) {
        return new FontPage(context, *pageCache);
    };
    auto locale = [&context](const RouteMatch&) { return new LocalePage(context); };
    auto nightLight = [&context](const RouteMatch&) { return new NightLightPage(context); };
    auto plugins = [&context](const RouteMatch&) { return new PluginsPage(context); };
    pages.insert({{QStringLiteral("/setting"), settingsHome}, {QStringLiteral("/setting/sysinfo"), sysinfo},
                  {QStringLiteral("/setting/font"), font}, {QStringLiteral("/setting/locale"), locale},
                  {QStringLiteral("/setting/nightlight"), nightLight}, {QStringLiteral("/setting/plugin"), plugins}});
    const OnlinePageHooks online = onlinePageHooks(context);
    pages.insert(registrationPages(context, online));
    pages.insert(accountPages(context, online));
    return pages;
}

}  // namespace

AppStart::AppStart(AppStartDeps deps) : m_deps(std::move(deps)) {}

AppStart::~AppStart()
{
    // The root uses the logger, the stores and the configuration that end with this object, so it
    // leaves the window first.
    if (m_root)
        m_deps.platform.windowManager->setContent(nullptr);
}

AppRoot* AppStart::root() const
{
    return m_root.data();
}

StartOutcome AppStart::run(const QStringList& args, const QStringList& args2)
{
    AppLogger& logger = m_deps.logger;
    PlatformServices& platform = m_deps.platform;
    ServiceLocator& locator = m_deps.locator;
    if (!platform.windowManager || !platform.singleInstance || !platform.deviceInfo)
        throw std::runtime_error("the host gave no window manager, single-instance channel or device information");

    registerServices(locator, m_deps.clock, m_deps.timers, platform.programRunner);
    if (!args2.isEmpty())
        logger.debug(QStringLiteral("---main--- args2:, ") + listText(withoutEnvArgNames(args2)));

    // Settled before the preferences or any directory is touched: a later start only hands over.
    m_commands = std::make_unique<CmdProcessor>(
        *platform.windowManager, [this]() -> ShortcutBloc* { return m_root ? &m_root->context().blocs.shortcut : nullptr; },
        m_deps.debugConsole);
    const bool first = platform.singleInstance->claim(kInstanceName, [this](const QStringList& received) {
        m_commands->onSecondWindow(received);
    });
    if (!first)
        return platform.singleInstance->send(kInstanceName, args) ? StartOutcome::handedOver
                                                                  : StartOutcome::handOverFailed;

    const std::optional<QString> supportDir = m_deps.directories.applicationSupportDir();
    if (!supportDir)
        throw std::runtime_error("the system names no application-support directory");
    m_prefs = std::make_shared<PreferenceStore>(preferenceFilePath(QDir(*supportDir).filePath(kAppFolderName)));
    locator.registerSingleton<PreferenceStore>(m_prefs);

    m_observer = std::make_unique<StateChangeLog>(logger);
    locator.registerSingleton<AppLogger>(borrowed(logger));

    const InfoMap deviceInfo = platform.deviceInfo->loadDeviceInfo();
    const InfoMap packageInfo = platform.deviceInfo->loadPackageInfo();
    const QString os = QString::fromStdString(qz::currentProfile().osName);
    const ArchDetection firstArch = detectArch(deviceInfo);
    std::optional<QString> deviceId;
    try {
        deviceId = platform.deviceInfo->deviceId();
    } catch (const DeviceIdError&) {
        // Without a machine identifier the device keeps one of ours, once the data directory is there.
    }
    const QVariant* versionValue = findInfo(packageInfo, QStringLiteral("version"));
    const QString version = versionValue ? versionValue->toString() : QString();

    m_config = std::make_shared<AppConfig>();
    locator.registerSingleton<AppConfig>(m_config);
    initAppDirs(*m_config, m_deps.directories, true);
    AppConfig& config = *m_config;
    config.executable = m_deps.executable;
    config.packageInfo = packageInfo;
    config.deviceInfo = deviceInfo;
    config.arch = firstArch.arch;
    config.os = os;
    config.version = version;
    config.deviceId = deviceId ? *deviceId : ownDeviceId(config.dataBaseDir(), kAppFolderName);
    config.toolPaths = QMap<QString, QString>();
    logger.info(QStringLiteral("appConfig.mdbfileDir: ") + config.mdbfileDir());
    logger.info(QStringLiteral("appConfig.jobfileDir: ") + config.jobfileDir());

    for (const std::string& problem : loadCronJobs(config.jobfileDir(), *locator.get<CronTab>()))
        logger.error(QString::fromStdString(problem));

    const auto env = std::make_shared<EnvValues>(loadEnvAsset(m_deps.envAssetPath));
    locator.registerSingleton<EnvValues>(env);
    m_boxes = openBoxes(*env, config.mdbfileDir(), [&logger](const QString& message) { logger.warning(message); });
    locator.registerSingleton<BoxCollection>(m_boxes->crontab());
    auto hashtable = [boxes = m_boxes] { return boxes->hashtable(); };
    locator.registerLazySingleton<Box>(hashtable);

    config.arch = detectArch(deviceInfo, m_deps.environment).arch;
    if (os == QStringLiteral("linux"))
        config.linuxSandbox = env->readBool(QStringLiteral("LINUX_SANDBOX"));
    setUpWindow();
    logger.info(QStringLiteral("platform: ") + os + QStringLiteral(", arch: (") + firstArch.arch +
                QStringLiteral(", ") + firstArch.source + QLatin1Char(')'));

    auto root = std::make_unique<AppRoot>(AppRootDeps{logger, *m_prefs, config, m_deps.clock, m_deps.timers, platform,
                                                      m_observer.get(), hashtable,
                                                      env->value(QStringLiteral("LOG_APP_LIFECYCLE_LISTENER")),
                                                      locator.get<qz::ConsoleBufferLogger>("strbuflog"),
        [this](const AppContext& context) {
            return startPages(context, m_deps.environment, m_splashSetUp, m_deps.locator,
                              [this]() -> AppVariables& { return m_root->variables(); });
        }});
    m_root = root.get();
    platform.windowManager->setContent(std::move(root));
    return StartOutcome::running;
}

void AppStart::setUpWindow()
{
    // The limits come first: the size is then held within them (1024 x 720) and the centring is
    // that of the final size.
    WindowManager& manager = *m_deps.platform.windowManager;
    auto shown = [this, &manager] {
        m_deps.logger.debug(QStringLiteral("---main--- window: ") + manager.title() + QStringLiteral(", visible: ") +
                            (manager.isVisible() ? QStringLiteral("true") : QStringLiteral("false")));
    };
    bringWindowUp(manager, [this](WindowManager& window) {
        window.setMinimumSize(kWindowMinimumSize);
        window.setMaximumSize(kWindowMaximumSize);
        window.setSize(kWindowSize.boundedTo(kWindowMaximumSize).expandedTo(kWindowMinimumSize));
        window.center();
        window.setBackgroundColor(QColor(0, 0, 0, 0));
        window.setTitle(kWindowTitle);
        // The title shown is the root's, in its language.
        if (m_root)
            window.setTitle(m_root->windowTitle());
    }, shown);
}

}  // namespace qv
