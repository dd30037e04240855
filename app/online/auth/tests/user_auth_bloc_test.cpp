/*
 * Checks how the auth bloc turns each received token into a state, writes it to the vault first,
 * and clears it on sign-out. It also checks that an expiry that is no number is reported without
 * changing the state, that a stored token is replayed at start, and that a plain token left in the
 * preference file moves to the vault or is dropped. Each test shares one fixture of preference
 * store, fake vault, fake clock and logger.
 */
#include "core/base/uncaught.h"
#include "core/logger/app_logger.h"
#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"
#include "online/auth/auth_token_preference.h"
#include "online/auth/user_auth_bloc.h"
#include "online/auth/user_auth_wiring.h"
#include "online/http/http_clients.h"
#include "online/endpoints/testing/qstring_printer.h"
#include "platform/token_vault/testing/fake_token_vault.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Builds a token from a fixed header, the given payload and a fixed signature, none of which the
// code checks.
QString jwtWith(const QByteArray& payload)
{
    const auto part = [](const QByteArray& bytes) {
        return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part(R"({"alg":"HS256","typ":"JWT"})") + "." + part(payload) + ".c2lnbmF0dXJl";
}

class UserAuthTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PreferenceStore store{dir.filePath(QStringLiteral("prefs.ini"))};
    FakeTokenVault vault;
    testing::FakeClock clock;
    AppLogger logger{AppLoggerSettings{.useConsoleLogs = false}, clock};
    AuthTokenPreference preference{store, vault, logger};

    // Whole seconds of the fake clock, the unit expiry is compared in.
    qint64 now() const { return clock.now().toSecsSinceEpoch(); }
    QString bearerExpiringAt(qint64 exp) const
    {
        return "Bearer " +
               jwtWith(QStringLiteral(R"({"exp":%1,"dat":{"id":42,"email":"ana@example.test"}})").arg(exp).toUtf8());
    }
    // Draining the event loop lets the bloc handle the event before its state is read.
    UserAuthState after(UserAuthBloc& bloc, UserAuthEvent event)
    {
        bloc.add(std::move(event));
        testing::drainEvents();
        return bloc.state();
    }
};

TEST_F(UserAuthTest, TokenStates)
{
    struct Case {
        const char* name;
        QString token;
        int status;
    };
    // now > exp means expired, so exp = now - 1 is expired and exp = now is still signed in.
    // "YWJjZ" has length 5, 1 modulo 4, so it is refused as illegal base64 and the state is
    // invalid.
    const Case kCases[] = {
        {"expired a second ago", bearerExpiringAt(now() - 1), UserAuthState::expired},
        {"expires this second", bearerExpiringAt(now()), UserAuthState::signedIn},
        {"expires in an hour", bearerExpiringAt(now() + 3600), UserAuthState::signedIn},
        {"no expiry", "Bearer " + jwtWith(R"({"dat":{"id":"u1"}})"), UserAuthState::signedIn},
        {"empty", "", UserAuthState::signedOut},
        {"no Bearer", jwtWith("{}"), UserAuthState::signedOut},
        {"two parts", "Bearer a.b", UserAuthState::invalid},
        {"payload 1 mod 4", "Bearer a.YWJjZ.c", UserAuthState::invalid},
        {"payload not JSON", "Bearer " + jwtWith("nope"), UserAuthState::invalid},
        {"payload a list", "Bearer " + jwtWith("[1]"), UserAuthState::invalid},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh bloc shares the one preference, whose last known token differs from case to
        // case, so each case writes to the vault.
        UserAuthBloc bloc(preference, clock);
        const UserAuthState state = after(bloc, AuthTokenReceived{c.token});
        EXPECT_EQ(state.status, c.status);
        EXPECT_EQ(state.token, c.status == UserAuthState::signedIn ? c.token : QString());
        EXPECT_EQ(state.data.has_value(), c.status == UserAuthState::signedIn);
        // Kept before it is read, whatever it holds.
        EXPECT_EQ(vault.secrets().value(QStringLiteral("authToken")), c.token);
    }
}

