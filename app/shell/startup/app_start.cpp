/*
 * Runs one process's start-up on the UI thread and leaves the application root in the window, or
 * hands the arguments to an instance already running. `run` goes in a fixed order. It checks the
 * home directory and registers the services, then claims the single-instance channel. Only after
 * that claim does it touch the preference file, configuration, job files, boxes, window and root.
 * The job files are read on a worker and registered back on the UI thread through
 * `m_jobFilesReceiver`. `m_root` tracks the root after the window manager takes ownership of it,
 * and the destructor and the command and page callbacks all read it.
 */
#include "shell/startup/app_start.h"

#include "core/base/string_lists.h"
#include "core/boxes/open_boxes.h"
#include "core/app_config/app_config.h"
#include "core/app_config/app_dirs.h"
#include "core/app_config/detect_arch.h"
#include "core/app_config/directory_provider.h"
#include "core/locator/service_locator.h"
#include "core/logger/app_logger.h"
#include "core/logger/state_change_log.h"
#include "core/preferences/plugin_actions.h"
#include "core/preferences/pref_item.h"
#include "core/preferences/preference_store.h"
#include "engine/loggers/sink_logger.h"
#include "engine/platform/profile.h"
#include "platform/device_info/device_info.h"
#include "platform/device_info/own_device_id.h"
#include "platform/platform_services.h"
#include "platform/single_instance/single_instance_channel.h"
#include "platform/window_manager/window_manager.h"
#include "shell/root/app_pages.h"
#include "shell/root/app_root.h"
#include "shell/second_start/cmd_processor.h"
#include "shell/second_start/window_front.h"
#include "shell/startup/env_arg.h"
#include "shell/startup/home_check.h"
#include "shell/startup/register_services.h"
#include "work/scheduler/cron_tab.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QThreadPool>

#include <stdexcept>

