/*
 * Helpers shared by the account pages. A session pairs the signed-in id with a profile service
 * whose repository asks for the account client on each use. Navigation is posted to the
 * application's event loop and wrapped in guarded, so the page that asks for it can be removed
 * safely. Delayed work is tied to a page through a timer the page owns. A failed answer is logged
 * as a warning and shown as "request failure".
 */
#include "online/account_session/account_session.h"

#include "core/base/clock.h"
#include "core/base/uncaught.h"
#include "core/controls/snack_bar.h"
#include "core/l10n/app_localizations.h"
#include "core/logger/app_logger.h"
#include "core/router/route_paths.h"
#include "core/router/router_app.h"
#include "online/auth/user_auth_bloc.h"
#include "online/documents/help_link.h"
#include "online/http/http_clients.h"
#include "online/notices/metadata_load.h"
#include "online/notices/notice_check.h"
#include "platform/platform_services.h"
#include "platform/url_launcher/url_launcher.h"

#include <QWidget>

namespace qv {

AccountSession startAccountSession(const AppContext& context)
{
    const AppServices& services = context.services;
    const QString id = signedInUserId(context.blocs.userAuth.state());
    HttpClients& clients = services.clients;
    // Given a lambda rather than a client, the repository gets the current account client on each
    // call. The lambda captures `clients` by reference, so the clients must outlive the
    // repository.
    auto repository = std::make_shared<PersonRepository>(
        id, [&clients] { return clients.accountClient(); }, services.prefs, services.clock, &context.app());
    return {id, PersonService(std::move(repository))};
}

OnlinePageHooks onlinePageHooks(const AppContext& context)
{
    return {[&context](QWidget& page, std::function<void(QWidget&)> then) {
                startMetadataLoad(page, context, std::move(then));
            },
            // The pages that check are account pages, where no notice shows.
            [&context](QWidget& page) { checkLastNotice(page, context, routes::kAccount); }};
}

AppRouter& routerOf(const AppContext& context)
{
    return context.app().router();
}

void navigateLater(const AppContext& context, std::function<void(AppRouter& router)> navigation)
{
    RouterApp& app = context.app();
    // The queued connection posts the lambda to the application's event loop, so navigation runs
    // only after the current handler returns. Any exception it throws is caught by guarded under
    // "account navigation".
    QMetaObject::invokeMethod(
        &app,
        [&app, navigation = std::move(navigation)] {
            guarded(QStringLiteral("account navigation"), [&] { navigation(app.router()); });
        },
        Qt::QueuedConnection);
}

void goLater(const AppContext& context, const QString& location)
{
    navigateLater(context, [location](AppRouter& router) { router.go(location); });
}

void popLater(const AppContext& context, QWidget* page, const QVariant& result)
{
    if (!page)
        return;
    // The pop is skipped if the page was destroyed before the queued call runs, or if another page
    // is now current.
    navigateLater(context, [shown = QPointer<QWidget>(page), result](AppRouter& router) {
        if (shown && router.currentPage() == shown)
            router.pop(result);
    });
}

void showSnackBar(const AppContext& context, const QString& text, std::chrono::milliseconds duration)
{
    context.app().messenger().showSnackBar(text, duration);
}

namespace {

// Owns one timer as a child of the page it works for, so the timer goes with the page.
class PageTimer final : public QObject {
public:
    // The page is the parent, so Qt deletes the holder, and its timer with it, when the page goes;
    // the callback then never runs.
    PageTimer(QWidget& page, std::unique_ptr<Timer> timer) : QObject(&page), m_timer(std::move(timer)) {}
    Timer& timer() { return *m_timer; }

private:
    std::unique_ptr<Timer> m_timer;
};

}  // namespace

void afterDelay(const AppContext& context, QWidget& page, std::chrono::milliseconds delay, std::function<void()> work)
{
    auto* holder = new PageTimer(page, context.services.timers.createTimer());
    holder->timer().setCallback([holder, work = std::move(work)] {
        // deleteLater rather than delete, because this runs inside the timer's own callback; the
        // holder goes once control returns to the event loop.
        holder->deleteLater();
        work();
    });
    holder->timer().start(delay, false);
}

void openHelp(const AppContext& context, const QWidget& page, LinkFile file)
{
    // Without a URL launcher on the platform, nothing happens.
    if (UrlLauncher* launcher = context.services.platform.urlLauncher)
        openHelpDocument(*launcher, file, appLocalizationsOf(page).localeName());
}

void showFailedAnswer(const AppContext& context, const QString& where, const QString& problem)
{
    // Logs, for example, "sign in, request failed: timeout" when `where` is "sign in".
    context.services.logger.warning(where + QStringLiteral(", request failed: ") + problem);
    showSnackBar(context, kRequestFailure);
}

}  // namespace qv
