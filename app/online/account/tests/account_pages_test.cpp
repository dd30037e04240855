/*
 * Tests the account pages against a local HTTP server. The server answers the profile read for
 * user 42 only when the Authorization header matches the signed-in token. Each test drives the
 * router, the page menus, typing and clicks, and then checks the snack bar, the location, the
 * requests the server received, the stored secrets and the preferences. A fake clock moves the
 * pages' delays forward without waiting. Separate tests cover PersonStateView's states, plain-text
 * rendering of server texts on the card, and avatarLetters.
 */
#include "core/preferences/preference_store.h"
#include "online/endpoints/testing/qstring_printer.h"
#include "online/account/change_password_page.h"
#include "online/account/close_account_dialog.h"
#include "online/account/personal_center_page.h"
#include "online/account/profile_page.h"
#include "online/account/support_page.h"
#include "online/account_controls/account_card.h"
#include "online/account_controls/testing/account_test_world.h"
#include "online/http/testing/silent_server.h"
#include "online/register/activation_page.h"
#include "online/register/registration_page.h"
#include "testing/qt/screenshots.h"

#include <QBuffer>
#include <QLabel>
#include <QPlainTextEdit>

#include <atomic>

namespace qv {
namespace {

using namespace std::chrono_literals;

class AccountPagesTest : public ::testing::Test, protected testing::AccountTestWorld {
protected:
    void SetUp() override
    {
        // A request whose Authorization differs from the fixture's token gets a 401 with no body.
        // The refused-read test relies on this by signing in with another token.
        server.server().Get("/api/v3/user/personal/42", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Authorization") != token.toStdString()) {
                res.status = 401;
                return;
            }
            res.set_content(profile, "application/json");
        });
        // The account root is built before signing in, so the token passes through the auth bloc
        // with the pages' world already in place.
        makeAccountRoot();
        signIn(token);
    }

    // Chooses `item` in the page's menu.
    void choose(AccountPage& page, const char* item)
    {
        // Menu entries are found by their QAction object name and triggered directly; drainEvents
        // lets the resulting navigation or dialog settle.
        page.frame().menu()->buildMenu()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        testing::drainEvents();
    }
    // Opens `location` and waits for its profile.
    template <class Page>
    Page* open(const QString& location)
    {
        auto* page = go<Page>(location);
        EXPECT_NE(page, nullptr);
        // A page leaves "loading" once its profile has arrived or failed; the null check keeps the
        // wait from dereferencing a page that never opened.
        testing::waitUntil([&] { return page && page->personView().showing() != QStringLiteral("loading"); });
        testing::drainEvents();
        return page;
    }

    const QString token = bearer();
    // The profile JSON nests the user under data.item; id 42 matches the server path, and the name
    // and bio fill the card and the profile form.
    std::string profile =
        R"({"data":{"item":{"id":42,"profileName":"Ana","email":"ana@example.test","profileBio":"Files, found."}}})";
};

TEST_F(AccountPagesTest, PersonalCentreShowsTheCardReadWithTheToken)
{
    auto* page = open<PersonalCenterPage>(QStringLiteral("/account"));
    ASSERT_EQ(page->personView().showing(), QStringLiteral("loaded"));
    EXPECT_EQ(page->card().findChild<QLabel*>(QStringLiteral("cardName"))->text(), QStringLiteral("Ana"));
    // The avatar shows the first two letters of "Ana" because no avatarUrl is given.
    EXPECT_EQ(page->card().avatar().letters(), QStringLiteral("An"));
    EXPECT_EQ(server.received().at(0).header("Authorization"), token.toStdString());
    EXPECT_FALSE(page->tokenExpired());
    EXPECT_EQ(metadataLoads, 1);
    EXPECT_EQ(noticeChecks, 1);
    testing::saveScreens(*root, QStringLiteral("account-centre"));

    // The next page reads the cached copy.
    open<PersonalCenterPage>(QStringLiteral("/account"));
    // Still one request after the second visit: the second page takes the profile from the cache.
    EXPECT_EQ(server.received().size(), 1u);
    // "Bearer " has seven characters, so mid(7) is the token without that prefix; neither it nor
    // the prefix may appear among the leaks checked.
    EXPECT_EQ(leaks({token.mid(7), QStringLiteral("Bearer ")}), QStringList());
}

