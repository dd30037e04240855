#include "app_main.h"

#include "core/base/clock.h"
#include "core/boxes/open_boxes.h"
#include "core/config/app_config.h"
#include "core/config/app_dirs.h"
#include "core/config/env_values.h"
#include "core/logger/app_logger.h"
#include "core/logger/state_change_log.h"
#include "core/logger/uncaught_to_log.h"
#include "core/prefs/preference_store.h"
#include "core/root/app_root.h"
#include "core/monitor/monitor_page.h"
#include "core/splash/splash_page.h"
#include "core/splash/splash_setup.h"
#include "platform/platform_services.h"
#include "platform/screens/screen_info.h"
#include "platform/token_vault/secret_service_token_vault.h"
#include "platform/window_manager/window_manager.h"

#include <QCoreApplication>

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace qv {

namespace {

#ifdef QV_APP_LOG_ENABLED
constexpr bool kLogEnabled = true;
#else
// The program's log records nothing; every call is still made.
constexpr bool kLogEnabled = false;
#endif

// A start-up step that cannot go on; its text is the one line the user sees.
class StartupFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nothing would show a failure before the first page: the log records nothing in the program, and
// the window stays hidden. So it goes to standard error.
void reportStartupFailure(const char* reason)
{
    std::fprintf(stderr, "quarvello: %s\n", reason);
}

QString listText(const QStringList& items)
{
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// What the application root uses for the life of the window.
struct RootWorld {
    explicit RootWorld(AppLogger& logger) : observer(logger) {}

    QtTimerFactory timers;
    AppConfig config;
    EnvValues env;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<OpenedBoxes> boxes;
    StateChangeLog observer;
    std::unique_ptr<SecretServiceTokenVault> vault;  // when the host brings none
    bool splashSetUp = false;
};

void fillConfig(AppConfig& config)
{
    initAppDirs(config, StandardDirectoryProvider(), true);
#ifdef _WIN32
    config.os = QStringLiteral("windows");
#else
    config.os = QStringLiteral("linux");
#endif
    config.executable = QCoreApplication::applicationFilePath();
    config.toolPaths = QMap<QString, QString>();
}

QMap<QString, AppRouter::PageFactory> rootPages(const AppContext& context, RootWorld& world)
{
    // The splash's set-up runs once per process, however often the splash shows.
    auto splash = [&context, &world](const RouteMatch&) {
        return new SplashPage(context, [&context, &world] {
            if (world.splashSetUp)
                return;
            world.splashSetUp = true;
            onSplashInit(context.services);
        });
    };
    auto monitor = [&context](const RouteMatch&) { return new MonitorPage(context); };
    return {{QStringLiteral("/"), splash}, {QStringLiteral("/splash"), splash},
            {QStringLiteral("/setting/demomonitor"), monitor}};
}

std::unique_ptr<RootWorld> start(PlatformServices& services, AppLogger& logger, Clock& clock)
{
    if (!services.windowManager || !services.screens)
        throw StartupFailure("the host gave no window manager or no screen information");
    if (services.screens->screens().empty())
        throw StartupFailure("there is no screen to show the window on");
    auto world = std::make_unique<RootWorld>(logger);
    fillConfig(world->config);
    world->env = loadEnvAsset();
    world->prefs = std::make_unique<PreferenceStore>(preferenceFilePath(world->config.dataBaseDir()));
    world->boxes = openBoxes(world->env, world->config.mdbfileDir());
    if (!services.tokenVault) {
        world->vault = std::make_unique<SecretServiceTokenVault>(QStringLiteral("Quarvello"));
        services.tokenVault = world->vault.get();
    }
    RootWorld& w = *world;
    auto root = std::make_unique<AppRoot>(AppRootDeps{
        logger, *w.prefs, w.config, clock, w.timers, services, &w.observer,
        [&w] { return w.boxes->hashtable(); }, w.env.value(QStringLiteral("LOG_APP_LIFECYCLE_LISTENER")),
        std::make_shared<qz::ConsoleBufferLogger>(),
        [&w](const AppContext& context) { return rootPages(context, w); }});
    services.windowManager->setTitle(root->windowTitle());
    QObject::connect(root.get(), &QWidget::windowTitleChanged, root.get(),
                     [&services](const QString& title) { services.windowManager->setTitle(title); });
    services.windowManager->setContent(std::move(root));
    if (!services.windowManager->hasContent())
        throw StartupFailure("the application has no first page to show");
    return world;
}

}  // namespace

int appMain(const QStringList& args, PlatformServices& services)
{
    SystemClock clock;
    AppLogger logger({.enabled = kLogEnabled}, clock);
    UncaughtToLog uncaught(logger);
    logger.debug(QStringLiteral("---main--- arguments:, ") + listText(args));
    std::unique_ptr<RootWorld> world;
    try {
        world = start(services, logger, clock);
    } catch (...) {
        reportStartupFailure(describeException(std::current_exception()).toUtf8().constData());
        return 1;
    }
    logger.debug(QStringLiteral("---main--- window: ") + services.windowManager->title() + QStringLiteral(", visible: ") +
                 (services.windowManager->isVisible() ? QStringLiteral("true") : QStringLiteral("false")));
    const int code = QApplication::exec();
    // The root goes while the log and what it uses still live.
    services.windowManager->setContent(nullptr);
    return code;
}

}  // namespace qv
