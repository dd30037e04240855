/*
 * Drives the registration pages end to end through the router against a local HTTP server, then
 * checks the snack bar, route location, preferences, key store, vault and log. The fixture answers
 * every POST to the register endpoint with the status, body and optional Location header last set,
 * and can hold that answer back. Tests type into fields and press buttons by object name, and
 * advance the test clock instead of waiting for delays. Tests that need a request with no answer
 * point the server origin at a silent server and shorten the timeouts.
 */
#include "core/controls/markdown_text.h"
#include "core/preferences/hash_key_store.h"
#include "core/preferences/pref_keys.h"
#include "online/account/personal_center_page.h"
#include "online/account_controls/account_page_frame.h"
#include "online/account_controls/email_domains.h"
#include "online/account_controls/testing/account_test_world.h"
#include "online/register/activation_page.h"
#include "online/register/forgot_password_page.h"
#include "online/register/registration_page.h"
#include "online/register/sign_in_page.h"
#include "online/register/sign_up_page.h"
#include "online/http/testing/silent_server.h"
#include "online/endpoints/testing/qstring_printer.h"
#include "testing/qt/screenshots.h"
#include "testing/qt/watched_fifo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>
#include <thread>

namespace qv {
namespace {

using namespace std::chrono_literals;

class RegistrationPagesTest : public ::testing::Test, protected testing::AccountTestWorld {
protected:
    // The handler reads the fixture's fields on the server thread. held is atomic because the test
    // clears it while a request is waiting.
    void SetUp() override
    {
        // The server's thread reads the answer; tests set it between requests only.
        server.server().Post("/api/v3/register", [this](const httplib::Request&, httplib::Response& res) {
            // Polls every 5 ms, up to 1000 times, so a held answer goes out anyway after about 5
            // s.
            for (int waited = 0; held && waited < 1000; ++waited)
                std::this_thread::sleep_for(5ms);
            res.status = registerStatus;
            if (!redirectTo.empty())
                res.set_header("Location", redirectTo);
            res.set_content(registerBody, "application/json");
        });
        makeAccountRoot();
    }

    // The sign-in answer: 200 with a token, or `status` with an error object.
    void answerSignIn(int status)
    {
        // The 200 body carries the fixture token without its first seven characters, the "Bearer "
        // prefix. A successful sign-in should therefore store exactly token.
        answerRegister(status, status == 200 ? R"({"data":{"item":{"jwt":")" + token.mid(7).toStdString() + R"("}}})"
                                             : std::string(R"({"code":-1,"message":"wrong password"})"));
    }
    void answerRegister(int status, const std::string& body)
    {
        registerStatus = status;
        registerBody = body;
    }

    // 500 until a test sets an answer, so a request the test did not prepare fails.
    int registerStatus = 500;
    // Where a redirecting answer sends the request ("": no Location).
    std::string redirectTo;
    std::string registerBody;
    // While set, the server holds its answer back (for at most 5 s).
    std::atomic<bool> held = false;