TEST_F(AccountPagesTest, TheCardShowsThePictureAtTheAvatarAddress)
{
    // An 8x8 red PNG is encoded in memory and served at "/avatar.png" on the same server.
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.server().Get("/avatar.png", [png](const httplib::Request&, httplib::Response& res) {
        res.set_content(png.toStdString(), "image/png");
    });
    // avatarUrl points at the local server, so the card fetches its picture from there.
    profile = R"({"data":{"item":{"id":42,"profileName":"Ana","email":"ana@example.test","avatarUrl":")" +
              server.base().toString().toStdString() + R"(/avatar.png"}}})";
    auto* page = open<PersonalCenterPage>(QStringLiteral("/account"));
    ASSERT_TRUE(testing::waitUntil([&] { return page->card().avatar().hasPicture(); }));
    // Once a picture is shown, no letters are drawn.
    EXPECT_EQ(page->card().avatar().letters(), QString());
    // The avatar request, the last one received, carries no Authorization header, so the token is
    // not sent to the picture's address.
    EXPECT_FALSE(server.received().back().hasHeader("Authorization"));
}

TEST_F(AccountPagesTest, ARefusedReadShowsTheErrorAndKeepsTheMenu)
{
    profile.clear();
    // A token other than the fixture's gets a 401 from the profile handler.
    context().blocs.userAuth.add(AuthTokenReceived{bearer(4102444801)});  // a token the server refuses
    testing::drainEvents();
    auto* page = open<PersonalCenterPage>(QStringLiteral("/account"));
    EXPECT_EQ(page->personView().showing(), QStringLiteral("failed"));
    // The failure text carries the "Exception: " prefix twice, as the view shows it.
    EXPECT_EQ(page->personView().message(), QStringLiteral("Exception: Exception: Unauthorized"));
    testing::saveScreens(*root, QStringLiteral("account-centre-error"));
    // The menu still works after a failed read; depth 2 is the activation page stacked on the
    // centre.
    choose(*page, "verifybyemail");
    EXPECT_NE(current<ActivationPage>(), nullptr);
    EXPECT_EQ(router().depth(), 2);
}

TEST_F(AccountPagesTest, AnExpiredTokenSignsOutAfterTheFirstFrame)
{
    // The token expires 60 s from now, and the clock then moves 120 s forward, so the token is 60
    // s past expiry when the page opens.
    signIn(bearer(clock.now().addSecs(60).toSecsSinceEpoch()));
    clock.setNow(clock.now().addSecs(120));
    router().go(QStringLiteral("/account"));
    auto* page = current<PersonalCenterPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->tokenExpired());
    // The sign-out waits for the first frame, so the page is first seen still loading; drainEvents
    // below lets it run.
    EXPECT_EQ(page->personView().showing(), QStringLiteral("loading"));
    testing::drainEvents();
    EXPECT_EQ(snackBar(), QStringLiteral("token is expired, sign out, back to home page."));
    EXPECT_EQ(location(), QStringLiteral("/home"));
    EXPECT_FALSE(context().blocs.userAuth.state().isSignedIn());
    // Signing out also removes the stored token from the vault.
    EXPECT_FALSE(vault.secrets().contains(QStringLiteral("authToken")));
}

TEST_F(AccountPagesTest, SignOutFromTheMenu)
{
    auto* page = open<PersonalCenterPage>(QStringLiteral("/account"));
    choose(*page, "signout");
    EXPECT_EQ(snackBar(), QStringLiteral("sign out, back to home page."));
    EXPECT_EQ(location(), QStringLiteral("/home"));
    EXPECT_FALSE(vault.secrets().contains(QStringLiteral("authToken")));
    router().go(QStringLiteral("/account/profile"));
    // Once signed out, the account routes redirect to registration.
    EXPECT_EQ(location(), QStringLiteral("/register"));
}

