// The root of the user interface: owns the HTTP clients, the stores, the six state holders and the
// lifecycle timer for the life of the window, follows the holders' changes, and shows the router.
// Theme, locale and font changes restyle the open pages in place; a second start's request opens the
// quick-actions page once.
#pragma once

#include "core/context/app_services.h"
#include "core/context/app_variables.h"
#include "core/router/app_router.h"
#include "core/router/router_app.h"
#include "work/shortcut/run_request.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace qv {

class AuthTokenPreference;
class Box;
class StateObserver;

struct AppRootDeps {
    AppLogger& logger;
    PreferenceStore& prefs;
    AppConfig& appConfig;
    Clock& clock;
    TimerFactory& timers;
    PlatformServices& platform;
    StateObserver* observer = nullptr;
    // Opens the "hashtable" box (once; later calls return the same box).
    std::function<std::shared_ptr<Box>()> hashtableBox;
    // The ".env" value of LOG_APP_LIFECYCLE_LISTENER, none when it is missing.
    std::optional<QString> lifecycleLogLevel;
    // The console buffer of the quick actions.
    ConsoleHandle console;
    // The pages of the routes, by path; routes without one show the not-built page.
    std::function<QMap<QString, AppRouter::PageFactory>(const AppContext&)> pages;
};

inline constexpr std::chrono::seconds kLifecyclePeriod{120};

class AppRoot final : public QWidget {
    Q_OBJECT
public:
    explicit AppRoot(AppRootDeps deps, QWidget* parent = nullptr);
    ~AppRoot() override;

    const AppContext& context() const { return *m_context; }
    RouterApp& app() { return *m_app; }
    const std::shared_ptr<Box>& hashtableBox() const { return m_hashtableBox; }
    const Appearance& appearance() const { return m_appearance; }
    AppVariables& variables() { return m_variables; }

private:
    void loadAsyncDependency();
    HashKeyStore& hashKeyStore();
    void listen();
    void rememberLaunchRequest();
    void setAppearance(const Appearance& appearance);

    AppRootDeps m_deps;
    AppVariables m_variables;
    Appearance m_appearance;
    std::unique_ptr<HttpClients> m_clients;
    std::unique_ptr<AppServices> m_services;
    std::shared_ptr<Box> m_hashtableBox;
    std::unique_ptr<HashKeyStore> m_hashKeyStore;
    std::unique_ptr<ProxyStore> m_proxyStore;
    std::unique_ptr<NoticeRepository> m_notices;
    std::unique_ptr<MetadataStore> m_metadata;
    std::unique_ptr<PrefItem> m_plugins;
    std::unique_ptr<AppStores> m_stores;
    std::unique_ptr<AuthTokenPreference> m_authToken;
    std::unique_ptr<ShortcutBloc> m_shortcut;
    std::unique_ptr<LocaleBloc> m_locale;
    std::unique_ptr<FontBloc> m_font;
    std::unique_ptr<ThemeBloc> m_theme;
    std::unique_ptr<ProxyBloc> m_proxy;
    std::unique_ptr<UserAuthBloc> m_userAuth;
    std::unique_ptr<AppBlocs> m_blocs;
    std::unique_ptr<AppContext> m_context;
    RouterApp* m_app = nullptr;
};

}  // namespace qv
