/*
 * Builds the page host in a fixed order: the logger and appearance first, then the HTTP clients,
 * the services and stores over them, the state holders, the context that joins them, and last the
 * router with its pages. Each step holds references into the ones before it, which is why the
 * destructor frees the router before any member. The holders reach the host through listen: theme,
 * locale and font changes go to the router and the window title, and proxy and sign-in changes go
 * to the clients.
 */
#include "online/page_host/page_host.h"

#include "core/appearance/font_bloc.h"
#include "core/appearance/locale_bloc.h"
#include "core/appearance/theme_bloc.h"
#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/logger/app_error_observer.h"
#include "core/logger/app_logger.h"
#include "core/preferences/hash_key_store.h"
#include "core/preferences/pref_item.h"
#include "core/router/route_paths.h"
#include "online/auth/auth_token_preference.h"
#include "online/auth/user_auth_wiring.h"
#include "online/http/http_clients.h"
#include "online/http/request_logger.h"
#include "online/notices/notice_storage.h"
#include "online/proxy/proxy_bloc.h"
#include "platform/platform_services.h"
#include "platform/window_manager/window_manager.h"

#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

// Used for both the service and the download client; each gets its own request logger, which also
// logs headers.
std::shared_ptr<HttpClient> loggedClient(AppLogger& logger, HttpTimeoutsSource timeouts)
{
    return createHttpClient({std::make_shared<RequestLogger>(logger, RequestLogger::Settings{.headers = true})}, {},
                            std::move(timeouts));
}

}  // namespace

