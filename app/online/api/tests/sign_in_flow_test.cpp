/*
 * Drives one sign-in from form to stored token and back through a fake server, and checks call
 * forms, addresses, methods and answer reading. The fixture's server answers the register call
 * with a token it builds and the own-profile path only when an Authorization header is present.
 * The main test signs in on the service client, feeds the token to the auth bloc, lets the
 * listener update the account client, reads the profile, then signs out and checks that the header
 * is gone. It also scans the log and the preference file for any part of the password or token.
 */
#include "core/logger/app_logger.h"
#include "core/preferences/preference_store.h"
#include "online/api/api_call.h"
#include "online/auth/auth_token_preference.h"
#include "online/auth/user_auth_wiring.h"
#include "online/endpoints/server_origin.h"
#include "online/endpoints/testing/qstring_printer.h"
#include "online/http/form_encoding.h"
#include "online/http/http_clients.h"
#include "online/http/request_logger.h"
#include "online/http/testing/fake_server.h"
#include "platform/token_vault/testing/fake_token_vault.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

const char kPassword[] = "Ab1!+&=%";

// Sends with no context and spins the event loop until the answer arrives; if the wait times out,
// value_or gives an empty ApiAnswer so the following assertions fail instead of throwing.
ApiAnswer call(HttpClient& client, ApiCall which, const TextPairs& pathValues, const TextPairs& form)
{
    std::optional<ApiAnswer> got;
    sendApiCall(client, which, pathValues, form, nullptr, [&](const ApiAnswer& answer) { got = answer; });
    EXPECT_TRUE(testing::waitUntil([&] { return got.has_value(); }));
    return got.value_or(ApiAnswer{});
}

class SignInFlowTest : public ::testing::Test {
protected:
    // server is declared before origin, so it is already running when its base address is taken
    // and all calls go to it.
    SignInFlowTest() : origin(server.base())
    {
        // Only the middle part carries data; the first and last parts are fixed text that the
        // client never checks, so any bytes serve.
        const QByteArray payload =
            R"({"exp":4102444800,"dat":{"id":42,"email":"ana@example.test","ctime":"2026-01-05"}})";
        jwt = "eyJhbGciOiJIUzI1NiJ9." +
              payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString() +
              ".U2lnbmF0dXJl";
        server.server().Post("/api/v3/register", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"data":{"item":{"jwt":")" + jwt + R"("}}})", "application/json");
        });
        // Refuses with 401 when no Authorization header came, which is how the check after
        // sign-out sees that the account client dropped the token.
        server.server().Get("/api/v3/user/personal/42", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Authorization").empty()) {
                res.status = 401;
                return;
            }
            res.set_content(R"({"data":{"item":{"id":42,"profileName":"Ana"}}})", "application/json");
        });
    }

    testing::FakeServer server;
    ScopedServerOrigin origin;
    std::string jwt;
    QTemporaryDir dir;
    // dir is declared before store, so the temporary folder exists when the preference file path
    // is built.
    PreferenceStore store{dir.filePath(QStringLiteral("prefs.ini"))};
    FakeTokenVault vault;
    testing::FakeClock clock;
    AppLogger logger{AppLoggerSettings{.useConsoleLogs = false}, clock};
    AuthTokenPreference preference{store, vault, logger};
};

