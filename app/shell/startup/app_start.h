// The start-up sequence of one process: registers the services, settles whether another instance
// runs (and then hands the arguments to it), fills the application configuration and its
// directories, loads the job files, opens the stores, sets up the window and shows the
// application root. Everything runs on the UI thread; an error ends start-up where it happens.
#pragma once

#include "core/base/clock.h"
#include "core/app_config/env_values.h"
#include "engine/platform/environment.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qv {

class AppLogger;
class AppRoot;
class CmdProcessor;
class DirectoryProvider;
class OpenedBoxes;
class PreferenceStore;
class ServiceLocator;
class StateChangeLog;
struct AppConfig;
struct PlatformServices;

struct AppStartDeps {
    AppLogger& logger;
    PlatformServices& platform;
    Clock& clock;
    TimerFactory& timers;
    ServiceLocator& locator;
    const DirectoryProvider& directories;
    const qz::VariableMap& environment;
    // The debug console: the second-start traces go here, not to the log.
    std::function<void(const QString& line)> debugConsole;
    QString executable;
    QString envAssetPath = kEnvAssetPath;
};

enum class StartOutcome {
    running,         // this is the first instance; its window shows the application root
    handedOver,      // another instance runs and has the arguments
    handOverFailed,  // another instance runs but could not be given the arguments
};

class AppStart {
public:
    explicit AppStart(AppStartDeps deps);
    ~AppStart();
    AppStart(const AppStart&) = delete;
    AppStart& operator=(const AppStart&) = delete;

    // `args` are the program's arguments, `args2` the same with the start-up defaults appended.
    StartOutcome run(const QStringList& args, const QStringList& args2);

    // The root once it shows; null before and after the window dropped it.
    AppRoot* root() const;

private:
    void setUpWindow();
    void loadJobFiles(const QString& directory);

    AppStartDeps m_deps;
    std::unique_ptr<CmdProcessor> m_commands;
    std::shared_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<StateChangeLog> m_observer;
    std::shared_ptr<AppConfig> m_config;
    std::shared_ptr<OpenedBoxes> m_boxes;
    QPointer<AppRoot> m_root;
    std::unique_ptr<QObject> m_jobFilesReceiver;  // gone with this start: a late reading then registers nothing
    bool m_splashSetUp = false;
};

// The window's first size, its limits and its title.
inline constexpr QSize kWindowSize{1024, 768};
inline constexpr QSize kWindowMinimumSize{768, 576};
inline constexpr QSize kWindowMaximumSize{1280, 720};
inline const QString kWindowTitle = QStringLiteral("Quarvello");
inline const QString kInstanceName = QStringLiteral("Quarvello");

}  // namespace qv