    const QString password = QStringLiteral("Ab1!+&=%");
    const QString token = bearer();
};

TEST_F(RegistrationPagesTest, LandingPageFollowsTheSignInState)
{
    // Signed out, the fresh landing page offers the five signed-out items.
    auto* page = go<RegistrationPage>(QStringLiteral("/register"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->menuItems(), (std::vector<MenuTool>{MenuTool::signin, MenuTool::signup, MenuTool::forgot,
                                                        MenuTool::verifybyemail, MenuTool::help}));
    EXPECT_TRUE(page->welcome().toPlainText().contains(QStringLiteral("Welcome")));
    // One download only: the constructor's build ran before the first frame and started none; the
    // hook after the first frame did.
    EXPECT_EQ(metadataLoads, 1);
    testing::saveScreens(*root, QStringLiteral("register-landing"));

    // A link of the welcome text opens its registration page.
    Q_EMIT page->welcome().anchorClicked(QUrl(QStringLiteral("/register/activation?redirect=/register/signin")));
    testing::drainEvents();
    // The link's query is kept, with its slashes percent-encoded in the location.
    EXPECT_EQ(location(), QStringLiteral("/register/activation?redirect=%2Fregister%2Fsignin"));

    page = go<RegistrationPage>(QStringLiteral("/register"));
    const int loads = metadataLoads;
    // Signing in rebuilds the page through the sign-in state listener, which changes the menu and
    // the greeting and starts one more download.
    signIn(bearer(4102444800, QStringLiteral("2026-01-04T10:00:00")));
    EXPECT_EQ(page->menuItems(), (std::vector<MenuTool>{MenuTool::account, MenuTool::help}));
    EXPECT_TRUE(page->welcome().toPlainText().contains(QStringLiteral("Together for 0 days")));
    EXPECT_EQ(metadataLoads, loads + 1);  // the new build starts the download again
    testing::saveScreens(*root, QStringLiteral("register-landing-signed-in"));

    // Help goes to the launcher rather than the router; account then routes to the personal
    // centre.
    page->frame().menu()->buildMenu()->findChild<QAction*>(QStringLiteral("help"))->trigger();
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(launcher.launched[0].path(), QStringLiteral("/qvodoc/en/register"));
    page->frame().menu()->buildMenu()->findChild<QAction*>(QStringLiteral("account"))->trigger();
    testing::drainEvents();
    EXPECT_EQ(location(), QStringLiteral("/account"));
}

TEST_F(RegistrationPagesTest, TheWelcomeTextOpensNoImageTheTokenNames)
{
    // opened() on the watcher tells whether anything opened the FIFO path. Any image load of the
    // address below would show up there.
    const QString fifo = QDir(dir.path()).filePath(QStringLiteral("avatar.png"));
    testing::WatchedFifo watched(fifo);
    // The address holds markdown and HTML images pointing at the FIFO and at a device file. It
    // reaches the welcome text through the token's "dat" object.
    const QString email = QStringLiteral("![x](file://%1)<img src=\"%1\">![z](/dev/zero)").arg(fifo);
    auto* page = go<RegistrationPage>(QStringLiteral("/register"));
    ASSERT_NE(page, nullptr);
    signIn(QStringLiteral("Bearer ") +
           testing::jwtWith(
               QJsonDocument(
                   QJsonObject{{"exp", qint64(4102444800)},
                               {"dat", QJsonObject{{"id", 42}, {"email", email}, {"ctime", "2026-01-01T09:00:00"}}}})
                   .toJson(QJsonDocument::Compact)));
    // Painting the page is where the text would load its images, so the check on the watcher
    // follows a grab.
    root->grab();
    testing::drainEvents();
    // The text shows, the images in it as frames (object characters).
    EXPECT_TRUE(page->welcome().toPlainText().startsWith(QStringLiteral("Welcome \uFFFC")))
        << page->welcome().toPlainText().toStdString();
    EXPECT_FALSE(watched.opened());
}

class RegistrationMetadataTest : public ::testing::Test, protected testing::AccountTestWorld {};

TEST_F(RegistrationMetadataTest, TheLandingPageDownloadsTheMetadataWhoseDomainsTheFormsOffer)
{
    // Both paths serve the same metadata. The landing page downloads it, and the maildomain keys
    // become the sign-up field's suggestions.
    for (const char* path : {"/app/quarvello/matedata.json", "/ulo/v1/textfile"})
        server.server().Get(path, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"maildomain":{"mail.test":1,"box.test":1}})", "application/json");
        });
    makeAccountRoot(true);
    go<RegistrationPage>(QStringLiteral("/register"));
    // The download ends by storing the text under "matedata". The test waits for that and for both
    // requests before opening sign-up.
    ASSERT_TRUE(testing::waitUntil([&] { return prefs.readText(QStringLiteral("matedata")).has_value(); }));
    waitForRequests(2);
    auto* signUp = go<SignUpPage>(QStringLiteral("/register/signup"));
    EXPECT_EQ(signUp->suggestions().domains(), (QStringList{QStringLiteral("mail.test"), QStringLiteral("box.test")}));
}

