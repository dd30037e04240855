// What the tests of the registration and account pages share: an application root with those pages,
// a key store in a temporary box, a fake maker's server on 127.0.0.1 the endpoints point at, a URL
// launcher that records, sign-in tokens, and helpers that type, click and read what the user sees.
// Header-only.
#pragma once

#include "core/boxes/box_store.h"
#include "core/controls/snack_bar.h"
#include "core/logger/app_logger.h"
#include "core/preferences/pref_keys.h"
#include "core/router/app_router.h"
#include "online/account/account_routes.h"
#include "online/account_controls/account_text_field.h"
#include "online/auth/user_auth_bloc.h"
#include "online/endpoints/server_origin.h"
#include "online/http/http_clients.h"
#include "online/http/testing/fake_server.h"
#include "online/page_host/testing/page_host_world.h"
#include "online/register/registration_routes.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "testing/qt/event_loop.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::testing {

// A JSON web token with `payload` (not signed: the application reads only the payload).
inline QString jwtWith(const QByteArray& payload)
{
    const auto part = [](const QByteArray& bytes) {
        return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256","typ":"JWT"})") + QLatin1Char('.') + part(payload) + QStringLiteral(".c2lnbmF0dXJl");
}

struct AccountTestWorld : PageHostWorld {
    AccountTestWorld() { platform.urlLauncher = &launcher; }
    ~AccountTestWorld()
    {
        // Requests still running would answer into the next test's logger.
        waitUntil([this] {
            for (const std::weak_ptr<HttpClient>& seen : clients)
                if (const auto client = seen.lock(); client && client->runningRequests() > 0)
                    return false;
            return true;
        });
        // The clients' connections close once their deletion has been handled, so the server stops at once.
        root.reset();
        drainEvents();
    }

    // The root, showing the registration and account pages, with the application's metadata
    // download and notice check or ones that count their calls.
    void makeAccountRoot(bool applicationHooks = false)
    {
        auto pages = [this, applicationHooks](const AppContext& context) {
            OnlinePageHooks hooks{[this](QWidget& page, std::function<void(QWidget&)> then) {
                                      ++metadataLoads;
                                      if (then)
                                          then(page);
                                  },
                                  [this](QWidget&) { ++noticeChecks; }};
            if (applicationHooks)
                hooks = onlinePageHooks(context);
            QMap<QString, AppRouter::PageFactory> all = registrationPages(context, hooks);
            all.insert(accountPages(context, hooks));
            return all;
        };
        root = makeHost(pages, [this] { return hashtable; });
        HttpClients& held = root->context().services.clients;
        clients = {held.serviceClient(), held.accountClient()};
        root->context().blocs.userAuth.listen(
            root.get(), [this, &held](const UserAuthState&) { clients.push_back(held.accountClient()); });
        root->resize(900, 640);
        root->show();
        drainEvents();
    }

    // Sets the HTTP time-outs, a JSON object of seconds, as a user would in the preferences; the
    // clients read them at every request.
    void setTimeouts(const char* seconds) { prefs.writeText(prefkeys::httpTimeouts, QString::fromLatin1(seconds)); }

    const AppContext& context() const { return root->context(); }
    AppRouter& router() const { return root->app().router(); }
    HashKeyStore& keyStore() const { return context().stores.hashKeyStore(); }
    QString snackBar() const { return root->app().messenger().currentText(); }
    // Takes the snack bar shown now away, so the next one shows at once.
    void dismissSnackBar() { clock.advance(std::chrono::seconds(7)); }

    // "Bearer " and a token of the user 42 whose account was made at `ctime`, expiring at `exp`.
    QString bearer(qint64 exp = 4102444800, const QString& ctime = QStringLiteral("2026-01-01T09:00:00")) const
    {
        return QStringLiteral("Bearer ") +
               jwtWith(QStringLiteral(R"({"exp":%1,"dat":{"id":42,"email":"ana@example.test","ctime":"%2"}})")
                           .arg(exp)
                           .arg(ctime)
                           .toUtf8());
    }
    void signIn(const QString& token)
    {
        context().blocs.userAuth.add(AuthTokenReceived{token});
        drainEvents();
    }

    template <class Page>
    Page* go(const QString& location)
    {
        router().go(location);
        drainEvents();
        return qobject_cast<Page*>(router().currentPage());
    }
    template <class Page>
    Page* current() const
    {
        return qobject_cast<Page*>(router().currentPage());
    }
    QString location() const { return router().currentLocation(); }

    AccountTextField* field(const char* name) const
    {
        auto* edit = router().currentPage()->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit ? qobject_cast<AccountTextField*>(edit->parentWidget()) : nullptr;
    }
    void type(const char* name, const QString& text) const
    {
        AccountTextField* target = field(name);
        target->edit().clear();
        target->edit().insert(text);
    }
    void click(const char* name)
    {
        auto* button = router().currentPage()->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
        drainEvents();
    }
    // Waits for the fake server's answer to reach the page.
    bool waitForRequests(std::size_t count)
    {
        const bool got = waitUntil([&] { return server.received().size() >= count; });
        // The answer travels back after the request was recorded.
        waitUntil([&] {
            return context().services.clients.serviceClient()->runningRequests() == 0 &&
                   context().services.clients.accountClient()->runningRequests() == 0;
        });
        drainEvents();
        return got;
    }

    // Every log entry that holds one of `secrets`.
    QStringList leaks(const QStringList& secrets) const
    {
        QStringList found;
        for (const LogEntry& entry : logger.history())
            for (const QString& secret : secrets)
                if (!secret.isEmpty() && (entry.message.contains(secret) || entry.error.contains(secret)))
                    found << entry.message;
        return found;
    }

    FakeServer server;
    ScopedServerOrigin origin{server.base()};
    BoxStore boxes{dir.path()};
    std::shared_ptr<Box> hashtable = boxes.openBox(QStringLiteral("hashtable"));
    FakeUrlLauncher launcher;
    int metadataLoads = 0;
    int noticeChecks = 0;
    std::unique_ptr<PageHost> root;
    // Every client the root has made, to wait for their requests at the end.
    std::vector<std::weak_ptr<HttpClient>> clients;
};

}  // namespace qv::testing
