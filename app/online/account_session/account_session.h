// What every account page starts with, and the helpers the account and registration pages share:
// the signed-in user's id and profile service, the snack bar, navigation, the help document, and the
// metadata download that some of these pages start.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/router/router_app.h"
#include "online/person/person_repository.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace qv {

class AppRouter;
enum class LinkFile;

// Starts the download of the server's metadata file for `page`; `then` runs with the page once the
// text has been stored, when the page is still there. Given to the pages by the application.
using MetadataLoad = std::function<void(QWidget& page, std::function<void(QWidget& page)> then)>;
// Shows the server's current notice over `page` when one applies.
using NoticeCheck = std::function<void(QWidget& page)>;

struct OnlinePageHooks {
    MetadataLoad startMetadataLoad;
    NoticeCheck checkLastNotice;
};

// The application's: the metadata download and the notice check of the notices module.
OnlinePageHooks onlinePageHooks(const AppContext& context);

// The common start of an account page: the signed-in user's id (the token's dat.id) and the profile
// service over a repository of that id on the account client.
struct AccountSession {
    QString userId;
    PersonService service;
};

AccountSession startAccountSession(const AppContext& context);

AppRouter& routerOf(const AppContext& context);
// Runs `navigation` from the event loop, so the page (or menu, or button) that asks for it may be
// one that the navigation removes.
void navigateLater(const AppContext& context, std::function<void(AppRouter& router)> navigation);
void goLater(const AppContext& context, const QString& location);
// Closes `page` (none: nothing) with `result`, from the event loop, when it is still the page shown then.
void popLater(const AppContext& context, QWidget* page, const QVariant& result);
void showSnackBar(const AppContext& context, const QString& text,
                  std::chrono::milliseconds duration = std::chrono::milliseconds(4000));

// Runs `work` after `delay` on the application's timers, only while `page` is still there.
void afterDelay(const AppContext& context, QWidget& page, std::chrono::milliseconds delay, std::function<void()> work);

// Opens `file` under the server's web root, in the page's language, in the user's browser.
void openHelp(const AppContext& context, const QWidget& page, LinkFile file);

// The failure text of the account and registration calls.
inline const QString kRequestFailure = QStringLiteral("request failure");

// Shows "request failure" for an answer that never came (no connection, a time-out), or that was
// not what the call reads (no JSON, no item), and writes `problem` to the log as a warning under
// `where`.
void showFailedAnswer(const AppContext& context, const QString& where, const QString& problem);

}  // namespace qv