TEST_F(RegistrationPagesTest, SignInChecksTheFieldsThenTheRequest)
{
    prefs.writeText(prefkeys::email, QStringLiteral("last@example.test"));
    ASSERT_NE(go<SignInPage>(QStringLiteral("/register/signin")), nullptr);
    EXPECT_EQ(field("email")->text(), QStringLiteral("last@example.test"));
    testing::saveScreens(*root, QStringLiteral("register-signin"));

    // An address without a top-level domain and a password the rule rejects: both fields show
    // errors, and nothing reaches the server.
    type("email", QStringLiteral("ana@example"));
    type("password", QStringLiteral("Abcd1234"));
    click("submit");
    EXPECT_EQ(snackBar(), QStringLiteral("formValidtion, failure."));
    EXPECT_EQ(field("email")->errorText(), QStringLiteral("input email err:validation failure"));
    EXPECT_EQ(field("password")->errorText(), QStringLiteral("input password err:validation failure"));
    EXPECT_TRUE(server.received().empty());
    testing::saveScreens(*root, QStringLiteral("register-signin-error"));

    // At most eight characters can be typed, and the password shows only on request.
    field("password")->edit().clear();
    // Nine characters are typed and eight are kept, the field's maxLength.
    QTest::keyClicks(&field("password")->edit(), QStringLiteral("Ab1!efghi"));
    EXPECT_EQ(field("password")->text(), QStringLiteral("Ab1!efgh"));
    EXPECT_FALSE(field("password")->textVisible());
    // The edit's first action toggles whether the password shows.
    field("password")->edit().actions().first()->trigger();
    EXPECT_TRUE(field("password")->textVisible());
}

TEST_F(RegistrationPagesTest, RefusedSignInChangesNothing)
{
    // A 401 shows the generic failure and stores neither the address nor a token. No redirect
    // follows even three seconds later.
    answerSignIn(401);
    go<SignInPage>(QStringLiteral("/register/signin"));
    type("email", QStringLiteral("ana@example.test"));
    type("password", password);
    click("submit");
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(snackBar(), QStringLiteral("request failure"));
    EXPECT_FALSE(context().blocs.userAuth.state().isSignedIn());
    EXPECT_FALSE(prefs.readText(prefkeys::email).has_value());
    clock.advance(3s);
    EXPECT_EQ(location(), QStringLiteral("/register/signin"));
}

TEST_F(RegistrationPagesTest, SignInStoresTheTokenAndGoesOnAfterTwoSeconds)
{
    struct Case {
        const char* location;
        const char* target;
    };
    // Without redirecto the target is the personal centre; with it, the decoded parameter.
    const Case kCases[] = {
        {"/register/signin", "/account"},
        {"/register/signin?redirecto=%2Faccount%2Fprofile", "/account/profile"},
    };
    answerSignIn(200);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.location);
        const std::size_t before = server.received().size();
        go<SignInPage>(QString::fromUtf8(c.location));
        type("email", QStringLiteral("ana@example.test"));
        type("password", password);
        click("submit");
        ASSERT_TRUE(waitForRequests(before + 1));
        // The form is URL-encoded, so the password's special characters come out percent-escaped.
        EXPECT_EQ(server.received().back().body, "email=ana%40example.test&password=Ab1%21%2B%26%3D%25&action=signin");
        EXPECT_EQ(snackBar(), QStringLiteral("request success, redirecto Personal Center"));
        EXPECT_EQ(prefs.readText(prefkeys::email), QStringLiteral("ana@example.test"));
        ASSERT_TRUE(context().blocs.userAuth.state().isSignedIn());
        EXPECT_EQ(vault.secrets().value(QStringLiteral("authToken")), token);
        // The redirect waits for kRedirectDelay: the location does not change until the clock
        // advances two seconds.
        EXPECT_EQ(location(), QString::fromUtf8(c.location));
        clock.advance(2s);
        testing::drainEvents();
        EXPECT_EQ(location(), QString::fromUtf8(c.target));
        // The account page reads the profile (which this server does not have).
        ASSERT_TRUE(waitForRequests(before + 2));
        // Signing out between cases makes each case start signed out and removes the token from
        // the vault.
        context().blocs.userAuth.add(AuthSignOutRequested{});
        testing::drainEvents();
        dismissSnackBar();
    }
    // Neither the password nor the token reached the log; the redirect did.
    const QStringList parts = token.mid(7).split(QLatin1Char('.'));
    EXPECT_EQ(leaks({password, QStringLiteral("Bearer "), parts[1], parts[2]}), QStringList());
    EXPECT_FALSE(leaks({QStringLiteral("---signin-ok-redirecto:/account/profile")}).isEmpty());
    // Signed out, the vault holds no token.
    EXPECT_FALSE(vault.secrets().contains(QStringLiteral("authToken")));
}