TEST_F(UserAuthTest, SignedInStateNamesTheUserAndReceivingTheSameTokenWritesOnce)
{
    UserAuthBloc bloc(preference, clock);
    const QString token = bearerExpiringAt(now() + 60);
    const UserAuthState state = after(bloc, AuthTokenReceived{token});
    EXPECT_EQ(signedInUserId(state), QStringLiteral("42"));
    // The preference already knows this token, so no second vault write is made.
    after(bloc, AuthTokenReceived{token});
    EXPECT_EQ(vault.writes(), 1);
    EXPECT_EQ(after(bloc, AuthSignOutRequested{}), UserAuthSignedOut());
    EXPECT_FALSE(vault.secrets().contains(QStringLiteral("authToken")));
}

TEST_F(UserAuthTest, AnExpiryThatIsNoNumberKeepsTheStateAndIsReported)
{
    std::vector<QString> reports;
    // The previous sink is put back before any assertion, so a failing check cannot leave this
    // test's sink in place.
    const UncaughtSink previous =
        setUncaughtSink([&](const QString&, std::exception_ptr error) { reports.push_back(describeException(error)); });
    UserAuthBloc bloc(preference, clock);
    const UserAuthState signedIn = after(bloc, AuthTokenReceived{bearerExpiringAt(now() + 60)});
    // The payload decodes, but isTokenExpired throws on the string expiry; the bloc does not catch
    // it, so the signed-in state stays and the error reaches the sink.
    const UserAuthState state = after(bloc, AuthTokenReceived{"Bearer " + jwtWith(R"({"exp":"soon"})")});
    setUncaughtSink(previous);
    EXPECT_EQ(state, signedIn);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("Invalid expiry."));
}

TEST_F(UserAuthTest, StartReplaysTheStoredTokenAndTheAccountClientFollows)
{
    const QString token = bearerExpiringAt(now() + 60);
    // Written before the bloc exists, so the state can only come from the stored token being read
    // at start.
    vault.write(QStringLiteral("authToken"), token, {});
    HttpClients clients;
    clients.setAccountClient(createAccountClient(UserAuthSignedOut(), logger));
    auto bloc = createUserAuthBloc(preference, clock);
    QObject root;
    bloc->listen(&root, [&](const UserAuthState& state) { onUserAuthChanged(state, clients, logger); });
    testing::drainEvents();
    EXPECT_EQ(bloc->state().status, UserAuthState::signedIn);
    EXPECT_EQ(bloc->state().token, token);
    const std::vector<LogEntry> history = logger.history();
    ASSERT_FALSE(history.empty());
    // The listener's log line is the last entry, so it ran after the replayed token was handled.
    EXPECT_EQ(history.back().message, QStringLiteral("onUserAuthChanged, UserAuthBloc signed in: true"));
}

TEST_F(UserAuthTest, APlainStoredTokenIsMovedIntoTheVaultOrDropped)
{
    const QString token = bearerExpiringAt(now() + 60);
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "vault available" : "no vault");
        vault.setAvailable(available);
        store.writeText(prefkeys::authToken, token);
        QString read;
        // The plain token is answered before read returns, so the check right after sees it.
        preference.read([&](const QString& text) { read = text; });
        EXPECT_EQ(read, token);
        EXPECT_FALSE(store.contains(prefkeys::authToken));
        EXPECT_EQ(vault.secrets().value(QStringLiteral("authToken")), available ? token : QString());
        if (!available) {
            const LogEntry last = logger.history().back();
            EXPECT_EQ(last.level, LogLevel::warning);
            // Skips the seven characters of "Bearer " and looks for a piece of the token itself in
            // the warning.
            EXPECT_FALSE(last.message.contains(token.mid(7, 10)));
            // Next start: nothing is left.
            preference.read([&](const QString& text) { read = text; });
            EXPECT_EQ(read, QString());
        }
    }
}

}  // namespace
}  // namespace qv
