// What shows the pages and what they are given: owns the HTTP clients, the stores, the state holders
// of appearance, proxy and sign-in, and the context made of them, follows the proxy and sign-in
// changes into the clients, and shows the router. Theme, locale and font changes restyle the open
// pages in place. The application root in the shell composes it with the quick actions; the test
// worlds of the layers below use it as it is.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/context/app_variables.h"
#include "core/router/app_router.h"
#include "core/router/router_app.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace qv {

class AuthTokenPreference;
class Box;
class StateObserver;

// What the start-up hands the host (through the application root).
struct PageHostServices {
    AppLogger& logger;
    PreferenceStore& prefs;
    AppConfig& appConfig;
    Clock& clock;
    TimerFactory& timers;
    PlatformServices& platform;
    // The environment the application's variables start from (the start's own; the host copies it).
    const qz::VariableMap& environment;
    StateObserver* observer = nullptr;
    // Opens the "hashtable" box (once; later calls return the same box).
    std::function<std::shared_ptr<Box>()> hashtableBox;
};

struct PageHostDeps {
    PageHostServices services;
    // Called once with the host's variables before the host makes its state holders and pages: the
    // root makes the quick actions' holder over them there.
    std::function<void(AppVariables&)> withVariables;
    // The pages of the routes, by path; routes without one show the not-built page.
    std::function<QMap<QString, AppRouter::PageFactory>(const AppContext&)> pages;
};

class PageHost final : public QWidget {
    Q_OBJECT
public:
    explicit PageHost(PageHostDeps deps, QWidget* parent = nullptr);
    ~PageHost() override;

    const AppContext& context() const { return *m_context; }
    RouterApp& app() { return *m_app; }
    const std::shared_ptr<Box>& hashtableBox() const { return m_hashtableBox; }
    const Appearance& appearance() const { return m_appearance; }
    AppVariables& variables() { return m_variables; }

private:
    void loadAsyncDependency();
    HashKeyStore& hashKeyStore();
    void listen();
    void setAppearance(const Appearance& appearance);

    PageHostDeps m_deps;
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