TEST_F(RegistrationPagesTest, ASignInAnsweredAfterThePageClosedStillSignsIn)
{
    answerSignIn(200);
    // Held, the answer arrives only after the test has moved to the landing page, so the sign-in
    // page is destroyed by then.
    held = true;
    go<SignInPage>(QStringLiteral("/register/signin"));
    type("email", QStringLiteral("ana@example.test"));
    type("password", password);
    click("submit");
    // Waits for the server to have the request, so the held answer is still pending when the page
    // changes.
    ASSERT_TRUE(testing::waitUntil([&] { return server.received().size() == 1; }));
    go<RegistrationPage>(QStringLiteral("/register"));
    held = false;
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(snackBar(), QStringLiteral("request success, redirecto Personal Center"));
    ASSERT_TRUE(context().blocs.userAuth.state().isSignedIn());
    EXPECT_EQ(vault.secrets().value(QStringLiteral("authToken")), token);
    // No page is left to redirect from.
    clock.advance(2s);
    testing::drainEvents();
    // The sign-in page's QPointer is null by the time its success handler runs, so no redirect was
    // scheduled and the landing page stays.
    EXPECT_EQ(location(), QStringLiteral("/register"));
}

TEST_F(RegistrationPagesTest, ARegistrationCallWithoutAnswerShowsTheFailure)
{
    // Long enough that the presses below and the pictures land while the request still runs,
    // however slow the machine.
    setTimeouts(R"({"stall": 2, "total": 2})");
    // The silent server's origin replaces the real one for the scope of this test, so every page's
    // call goes there.
    testing::SilentServer silent;
    const ScopedServerOrigin elsewhere(silent.base());
    struct Case {
        const char* location;
        const char* field;
        const char* button;
    };
    constexpr Case kCases[] = {
        {"/register/signin", "email", "submit"},
        {"/register/signup", "email", "signup"},
        {"/register/forgot", "email", "submit"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.location);
        // The three pages differ in type, so the test asks only for a widget and checks the
        // location.
        go<QWidget>(QString::fromUtf8(c.location));
        type(c.field, QStringLiteral("ana@example.test"));
        if (QString::fromUtf8(c.location).endsWith(QStringLiteral("signin")))
            type("password", password);
        click(c.button);
        // waitUntil polls, because the failure appears only once the request's time limit runs
        // out.
        ASSERT_TRUE(testing::waitUntil([&] { return snackBar() == QStringLiteral("request failure"); }));
        EXPECT_EQ(location(), QString::fromUtf8(c.location));
        EXPECT_FALSE(context().blocs.userAuth.state().isSignedIn());
        if (QString::fromUtf8(c.location).endsWith(QStringLiteral("signin")))
            testing::saveScreens(*root, QStringLiteral("register-signin-no-answer"));
        dismissSnackBar();
    }
    // One connection for each page's single press.
    EXPECT_EQ(silent.connections(), 3);
}