TEST_F(SignInFlowTest, SignInThenReadTheOwnProfile)
{
    HttpClients clients;
    // The root's first clients: the request logger writes headers too.
    const auto requestLogger = std::make_shared<RequestLogger>(logger, RequestLogger::Settings{true});
    clients.setServiceClient(createHttpClient({requestLogger}));
    clients.setAccountClient(createHttpClient({requestLogger}));
    auto bloc = createUserAuthBloc(preference, clock);
    QObject root;
    bloc->listen(&root, [&](const UserAuthState& state) { onUserAuthChanged(state, clients, logger); });

    const TextPairs form = signInForm(QStringLiteral("ana@example.test"), QString::fromUtf8(kPassword));
    // The sign-in address has no placeholder, so passing the form as path values leaves it
    // unchanged.
    const ApiAnswer signedIn = call(*clients.serviceClient(), ApiCall::signIn, form, form);
    ASSERT_EQ(signedIn.status(), 200);
    ASSERT_TRUE(signedIn.item);
    // The bloc only accepts text that starts with "Bearer", so the prefix is added to the token
    // the server sent.
    bloc->add(AuthTokenReceived{QStringLiteral("Bearer ") + signedIn.item->value(QStringLiteral("jwt")).toString()});
    // Lets the bloc handle the event and the listener update the clients before the profile is
    // read.
    testing::drainEvents();
    ASSERT_TRUE(bloc->state().isSignedIn());

    // signedInUserId takes the id from the payload's "dat" object, 42 here, which matches the only
    // profile path the server serves.
    const ApiAnswer profile =
        call(*clients.accountClient(), ApiCall::readProfile, {{"id", signedInUserId(bloc->state())}}, {});
    EXPECT_EQ(profile.status(), 200);
    ASSERT_TRUE(profile.item);
    EXPECT_EQ(profile.item->value(QStringLiteral("profileName")).toString(), QStringLiteral("Ana"));

    const auto received = server.received();
    // Exactly the sign-in and the profile read; any extra request such as a retry would change the
    // count.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].method, "POST");
    // Field order is email, password, then the fixed action, and "@" becomes %40.
    EXPECT_EQ(received[0].body, "email=ana%40example.test&password=Ab1%21%2B%26%3D%25&action=signin");
    EXPECT_FALSE(received[0].hasHeader("Authorization"));
    EXPECT_EQ(received[1].target, "/api/v3/user/personal/42");
    EXPECT_EQ(received[1].header("Authorization"), "Bearer " + jwt);

    // Neither the log nor the preference file holds a secret.
    const QStringList parts = QString::fromStdString(jwt).split(QLatin1Char('.'));
    // Each dot-separated part of the token is checked alone, so a log line holding only the
    // payload part still fails.
    std::vector<QString> secrets{QString::fromUtf8(kPassword), QStringLiteral("Bearer")};
    secrets.insert(secrets.end(), parts.begin(), parts.end());
    for (const LogEntry& entry : logger.history()) {
        for (const QString& secret : secrets)
            EXPECT_FALSE(entry.message.contains(secret)) << entry.message.toStdString();
    }
    QFile file(store.filePath());
    // When the file cannot be opened the text is empty and these checks pass.
    const QString raw = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    for (const QString& secret : secrets)
        EXPECT_FALSE(raw.contains(secret)) << raw.toStdString();

    // Signed out, the account client carries no token.
    bloc->add(AuthSignOutRequested{});
    testing::drainEvents();
    EXPECT_EQ(call(*clients.accountClient(), ApiCall::readProfile, {{"id", "42"}}, {}).status(), 401);
    EXPECT_FALSE(server.received().back().hasHeader("Authorization"));
}

TEST(ApiCall, FormsAddressesAndMethods)
{
    ScopedServerOrigin origin(ServerOrigin{"https", "www.quarvello.com", 443});
    struct Case {
        ApiCall call;
        TextPairs form;
        const char* method;
        const char* url;
        QByteArray body;
    };
    // changeProfile puts "action" first while changePassword puts it last, and a space is written
    // as %20, not "+".
    const Case kCases[] = {
        {ApiCall::signUp, signUpForm("a@b.test"), "POST", "https://www.quarvello.com/api/v3/register",
         "email=a%40b.test&action=signup"},
        {ApiCall::forgotPassword, forgotPasswordForm("a@b.test"), "POST", "https://www.quarvello.com/api/v3/register",
         "email=a%40b.test&action=forgot"},
        {ApiCall::emailVerification, emailVerificationForm("9", "a@b.test", "123456"), "PUT",
         "https://www.quarvello.com/api/v3/emailverify/9", "id=9&email=a%40b.test&code=123456"},
        {ApiCall::changePassword, changePasswordForm("42", "o", "n", "n"), "PUT",
         "https://www.quarvello.com/api/v3/user/personal/42",
         "id=42&oldpassword=o&newpassword1=n&newpassword2=n&action=changepassword"},
        {ApiCall::changeProfile, changeProfileForm("42", "Ana", "Hi there"), "POST",
         "https://www.quarvello.com/api/v3/user/personal/42",
         "action=changeprofile&id=42&profileName=Ana&profileBio=Hi%20there"},
        {ApiCall::supportRequest, supportRequestForm("", "t", "x"), "POST",
         "https://www.quarvello.com/ulo/v1/personal/support", "orderId=&title=t&text=x"},
        {ApiCall::deleteAccount, {{"id", "42"}}, "DELETE", "https://www.quarvello.com/api/v3/user/personal/42", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(methodOf(c.call), QByteArray(c.method));
        EXPECT_EQ(apiCallUrl(c.call, c.form).toString(QUrl::FullyEncoded), QString::fromUtf8(c.url));
        if (methodOf(c.call) != "DELETE") {
            EXPECT_EQ(encodeForm(c.form), c.body);
        }
    }
}

TEST(ApiCall, AnswersAndErrors)
{
    struct Case {
        const char* body;
        bool item;
        std::optional<qint64> code;
        bool decodeError;
    };
    const Case kCases[] = {
        {R"({"data":{"item":{"id":3,"expried":"2026-01-05 10:00"}}})", true, std::nullopt, false},
        {R"({"code":-2,"message":"email exists"})", false, -2, false},
        {"<html>bad gateway</html>", false, std::nullopt, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.body);
        // Every case has status 400, so the item, error code and decode error are read from the
        // body whatever the status.
        const ApiAnswer answer = readApiAnswer({true, 400, "Bad Request", {}, c.body, {}});
        EXPECT_EQ(answer.item.has_value(), c.item);
        EXPECT_EQ(answer.errorCode, c.code);
        EXPECT_EQ(!answer.decodeError.isEmpty(), c.decodeError);
    }
}

}  // namespace
}  // namespace qv