TEST_F(AccountPagesTest, ASavedProfileReloadsTheCard)
{
    auto* centre = open<PersonalCenterPage>(QStringLiteral("/account"));
    int changes = 0;
    // The first POST answers 500 and the later ones 200, so one submission fails before one
    // succeeds.
    server.server().Post("/api/v3/user/personal/42", [&changes](const httplib::Request&, httplib::Response& res) {
        res.status = ++changes == 1 ? 500 : 200;
        res.set_content(R"({"data":{"item":{"profileName":"Ana B","profileBio":""}}})", "application/json");
    });
    choose(*centre, "profile");
    auto* page = current<ProfilePage>();
    ASSERT_NE(page, nullptr);
    testing::waitUntil([&] { return page->personView().showing() == QStringLiteral("loaded"); });
    EXPECT_EQ(field("name")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(field("bio")->text(), QStringLiteral("Files, found."));
    testing::saveScreens(*root, QStringLiteral("account-profile"));

    // 256 characters is one more than the rule's limit of 255.
    type("name", QString(256, QLatin1Char('a')));
    click("submit");
    EXPECT_EQ(snackBar(), QStringLiteral("formValidtion, failure."));
    EXPECT_EQ(field("name")->errorText(), QStringLiteral("input text err:maxlength(255)"));
    testing::saveScreens(*root, QStringLiteral("account-profile-error"));
    dismissSnackBar();

    type("name", QStringLiteral("Ana B"));
    type("bio", QString());
    click("submit");
    EXPECT_EQ(field("bio")->errorText(), QStringLiteral("input text err:Empty"));
    dismissSnackBar();
    type("bio", QStringLiteral("new"));
    click("submit");
    // Two requests so far: the centre's profile read (the profile page uses the cached copy) and
    // the failed POST.
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(snackBar(), QStringLiteral("request failure"));
    // A failed save leaves the user on the same profile page.
    EXPECT_EQ(current<ProfilePage>(), page);
    dismissSnackBar();

    click("submit");
    ASSERT_TRUE(waitForRequests(3));
    // The form is URL-encoded, so the space in "Ana B" is sent as %20.
    EXPECT_EQ(server.received().back().body, "action=changeprofile&id=42&profileName=Ana%20B&profileBio=new");
    EXPECT_EQ(snackBar(), QStringLiteral("request success, redirecto personal center"));
    // The page popped back to the same centre instance, not a new one.
    EXPECT_EQ(current<PersonalCenterPage>(), centre);
    testing::drainEvents();
    EXPECT_EQ(centre->card().findChild<QLabel*>(QStringLiteral("cardName"))->text(), QStringLiteral("Ana B"));
    // The card now shows the name from the saved profile, and the bio label is hidden because the
    // bio is empty.
    EXPECT_FALSE(centre->card().findChild<QLabel*>(QStringLiteral("cardBio"))->isVisibleTo(&centre->card()));
}

TEST_F(AccountPagesTest, ClosingTheAccountSignsOutOnlyOnceTheServerDeletedIt)
{
    // Timeouts of 0.3 s make the never-answered case fail quickly.
    setTimeouts(R"({"stall": 0.3, "total": 0.3})");
    // Atomics because the server handler runs on the server's own thread while the test reads
    // these values.
    std::atomic<int> status = 403;
    std::atomic<int> deletions = 0;
    std::atomic<bool> withToken = true;
    server.server().Delete("/api/v3/user/personal/42", [&](const httplib::Request& req, httplib::Response& res) {
        ++deletions;
        // withToken stays true only if every DELETE carried the fixture's token.
        withToken = withToken && req.get_header_value("Authorization") == token.toStdString();
        res.status = status;
    });
    auto* page = open<ProfilePage>(QStringLiteral("/account/profile"));
    choose(*page, "closeaccount");
    ASSERT_NE(page->closeDialog(), nullptr);
    testing::saveScreens(*page->closeDialog(), QStringLiteral("account-close-dialog"));
    page->closeDialog()->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    testing::drainEvents();
    EXPECT_EQ(page->closeDialog(), nullptr);
    EXPECT_EQ(location(), QStringLiteral("/account/profile"));
    // Cancelling closes the dialog without sending any DELETE.
    EXPECT_EQ(deletions, 0);

    const auto confirm = [&] {
        choose(*page, "closeaccount");
        page->closeDialog()->findChild<QPushButton*>(QStringLiteral("confirm"))->click();
        testing::drainEvents();
    };
    // Refused, or no answer at all: still signed in, on the form, with the failure shown.
    {
        SCOPED_TRACE("refused");
        confirm();
        EXPECT_EQ(location(), QStringLiteral("/account/profile"));
        ASSERT_TRUE(testing::waitUntil([&] { return snackBar() == QStringLiteral("request failure"); }));
        EXPECT_EQ(deletions, 1);
        EXPECT_TRUE(context().blocs.userAuth.state().isSignedIn());
        EXPECT_EQ(page->personView().showing(), QStringLiteral("loaded"));
        // After a refusal the cached profile is still stored.
        EXPECT_TRUE(prefs.readText(QStringLiteral("person_42_data")).has_value());
        testing::saveScreens(*root, QStringLiteral("account-close-refused"));
        dismissSnackBar();
    }
    {
        SCOPED_TRACE("never answered");
        // SilentServer accepts connections but never answers, and ScopedServerOrigin sends account
        // calls to it until the end of this block.
        testing::SilentServer silent;
        const ScopedServerOrigin elsewhere(silent.base());
        confirm();
        ASSERT_TRUE(testing::waitUntil([&] { return snackBar() == QStringLiteral("request failure"); }));
        EXPECT_GE(silent.connections(), 1);
        EXPECT_TRUE(context().blocs.userAuth.state().isSignedIn());
        EXPECT_EQ(location(), QStringLiteral("/account/profile"));
        EXPECT_EQ(page->personView().showing(), QStringLiteral("loaded"));
        dismissSnackBar();
    }

    status = 200;
    confirm();
    ASSERT_TRUE(testing::waitUntil([&] { return location() == QStringLiteral("/home"); }));
    // Two deletions reached the main server, the refused one and this one; the silent server's
    // attempt counts separately.
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(withToken);
    EXPECT_FALSE(context().blocs.userAuth.state().isSignedIn());
    EXPECT_FALSE(vault.secrets().contains(QStringLiteral("authToken")));
    // A completed deletion also removes the cached profile.
    EXPECT_FALSE(prefs.readText(QStringLiteral("person_42_data")).has_value());
    router().go(QStringLiteral("/account"));
    EXPECT_EQ(location(), QStringLiteral("/register"));
}

TEST_F(AccountPagesTest, AnAccountCallWithoutAnswerShowsTheFailure)
{
    setTimeouts(R"({"stall": 0.3, "total": 0.3})");
    open<ChangePasswordPage>(QStringLiteral("/account/passwd"));
    // Two reads: the centre beneath the page and the password page itself.
    ASSERT_TRUE(waitForRequests(2));
    testing::SilentServer silent;
    const ScopedServerOrigin elsewhere(silent.base());
    type("oldPassword", QStringLiteral("Ab1!Ab1!"));
    type("newPassword", QStringLiteral("Cd2@Cd2@"));
    type("confirmation", QStringLiteral("Cd2@Cd2@"));
    click("submit");
    ASSERT_TRUE(testing::waitUntil([&] { return snackBar() == QStringLiteral("request failure"); }));
    EXPECT_EQ(location(), QStringLiteral("/account/passwd"));
    testing::saveScreens(*root, QStringLiteral("account-passwd-no-answer"));
    dismissSnackBar();

    router().go(QStringLiteral("/account/support"));
    ASSERT_TRUE(testing::waitUntil([&] {
        return current<SupportPage>() && current<SupportPage>()->personView().showing() == QStringLiteral("loaded");
    }));
    type("subject", QStringLiteral("Search"));
    router().currentPage()->findChild<QPlainTextEdit*>(QStringLiteral("message"))->setPlainText(QStringLiteral("x"));
    click("submit");
    ASSERT_TRUE(testing::waitUntil([&] { return snackBar() == QStringLiteral("request failure"); }));
    // Advancing by the support page's 2 s return delay still leaves the page in place when no
    // answer came.
    clock.advance(2s);
    testing::drainEvents();
    EXPECT_EQ(location(), QStringLiteral("/account/support"));  // no answer: the request can be sent again
    // Here leaks is expected to find the timed-out failure text, confirming that it was recorded.
    EXPECT_FALSE(leaks({QStringLiteral("support, request failed: timed out")}).isEmpty());
}

TEST_F(AccountPagesTest, PasswordChangeChecksBothNewPasswords)
{
    int status = 400;
    server.server().Put("/api/v3/user/personal/42",
                        [&status](const httplib::Request&, httplib::Response& res) { res.status = status; });
    open<ChangePasswordPage>(QStringLiteral("/account/passwd"));
    EXPECT_EQ(router().depth(), 2);
    // The personal centre under it and the page itself read the profile.
    ASSERT_TRUE(waitForRequests(2));
    // Later request counts are relative to these reads, so every rejected case must add none.
    const std::size_t reads = server.received().size();
    testing::saveScreens(*root, QStringLiteral("account-passwd"));

    struct Case {
        const char* old;
        const char* next;
        const char* confirmation;
        const char* message;
    };
    // The first case fails on the old password's form; the second has matching old rules but a
    // confirmation that differs from the new password. Each case shows its own snack bar text.
    const Case kCases[] = {
        {"Abcd1234", "Ab1!Ab1!", "Ab1!Ab1!", "formValidtion, failure."},
        {"Ab1!Ab1!", "Ab1!Ab1@", "Ab1!Ab1#", "form validation, failure."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        type("oldPassword", QString::fromUtf8(c.old));
        type("newPassword", QString::fromUtf8(c.next));
        type("confirmation", QString::fromUtf8(c.confirmation));
        click("submit");
        EXPECT_EQ(snackBar(), QString::fromUtf8(c.message));
        dismissSnackBar();
    }
    EXPECT_EQ(server.received().size(), reads);
    type("oldPassword", QStringLiteral("Abcd1234"));
    click("submit");
    // "Abcd1234" fails the password rule shown on the old-password field.
    EXPECT_EQ(field("oldPassword")->errorText(), QStringLiteral("input password err:validation failure"));
    testing::saveScreens(*root, QStringLiteral("account-passwd-error"));
    dismissSnackBar();

    type("oldPassword", QStringLiteral("Ab1!Ab1!"));
    type("newPassword", QStringLiteral("Cd2@Cd2@"));
    type("confirmation", QStringLiteral("Cd2@Cd2@"));
    click("submit");
    ASSERT_TRUE(waitForRequests(reads + 1));
    EXPECT_EQ(snackBar(), QStringLiteral("request failure"));
    dismissSnackBar();
    status = 200;
    click("submit");
    ASSERT_TRUE(waitForRequests(reads + 2));
    // All three passwords go percent-encoded: "!" as %21 and "@" as %40.
    EXPECT_EQ(
        server.received().back().body,
        "id=42&oldpassword=Ab1%21Ab1%21&newpassword1=Cd2%40Cd2%40&newpassword2=Cd2%40Cd2%40&action=changepassword");
    EXPECT_EQ(server.received().back().header("Authorization"), token.toStdString());
    EXPECT_EQ(snackBar(), QStringLiteral("request success, redirecto homepage"));
    // 2900 ms is still short of the return delay; the next 100 ms makes 3000 ms and the page moves
    // to "/account".
    clock.advance(2900ms);
    EXPECT_EQ(location(), QStringLiteral("/account/passwd"));
    clock.advance(100ms);
    testing::drainEvents();
    EXPECT_EQ(location(), QStringLiteral("/account"));
    // Neither the passwords, raw or percent-encoded, nor the token's value may appear among the
    // leaks checked.
    EXPECT_EQ(leaks({QStringLiteral("Ab1!Ab1!"), QStringLiteral("Cd2@Cd2@"), QStringLiteral("Ab1%21Ab1%21"),
                     QStringLiteral("Cd2%40Cd2%40"), token.mid(7)}),
              QStringList());
}

TEST_F(AccountPagesTest, SupportRequestAnswers)
{
    // The handler answers from this list in order, moving next forward after each request.
    std::vector<std::pair<int, std::string>> answers{{400, R"({"code":-7,"message":"no order"})"},
                                                     {400, R"({"code":-3,"message":"busy"})"},
                                                     {503, "down"},
                                                     {200, "{}"}};
    std::size_t next = 0;
    server.server().Post("/ulo/v1/personal/support", [&](const httplib::Request&, httplib::Response& res) {
        res.status = answers[next].first;
        res.set_content(answers[next].second, "application/json");
        ++next;
    });
    open<SupportPage>(QStringLiteral("/account/support"));
    ASSERT_TRUE(waitForRequests(2));  // the personal centre under it reads the profile too
    const std::size_t reads = server.received().size();
    testing::saveScreens(*root, QStringLiteral("account-support"));
    // Fifteen digits fail the order id's minimum length of 16.
    type("orderId", QStringLiteral("123456789012345"));
    click("submit");
    EXPECT_EQ(field("orderId")->errorText(), QStringLiteral("input integer err:minlength(16)"));
    EXPECT_EQ(field("subject")->errorText(), QStringLiteral("Please enter some text"));
    EXPECT_EQ(router().currentPage()->findChild<QLabel*>(QStringLiteral("messageError"))->text(),
              QStringLiteral("Please enter some text"));
    // Field failures on this page show no snack bar, only the fields' own messages.
    EXPECT_EQ(snackBar(), QString());
    testing::saveScreens(*root, QStringLiteral("account-support-error"));

    type("orderId", QStringLiteral("1234567890123456"));
    type("subject", QStringLiteral("Search"));
    router()
        .currentPage()
        ->findChild<QPlainTextEdit*>(QStringLiteral("message"))
        ->setPlainText(QStringLiteral("It & me"));
    const char* const kMessages[] = {"request failure, not exist order id.", "request failure \nbusy",
                                     "request failure \ndown"};
    // The first two answers are 400s, which keep the page. The third is a 503, which returns to
    // "/account" after the delay, so the page is reopened for the last request.
    for (std::size_t i = 0; i < 3; ++i) {
        click("submit");
        ASSERT_TRUE(waitForRequests(reads + i + 1));
        EXPECT_EQ(snackBar(), QString::fromUtf8(kMessages[i]));
        dismissSnackBar();
        if (i == 2) {
            EXPECT_EQ(location(), QStringLiteral("/account"));  // a failure too goes back after 2 s
            open<SupportPage>(QStringLiteral("/account/support"));
        }
    }
    // The third request's body: the subject is sent as "title" and the message as "text", with "&"
    // encoded as %26 and spaces as %20.
    EXPECT_EQ(server.received().back().body, "orderId=1234567890123456&title=Search&text=It%20%26%20me");
    type("subject", QStringLiteral("Search"));
    router().currentPage()->findChild<QPlainTextEdit*>(QStringLiteral("message"))->setPlainText(QStringLiteral("x"));
    click("submit");
    ASSERT_TRUE(waitForRequests(reads + 4));
    // The reopened page starts empty, so the optional order id is sent as an empty value.
    EXPECT_EQ(server.received().back().body, "orderId=&title=Search&text=x");
    EXPECT_EQ(snackBar(), QStringLiteral("Thank you for your request. A response will be sent to your email address."));
    clock.advance(2s);
    testing::drainEvents();
    EXPECT_EQ(location(), QStringLiteral("/account"));
}

TEST(PersonStateView, ShowsWhatTheHolderHas)
{
    testing::FakeClock clock;
    auto* content = new QLabel(QStringLiteral("form"));
    QString built;
    // The view takes the content widget, a builder called with a loaded profile, and the fake
    // clock twice.
    PersonStateView view(
        content, [&](const QJsonObject& profile) { built = profile.value("profileName").toString(); }, clock, clock);
    view.resize(480, 240);
    view.show();
    struct Case {
        PersonState state;
        const char* showing;
    };
    const Case kCases[] = {
        {PersonLoading{}, "loading"},
        {PersonFailed{QStringLiteral("Exception: Exception: Unauthorized"), {}}, "failed"},
        {PersonLoaded{}, "empty"},
        {PersonLoaded{QJsonObject{{"profileName", "Ana"}}}, "loaded"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.showing);
        view.showState(c.state);
        EXPECT_EQ(view.showing(), QString::fromLatin1(c.showing));
        // Index 1 is the PersonFailed alternative; no screenshot is saved for it.
        if (c.state.index() != 1)
            testing::saveScreens(view, QStringLiteral("account-person-") + QString::fromLatin1(c.showing));
    }
    // The builder received the profile from the last, non-empty loaded state.
    EXPECT_EQ(built, QStringLiteral("Ana"));
}

TEST(ServerTexts, CardAndErrorShowWhatTheServerWroteAsText)
{
    testing::FakeClock clock;
    // Rich-text markup that must appear literally, not be rendered or followed.
    const QString markup = QStringLiteral("<img src=\"file:///etc/passwd\"><b>Ana</b>");
    // The image loader never calls back, so the card shows only its texts.
    AccountCard card([](const QString&, QObject*, std::function<void(QPixmap)>) {});
    card.setProfile(markup, markup, markup, {});
    for (const char* name : {"cardName", "cardEmail", "cardBio"}) {
        SCOPED_TRACE(name);
        auto* label = card.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        // Plain-text format shows the markup as characters instead of interpreting it.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), markup);
    }
    PersonStateView view(
        new QLabel, [](const QJsonObject&) {}, clock, clock);
    view.showState(PersonFailed{QStringLiteral("Exception: ") + markup, {}});
    auto* failed = view.findChild<QLabel*>(QStringLiteral("personFailed"));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->textFormat(), Qt::PlainText);
}

TEST(AccountCard, AvatarLetters)
{
    // A name gives its first two letters, a one-letter name gives that letter, and an empty name
    // gives "?".
    EXPECT_EQ(avatarLetters(QStringLiteral("Ana")), QStringLiteral("An"));
    EXPECT_EQ(avatarLetters(QStringLiteral("A")), QStringLiteral("A"));
    EXPECT_EQ(avatarLetters(QString()), QStringLiteral("?"));
}

}  // namespace
}  // namespace qv