TEST_F(RegistrationPagesTest, AnAnswerWithoutWhatItShouldHoldIsAFailure)
{
    struct Case {
        const char* location;
        const char* button;
        int status;
    };
    constexpr Case kCases[] = {
        {"/register/signin", "submit", 200},
        {"/register/forgot", "submit", 201},
        {"/register/signup", "signup", 201},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.location);
        // An empty object holds neither a token nor an item, so every page must report failure,
        // stay put and store no record.
        answerRegister(c.status, "{}");
        go<QWidget>(QString::fromUtf8(c.location));
        type("email", QStringLiteral("ana@example.test"));
        if (QString::fromUtf8(c.location).endsWith(QStringLiteral("signin")))
            type("password", password);
        const std::size_t before = server.received().size();
        click(c.button);
        ASSERT_TRUE(waitForRequests(before + 1));
        EXPECT_EQ(snackBar(), QStringLiteral("request failure"));
        EXPECT_EQ(location(), QString::fromUtf8(c.location));
        EXPECT_FALSE(context().blocs.userAuth.state().isSignedIn());
        // An id of 0 in the key store means no pending record.
        EXPECT_EQ(keyStore().read(HashKey::evcId).toInteger(), 0);
        dismissSnackBar();
    }
}

TEST_F(RegistrationPagesTest, EmailFieldOffersTheDomains)
{
    auto* page = go<SignUpPage>(QStringLiteral("/register/signup"));
    ASSERT_NE(page, nullptr);
    // Typing after the @ narrows the offered domains; choosing one completes the address.
    QTest::keyClicks(&field("email")->edit(), QStringLiteral("ana@g"));
    EXPECT_EQ(page->suggestions().offered(), QStringList{QStringLiteral("gmail.com")});
    page->suggestions().choose(QStringLiteral("gmail.com"));
    EXPECT_EQ(field("email")->text(), QStringLiteral("ana@gmail.com"));
}