namespace qv {

namespace {

// A service the process owns itself, lent to the locator without handing over its ownership.
template <class T>
std::shared_ptr<T> borrowed(T& instance)
{
    // The deleter does nothing, so no copy held by the locator ever deletes `instance`. The
    // instance must therefore outlive every holder the locator hands it to.
    return std::shared_ptr<T>(&instance, [](T*) {});
}

}  // namespace

// Construction only stores the dependencies; `run` does all the work.
AppStart::AppStart(AppStartDeps deps) : m_deps(std::move(deps)) {}

// When `m_root` is already null (never shown, or dropped by the window), the content is left
// alone.
AppStart::~AppStart()
{
    // The root uses the logger, the stores and the configuration that end with this object, so it
    // leaves the window first.
    if (m_root)
        m_deps.platform.windowManager->setContent(nullptr);
}

AppRoot* AppStart::root() const
{
    // `QPointer` yields null once the root object is destroyed, so callers need no separate flag.
    return m_root.data();
}

// Returns `running` only for the first instance. A later instance returns before any file or
// directory is touched, and an error throws from the step that failed.
StartOutcome AppStart::run(const QStringList& args, const QStringList& args2)
{
    AppLogger& logger = m_deps.logger;
    PlatformServices& platform = m_deps.platform;
    ServiceLocator& locator = m_deps.locator;
    // Every later step dereferences these three services without checking them again.
    if (!platform.windowManager || !platform.singleInstance || !platform.deviceInfo)
        throw std::runtime_error("the host gave no window manager, single-instance channel or device information");

    // Comes before anything else so that a missing home stops start-up with no file written and no
    // instance name claimed, as the tests check.
    requireHomeDirectory(m_deps.environment);
    registerServices(locator, m_deps.clock, m_deps.timers, platform.programRunner, m_deps.environment);
    // `args2` is only traced here. The flag names and empty defaults are stripped from it, so only
    // the given values show.
    if (!args2.isEmpty())
        logger.debug(QStringLiteral("---main--- args2:, ") + listText(withoutEnvArgNames(args2)));

    // Settled before the preferences or any directory is touched: a later start only hands over.
    m_commands = std::make_unique<CmdProcessor>(
        *platform.windowManager, [this]() -> ShortcutBloc* { return m_root ? &m_root->shortcut() : nullptr; },
        m_deps.debugConsole,
        [this] {
            // The plugins page's choice, read as the quick-actions page reads it.
            return m_root ? effectivePluginActions(m_root->context().stores.plugins) : std::vector<qz::PathAction>{};
        });
    // `m_commands` must exist before the claim, because the callback passed here dereferences it
    // whenever another instance sends its arguments.
    const bool first = platform.singleInstance->claim(
        kInstanceName, [this](const QStringList& received) { m_commands->onSecondWindow(received); });
    // A later start forwards the raw `args`, not `args2`, and stops. Whether the send succeeded is
    // the only thing that decides between the two outcomes.
    if (!first)
        return platform.singleInstance->send(kInstanceName, args) ? StartOutcome::handedOver
                                                                  : StartOutcome::handOverFailed;

    // The preference file lives under this directory, so without it start-up cannot go on.
    const std::optional<QString> supportDir = m_deps.directories.applicationSupportDir();
    if (!supportDir)
        throw std::runtime_error("the system names no application-support directory");
    // The store is made and registered before anything that reads preferences, including the root
    // built at the end.
    m_prefs = std::make_shared<PreferenceStore>(preferenceFilePath(QDir(*supportDir).filePath(kAppFolderName)));
    locator.registerSingleton<PreferenceStore>(m_prefs);
    // A non-empty kept path means the store moved an unreadable file aside and started a new one.
    if (!m_prefs->keptDamagedFile().isEmpty())
        logger.warning(QStringLiteral("The preference file ") + m_prefs->filePath() +
                       QStringLiteral(" did not read as INI; it is kept as ") + m_prefs->keptDamagedFile() +
                       QStringLiteral(" and a new one holds what could be read of it."));
    // A non-empty problem means the store could not settle on a file and holds its values in
    // memory only.
    if (!m_prefs->damageProblem().isEmpty())
        logger.warning(QStringLiteral("The preference file ") + m_prefs->filePath() + QStringLiteral(" is damaged: ") +
                       m_prefs->damageProblem() + QStringLiteral("; preferences are kept in memory only."));

    m_observer = std::make_unique<StateChangeLog>(logger);
    // The logger belongs to the caller, so it is lent through `borrowed` rather than owned by the
    // locator.
    locator.registerSingleton<AppLogger>(borrowed(logger));

    // Device and package info are each loaded once here and copied into the configuration below.
    const InfoMap deviceInfo = platform.deviceInfo->loadDeviceInfo();
    const InfoMap packageInfo = platform.deviceInfo->loadPackageInfo();
    // `os` is compared with "linux" below to decide whether the sandbox flag is read.
    const QString os = QString::fromStdString(qz::currentProfile().osName);
    // This first detection uses device info alone. It is what the platform log line reports, even
    // after `config.arch` is replaced below.
    const ArchDetection firstArch = detectArch(deviceInfo);
    std::optional<QString> deviceId;
    // A `DeviceIdError` only leaves `deviceId` empty; the fallback is chosen once the directories
    // are set.
    try {
        deviceId = platform.deviceInfo->deviceId();
    } catch (const DeviceIdError&) {
        // Without a machine identifier the device keeps one of ours, once the data directory is there.
    }
    // The version stays an empty string when the package info has no "version" entry.
    const QVariant* versionValue = findInfo(packageInfo, QStringLiteral("version"));
    const QString version = versionValue ? versionValue->toString() : QString();

    // The configuration is registered before its directories are filled, so everything reads the
    // one shared instance.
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
    // `ownDeviceId` needs `dataBaseDir`, so this line has to come after `initAppDirs`.
    config.deviceId = deviceId ? *deviceId : ownDeviceId(config.dataBaseDir(), kAppFolderName);
    config.toolPaths = QMap<QString, QString>();
    logger.info(QStringLiteral("appConfig.mdbfileDir: ") + config.mdbfileDir());
    logger.info(QStringLiteral("appConfig.jobfileDir: ") + config.jobfileDir());

    // The first `get<CronTab>` inside this call builds the lazily registered job registry.
    loadJobFiles(config.jobfileDir());

    const auto env = std::make_shared<EnvValues>(loadEnvAsset(m_deps.envAssetPath));
    locator.registerSingleton<EnvValues>(env);
    // A box that fails to open is reported as a warning and does not stop start-up.
    m_boxes = openBoxes(*env, config.mdbfileDir(), [&logger](const QString& message) { logger.warning(message); });
    locator.registerSingleton<BoxCollection>(m_boxes->crontab());
    // The lambda holds its own copy of `m_boxes`, so the boxes live at least as long as any holder
    // of the lambda.
    auto hashtable = [boxes = m_boxes] { return boxes->hashtable(); };
    // Registered lazily, so the hashtable box is fetched only when something first asks the
    // locator for a `Box`.
    locator.registerLazySingleton<Box>(hashtable);

    // Replaces the first detection with one that also takes the start's environment into account.
    config.arch = detectArch(deviceInfo, m_deps.environment).arch;
    // On any other system `linuxSandbox` keeps its default value.
    if (os == QStringLiteral("linux"))
        config.linuxSandbox = env->readBool(QStringLiteral("LINUX_SANDBOX"));
    // This runs before the root exists. The title callback only uses the root's title if `m_root`
    // is set by the time the window calls it.
    setUpWindow();
    logger.info(QStringLiteral("platform: ") + os + QStringLiteral(", arch: (") + firstArch.arch +
                QStringLiteral(", ") + firstArch.source + QLatin1Char(')'));

    // The root gets the same logger, stores, configuration and lazy hashtable accessor set up
    // above, plus the lifecycle flag from the env asset and the "strbuflog" console buffer.
    auto root = std::make_unique<AppRoot>(AppRootDeps{{logger, *m_prefs, config, m_deps.clock, m_deps.timers, platform,
                                                       m_deps.environment, m_observer.get(), hashtable},
                                                      env->value(QStringLiteral("LOG_APP_LIFECYCLE_LISTENER")),
                                                      locator.get<qz::ConsoleBufferLogger>("strbuflog"),
                                                      [this](const AppContext& context) {
                                                          // The page factory reaches the root through `m_root`
                                                          // at call time, so it depends on the root already
                                                          // being shown.
                                                          return appPages(context, m_deps.environment, m_splashSetUp,
                                                                          m_deps.locator,
                                                                          [this]() -> AppRoot& { return *m_root; });
                                                      }});
    // The pointer is taken before `setContent`, since moving the `unique_ptr` leaves `root` empty.
    m_root = root.get();
    platform.windowManager->setContent(std::move(root));
    return StartOutcome::running;
}

// Returns at once. The reading and the registration both happen later.
void AppStart::loadJobFiles(const QString& directory)
{
    // The files are read on a worker, so that no job file, however large, holds up the first page;
    // their jobs are registered, and their problems logged, here on the UI thread once read.
    CronTab& cronTab = *m_deps.locator.get<CronTab>();
    // A fresh receiver replaces any earlier one, and destroying it cancels registration for any
    // reading still in flight.
    m_jobFilesReceiver = std::make_unique<QObject>();
    // The environment is copied by value, so the worker reads its own snapshot rather than the
    // registry's map.
    QThreadPool::globalInstance()->start([this, &cronTab, directory, environment = *cronTab.services().environment,
                                          receiver = QPointer<QObject>(m_jobFilesReceiver.get())] {
        // The result is held in a `shared_ptr` so the queued functor can carry it and move it out
        // once.
        auto read = std::make_shared<JobFilesRead>(readCronJobFiles(directory, environment));
        // Queued on the application object, so the registration runs on that object's thread and
        // only after the current event returns.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, &cronTab, receiver, read] {
                // The receiver is null once this `AppStart` is gone, and the reading is then
                // dropped.
                if (!receiver)
                    return;
                // `registerCronJobs` returns one text per problem, and each becomes its own error
                // line.
                for (const std::string& problem : registerCronJobs(std::move(*read), cronTab))
                    m_deps.logger.error(QString::fromStdString(problem));
            },
            Qt::QueuedConnection);
    });
}

