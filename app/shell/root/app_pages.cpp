/*
 * Builds the path-to-factory map the router uses. Each factory is a lambda that makes a new page
 * widget from the route match when its path is shown. The factories capture context, environment,
 * splashSetUp and locator by reference, so those must outlive the map. root is a function that is
 * called only when a page is made. The fixed routes come first, then the setting, registration and
 * account pages are merged in with insert, which replaces any earlier entry under the same path.
 */
#include "shell/root/app_pages.h"

#include "core/locator/service_locator.h"
#include "core/router/route_paths.h"
#include "online/account/account_routes.h"
#include "online/agreement/agreement_page.h"
#include "online/agreement/markdown_view_page.h"
#include "online/documents/page_cache.h"
#include "online/register/registration_routes.h"
#include "settings/setting_pages/setting_routes.h"
#include "shell/monitor/monitor_page.h"
#include "shell/root/app_root.h"
#include "shell/splash/asset_installer.h"
#include "shell/splash/splash_page.h"
#include "shell/splash/splash_setup.h"
#include "work/home_page/home_page.h"
#include "work/scheduler/cron_tab.h"
#include "work/scheduler_page/cron_tab_page.h"
#include "work/quick_actions_page/shortcut_page.h"

namespace qv {

namespace {

// The quick-actions page of a location: its action and source values, with the root's holder and
// variables.
AppRouter::PageFactory shortcutPageFactory(const AppContext& context, std::function<AppRoot&()> root)
{
    // root is copied into the lambda and called per page, so each page gets the root's current
    // holder and variables. A missing parameter becomes an empty string.
    return [&context, root](const RouteMatch& match) {
        return new ShortcutPage(context, root().shortcut(), root().variables(), appShortcutPageTools(context),
                                match.params.value(QStringLiteral("action")).value_or(QString()),
                                match.params.value(QStringLiteral("source")).value_or(QString()));
    };
}

}  // namespace

QMap<QString, AppRouter::PageFactory> appPages(const AppContext& context, const qz::VariableMap& environment,
                                               bool& splashSetUp, ServiceLocator& locator,
                                               std::function<AppRoot&()> root)
{
    // One factory serves both the start and the splash paths.
    auto splash = [&context, &environment, &splashSetUp](const RouteMatch&) {
        return new SplashPage(context, [&context, &environment, &splashSetUp] {
            // The flag is set before the installer is made, so every later splash page, from
            // either path, skips the set-up.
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
    // The cron table is looked up once, when appPages runs, whereas mdview looks up the page cache
    // each time it makes a page.
    auto plan = [&context, cronTab = locator.get<CronTab>()](const RouteMatch&) {
        return new CronTabPage(context, *cronTab);
    };
    // home takes its own copy of root here, before root is moved into the shortcut factory below;
    // after the move root would be empty.
    auto home = [&context, root](const RouteMatch&) {
        return new HomePage(context, root().shortcut(), root().variables(), HomePageTools{prefsPageOpener(context)});
    };
    using namespace routes;
    QMap<QString, AppRouter::PageFactory> pages{{kStart, splash},
                                                {kSplash, splash},
                                                {kSettingMonitor, monitor},
                                                {kEula, eula},
                                                {kMdview, mdview},
                                                {kPlan, plan},
                                                {kHome, home},
                                                {kShortcut, shortcutPageFactory(context, std::move(root))}};
    // insert overwrites any fixed route whose path the setting pages also use.
    pages.insert(settingPages(context, *locator.get<PageCache>()));
    // The hooks are made once and shared by the registration and account pages.
    const OnlinePageHooks online = onlinePageHooks(context);
    pages.insert(registrationPages(context, online));
    pages.insert(accountPages(context, online));
    return pages;
}

}  // namespace qv