TEST_F(RegistrationPagesTest, SignUpStoresThePendingVerificationOrSaysWhy)
{
    struct Case {
        int status;
        const char* body;
        const char* message;
        bool stored;
    };
    // A code -2 refusal gets the fixed text, another code shows the server's message, and a 201
    // with an item stores the record and goes to the activation page.
    const Case kCases[] = {
        {409, R"({"code":-2,"message":"email exists"})", "exist email", false},
        {400, R"({"code":-5,"message":"too many requests"})", "too many requests", false},
        {201, R"({"data":{"item":{"id":77,"expried":"2026-01-05 09:30:00"}}})",
         "signup success, redirecto verifyByEmail", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        answerRegister(c.status, c.body);
        go<SignUpPage>(QStringLiteral("/register/signup"));
        if (c.stored)
            testing::saveScreens(*root, QStringLiteral("register-signup"));
        type("email", QStringLiteral("new@example.test"));
        const std::size_t before = server.received().size();
        click("signup");
        ASSERT_TRUE(waitForRequests(before + 1));
        // Sign-up sends only the address and the action.
        EXPECT_EQ(server.received().back().body, "email=new%40example.test&action=signup");
        EXPECT_EQ(snackBar(), QString::fromUtf8(c.message));
        EXPECT_EQ(keyStore().read(HashKey::evcId).toInteger(), c.stored ? 77 : 0);
        EXPECT_EQ(location(), c.stored ? QStringLiteral("/register/activation") : QStringLiteral("/register/signup"));
        dismissSnackBar();
    }
    // After the loop, the address of the last, successful case remains stored.
    EXPECT_EQ(keyStore().read(HashKey::evcEmail).toString(), QStringLiteral("new@example.test"));
    testing::saveScreens(*root, QStringLiteral("register-activation-filled"));

    // An empty field fails validation before any request is sent.
    go<SignUpPage>(QStringLiteral("/register/signup"));
    click("signup");
    EXPECT_EQ(snackBar(), QStringLiteral("formValidtion, failure."));
    EXPECT_EQ(field("email")->errorText(), QStringLiteral("input email err:Empty"));
    testing::saveScreens(*root, QStringLiteral("register-signup-error"));
}

TEST_F(RegistrationPagesTest, ForgottenPasswordLeadsToTheVerification)
{
    // A 500 with a body that is not JSON fails and stores nothing. The same page then succeeds on
    // a second press without being reopened.
    answerRegister(500, "oops");
    go<ForgotPasswordPage>(QStringLiteral("/register/forgot"));
    testing::saveScreens(*root, QStringLiteral("register-forgot"));
    type("email", QStringLiteral("ana@example.test"));
    click("submit");
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(snackBar(), QStringLiteral("request failure"));
    EXPECT_EQ(keyStore().read(HashKey::evcId).toInteger(), 0);
    EXPECT_EQ(location(), QStringLiteral("/register/forgot"));
    dismissSnackBar();

    answerRegister(201, R"({"data":{"item":{"id":9,"expried":"2026-01-05 09:30:00"}}})");
    click("submit");
    ASSERT_TRUE(waitForRequests(2));
    // The forgot request carries action=forgot and stores the id and expiry from the answer's
    // item.
    EXPECT_EQ(server.received().back().body, "email=ana%40example.test&action=forgot");
    EXPECT_EQ(snackBar(), QStringLiteral("request success, redirecto emailverfiy"));
    EXPECT_EQ(keyStore().read(HashKey::evcId).toInteger(), 9);
    EXPECT_EQ(keyStore().read(HashKey::evcExpired).toString(), QStringLiteral("2026-01-05 09:30:00"));
    EXPECT_EQ(location(), QStringLiteral("/register/activation"));
}

TEST_F(RegistrationPagesTest, VerificationSendsTheCodeAndForgetsTheRecord)
{
    go<ActivationPage>(QStringLiteral("/register/activation"));
    // With no pending record, the number field starts empty, so the code press fails validation on
    // that field.
    EXPECT_EQ(field("number")->text(), QString());
    testing::saveScreens(*root, QStringLiteral("register-activation"));
    click("verification");
    EXPECT_EQ(snackBar(), QStringLiteral("formValidtion, failure."));
    EXPECT_EQ(field("number")->errorText(), QStringLiteral("input integer err:Empty"));
    testing::saveScreens(*root, QStringLiteral("register-activation-error"));
    dismissSnackBar();

    keyStore().write(HashKey::evcId, 9);
    keyStore().write(HashKey::evcEmail, QStringLiteral("ana@example.test"));
    keyStore().write(HashKey::evcExpired, QStringLiteral("2026-01-05 09:30:00"));
    int status = 410;
    // The server thread reads status on each request. The first press meets a 410, which leaves
    // the record in place.
    server.server().Put("/api/v3/emailverify/9", [&status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content("{}", "application/json");
    });
    go<ActivationPage>(QStringLiteral("/register/activation"));
    // The page fills the number and the read-only expiry from the stored record.
    EXPECT_EQ(field("number")->text(), QStringLiteral("9"));
    EXPECT_EQ(field("expired")->text(), QStringLiteral("2026-01-05 09:30:00"));
    EXPECT_TRUE(field("expired")->edit().isReadOnly());
    type("code", QStringLiteral("012345"));
    click("verification");
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(snackBar(), QStringLiteral("request failure"));
    EXPECT_EQ(keyStore().read(HashKey::evcId).toInteger(), 9);
    dismissSnackBar();

    status = 200;
    click("verification");
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(server.received().back().method, "PUT");
    // The PUT goes to the record's id path and carries the id, the address and the code. Success
    // removes every key of the record and goes home.
    EXPECT_EQ(server.received().back().body, "id=9&email=ana%40example.test&code=012345");
    EXPECT_EQ(snackBar(), QStringLiteral("request success, redirecto /home"));
    EXPECT_EQ(keyStore().read(HashKey::evcId).toInteger(), 0);
    EXPECT_FALSE(hashtable->contains(QStringLiteral("evcEmail")));
    EXPECT_EQ(location(), QStringLiteral("/home"));
}

TEST_F(RegistrationPagesTest, ACallRedirectedToAnotherOriginIsNotSentThere)
{
    // A second server on another origin; it must receive nothing.
    testing::FakeServer other;
    for (const char* path : {"/stolen"}) {
        other.server().Post(
            path, [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
        other.server().Put(
            path, [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    }
    // The register answers and the verification answer all redirect there, with 307 or 308 per
    // case. Both statuses would resend the same method and body.
    redirectTo = other.base().toString().toStdString() + "/stolen";
    std::atomic<int> verifyStatus = 307;
    server.server().Put("/api/v3/emailverify/9", [&](const httplib::Request&, httplib::Response& res) {
        res.status = verifyStatus;
        res.set_header("Location", redirectTo);
    });
    // A stored record lets the activation case send its verification.
    keyStore().write(HashKey::evcId, 9);
    keyStore().write(HashKey::evcEmail, QStringLiteral("ana@example.test"));
    struct Case {
        const char* location;
        const char* button;
        int status;
    };
    constexpr Case kCases[] = {
        {"/register/signin", "submit", 307},
        {"/register/signup", "signup", 308},
        {"/register/forgot", "submit", 307},
        {"/register/activation", "verification", 308},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.location);
        registerStatus = c.status;
        verifyStatus = c.status;
        go<QWidget>(QString::fromUtf8(c.location));
        const QString where = QString::fromUtf8(c.location);
        if (where.endsWith(QStringLiteral("activation"))) {
            type("code", QStringLiteral("012345"));
        } else {
            type("email", QStringLiteral("ana@example.test"));
            if (where.endsWith(QStringLiteral("signin")))
                type("password", password);
        }
        const std::size_t before = server.received().size();
        click(c.button);
        ASSERT_TRUE(waitForRequests(before + 1));
        EXPECT_EQ(snackBar(), QStringLiteral("request failure"));
        EXPECT_EQ(location(), where);
        // The failure is logged last, naming the origin that was not followed.
        ASSERT_FALSE(logger.history().empty());
        EXPECT_TRUE(logger.history().back().message.endsWith(
            QStringLiteral("request failed: redirect to another origin not followed: ") + other.base().toString()))
            << logger.history().back().message.toStdString();
        dismissSnackBar();
    }
    EXPECT_TRUE(other.received().empty());
    EXPECT_FALSE(context().blocs.userAuth.state().isSignedIn());
    // Even through the failed redirects, the password reached no log line.
    EXPECT_TRUE(leaks({password}).isEmpty());
}

TEST_F(RegistrationPagesTest, OnePressAtATimeAndTheFormComesBack)
{
    // Long enough that the presses below and the pictures land while the request still runs,
    // however slow the machine.
    setTimeouts(R"({"stall": 2, "total": 2})");
    testing::SilentServer silent;
    const ScopedServerOrigin elsewhere(silent.base());
    go<SignInPage>(QStringLiteral("/register/signin"));
    type("email", QStringLiteral("ana@example.test"));
    type("password", password);
    // The button and the progress widget are found by their object names on the current page.
    auto* submit = router().currentPage()->findChild<QPushButton*>(QStringLiteral("submit"));
    auto* progress = router().currentPage()->findChild<QWidget*>(QStringLiteral("submitProgress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    click("submit");
    // While the request runs, the button is disabled and the progress shows. The second click and
    // Enter below therefore send nothing.
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_TRUE(progress->isVisible());
    // Pressed again, and Enter in the password field: nothing more is sent.
    click("submit");
    QTest::keyClick(&field("password")->edit(), Qt::Key_Return);
    testing::saveScreens(*root, QStringLiteral("register-signin-waiting"));
    ASSERT_TRUE(testing::waitUntil([&] { return snackBar() == QStringLiteral("request failure"); }));
    // The failure gives the form back: the button is enabled again and the progress hidden.
    EXPECT_TRUE(submit->isEnabled());
    EXPECT_FALSE(progress->isVisible());
    testing::drainEvents();
    // One connection for the three attempts.
    EXPECT_EQ(silent.connections(), 1);
    dismissSnackBar();
    testing::drainEvents();
    // Once dismissed, no snack bar is left waiting.
    EXPECT_EQ(snackBar(), QString());
}

TEST_F(RegistrationPagesTest, ASignUpRefusedWithoutAMessageSaysSo)
{
    // A refusal with an empty message falls back to the generic failure text instead of an empty
    // snack bar.
    answerRegister(400, R"({"code":-9,"message":""})");
    go<SignUpPage>(QStringLiteral("/register/signup"));
    type("email", QStringLiteral("new@example.test"));
    click("signup");
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(snackBar(), QStringLiteral("request failure"));
}

}  // namespace
}  // namespace qv