// `bringWindowUp` takes the setup callback and a callback run once the window shows.
void AppStart::setUpWindow()
{
    // The limits come first: the size is then held within them (1024 x 720) and the centring is
    // that of the final size.
    WindowManager& manager = *m_deps.platform.windowManager;
    // Logs the title and visibility the window manager reports at that moment.
    auto shown = [this, &manager] {
        m_deps.logger.debug(QStringLiteral("---main--- window: ") + manager.title() + QStringLiteral(", visible: ") +
                            (manager.isVisible() ? QStringLiteral("true") : QStringLiteral("false")));
    };
    bringWindowUp(
        manager,
        [this](WindowManager& window) {
            window.setMinimumSize(kWindowMinimumSize);
            window.setMaximumSize(kWindowMaximumSize);
            // With a size of 1024x768, `boundedTo` 1280x720 gives 1024x720, and `expandedTo`
            // 768x576 keeps 1024x720.
            window.setSize(kWindowSize.boundedTo(kWindowMaximumSize).expandedTo(kWindowMinimumSize));
            window.center();
            // An alpha of 0 makes the window background fully transparent.
            window.setBackgroundColor(QColor(0, 0, 0, 0));
            // The constant title is set first, so the window has a title even when no root exists
            // yet.
            window.setTitle(kWindowTitle);
            // The title shown is the root's, in its language.
            if (m_root)
                window.setTitle(m_root->windowTitle());
        },
        shown);
}

}  // namespace qv