PageHost::PageHost(PageHostDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_variables(m_deps.services.environment)
{
    setObjectName(QStringLiteral("pageHost"));
    const PageHostServices& given = m_deps.services;
    AppLogger& logger = given.logger;
    PreferenceStore& prefs = given.prefs;
    logger.configure(std::make_shared<AppErrorObserver>(given.appConfig.os()));
    // Only schedules the box to open; a page that needs the hash key store sooner opens it through
    // hashKeyStore.
    loadAsyncDependency();
    // Read before the router exists, so the first page is already styled from the stored theme,
    // locale and fonts.
    m_appearance = {readThemeMode(prefs), readLocale(prefs), readFonts(prefs)};

    m_clients = std::make_unique<HttpClients>();
    // Read at every request, so a changed setting applies to the next one.
    m_clients->setTimeouts([&prefs] { return readHttpTimeouts(prefs); });
    // setTimeouts comes first so that the clients made below are given the source that reads the
    // preferences.
    m_clients->setServiceClient(loggedClient(logger, m_clients->timeouts()));
    m_clients->setDownloadClient(loggedClient(logger, m_clients->timeouts()));
    // The account client starts out as for a signed-out user.
    m_clients->setAccountClient(createAccountClient(UserAuthSignedOut(), logger, m_clients->timeouts()));

    m_services.reset(new AppServices{logger, prefs, QStringLiteral(":/assets"), given.appConfig, *m_clients,
                                     given.clock, given.timers, given.platform, &m_variables});
    m_proxyStore = std::make_unique<ProxyStore>(prefs);
    m_notices = std::make_unique<NoticeRepository>(prefs);
    m_metadata = std::make_unique<MetadataStore>(prefs);
    m_plugins = std::make_unique<PrefItem>(PrefItem::plugins(prefs));
    // Reached through a function, so the store is made, and the box opened, only when a page first
    // asks for it.
    m_stores.reset(new AppStores{[this]() -> HashKeyStore& { return hashKeyStore(); }, *m_proxyStore, *m_notices,
                                 *m_metadata, *m_plugins});

    StateObserver* observer = given.observer;
    if (m_deps.withVariables)
        m_deps.withVariables(m_variables);
    m_locale = std::make_unique<LocaleBloc>(prefs, observer);
    m_font = std::make_unique<FontBloc>(prefs, observer);
    m_font->add(FontLoadRequested{});
    m_theme = std::make_unique<ThemeBloc>(prefs, observer);
    m_proxy = createProxyBloc(prefs, observer);
    m_authToken = std::make_unique<AuthTokenPreference>(prefs, *given.platform.tokenVault, logger);
    m_userAuth = createUserAuthBloc(*m_authToken, given.clock, observer);
    m_blocs.reset(new AppBlocs{*m_locale, *m_font, *m_theme, *m_proxy, *m_userAuth});
    // The app function dereferences m_app, which is still null here; it may only be called once
    // the router is made below.
    m_context.reset(new AppContext{*m_services, *m_stores, *m_blocs, [this]() -> RouterApp& { return *m_app; }});
    // Runs after all five holders exist, since it subscribes to each of them.
    listen();

    // Pages are made with the finished context; with no pages function every route falls back to
    // the not-built page.
    QMap<QString, AppRouter::PageFactory> pages = m_deps.pages ? m_deps.pages(*m_context) : decltype(pages){};
    RouterAppServices routerServices{logger,
                                     *given.platform.clipboard,
                                     given.timers,
                                     given.appConfig.isDesktop(),
                                     [this] { return m_userAuth->state().isSignedIn(); },
                                     std::move(pages)};
    // The router starts on the splash route with the appearance read above and is a child widget
    // of the host.
    m_app = new RouterApp(std::move(routerServices), m_appearance, routes::kSplash, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_app);
    setWindowTitle(m_app->windowTitle());
}

PageHost::~PageHost()
{
    // The pages go first: they may still use the holders and stores below.
    delete m_app;
    // Nulled so that a setAppearance during the rest of destruction skips the router.
    m_app = nullptr;
}

void PageHost::loadAsyncDependency()
{
    // With no opener the box stays null and hashKeyStore makes its store over a null box.
    if (!m_deps.services.hashtableBox)
        return;
    // The log names the operation as the application root's, which it is.
    QTimer::singleShot(0, this, [this] {
        guarded("AppRoot.loadAsyncDependency", [this] { m_hashtableBox = m_deps.services.hashtableBox(); });
    });
}

HashKeyStore& PageHost::hashKeyStore()
{
    // A use before the box has opened opens it now.
    if (!m_hashtableBox && m_deps.services.hashtableBox)
        m_hashtableBox = m_deps.services.hashtableBox();
    // The store is made only on the first call, over the box held at that moment.
    if (!m_hashKeyStore)
        m_hashKeyStore = std::make_unique<HashKeyStore>(m_hashtableBox);
    return *m_hashKeyStore;
}

void PageHost::listen()
{
    AppLogger& logger = m_deps.services.logger;
    // Each listener replaces one part of the appearance and keeps the other two from m_appearance,
    // so the three holders never undo each other.
    m_theme->listen(this, [this](const ThemeModeState& state) {
        setAppearance({state.mode, m_appearance.locale, m_appearance.font});
    });
    m_locale->listen(this, [this](const LocaleState& state) {
        setAppearance({m_appearance.themeMode, state.locale, m_appearance.font});
    });
    m_font->listen(this, [this](const FontState& state) {
        setAppearance({m_appearance.themeMode, m_appearance.locale, state.font});
    });
    // The logger belongs to the given services, which outlive the host's holders.
    m_proxy->listen(this, [this, &logger](const ProxyState& state) { onProxyChanged(state, *m_clients, logger); });
    m_userAuth->listen(this,
                       [this, &logger](const UserAuthState& state) { onUserAuthChanged(state, *m_clients, logger); });
}

void PageHost::setAppearance(const Appearance& appearance)
{
    // An unchanged appearance returns early, so a holder repeating its state restyles nothing.
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    // A holder that emits during construction finds m_app null; the appearance is then only
    // stored, and the router is created with it.
    if (m_app) {
        m_app->setAppearance(appearance);
        setWindowTitle(m_app->windowTitle());
        // A new language retitles the window too.
        if (m_deps.services.platform.windowManager)
            m_deps.services.platform.windowManager->setTitle(windowTitle());
    }
}

}  // namespace qv
