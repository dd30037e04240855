#include "core/logger/app_logger.h"
#include "core/preferences/preference_store.h"
#include "online/endpoints/server_origin.h"
#include "online/http/header_interceptor.h"
#include "online/http/http_client.h"
#include "online/http/testing/fake_server.h"
#include "online/http/testing/silent_server.h"
#include "online/person/person_bloc.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <atomic>
#include <optional>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

class PersonRepositoryTest : public ::testing::Test {
protected:
    PersonRepositoryTest()
    {
        server.server().Get("/api/v3/user/personal/42", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Authorization") != "Bearer t0ken") {
                res.status = 401;
                return;
            }
            res.set_content(profileBody, "application/json");
        });
    }

    void TearDown() override
    {
        // The client's connection closes once its deletion has been handled, so the server stops at once.
        client.reset();
        testing::drainEvents();
    }

    PersonResult load(bool refresh = false)
    {
        std::optional<PersonResult> got;
        service.load([&](const PersonResult& result) { got = result; }, refresh);
        EXPECT_TRUE(testing::waitUntil([&] { return got.has_value(); }));
        return got.value_or(PersonResult{});
    }
    bool answered(const std::function<void(PersonRepository::Answered)>& call)
    {
        std::optional<bool> got;
        call([&](bool ok) { got = ok; });
        EXPECT_TRUE(testing::waitUntil([&] { return got.has_value(); }));
        return got.value_or(false);
    }
    QJsonObject cached() const
    {
        return QJsonDocument::fromJson(prefs.readText(QStringLiteral("person_42_data")).value_or(QString()).toUtf8())
            .object();
    }

    testing::FakeServer server;
    ScopedServerOrigin origin{server.base()};
    QTemporaryDir dir;
    PreferenceStore prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    testing::FakeClock clock;
    std::string profileBody = R"({"data":{"item":{"id":42,"profileName":"Ana","email":"ana@example.test"}}})";
    std::shared_ptr<HttpClient> client =
        createHttpClient({std::make_shared<HeaderInterceptor>(HttpHeaders{{"Authorization", "Bearer t0ken"}})});
    QObject lifetime;
    PersonService service{std::make_shared<PersonRepository>(
        QStringLiteral("42"), [this] { return client; }, prefs, clock, &lifetime, DebugLog{})};
};

TEST_F(PersonRepositoryTest, TheCacheServesForTenDaysThenTheServerAgain)
{
    EXPECT_EQ(load().profile->value(QStringLiteral("profileName")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(prefs.readText(QStringLiteral("person_42_expiration")),
              clock.now().addDays(10).toString(Qt::ISODateWithMs));
    EXPECT_EQ(server.received().size(), 1u);

    clock.setNow(clock.now().addDays(9));
    profileBody = R"({"data":{"item":{"id":42,"profileName":"Ana B","email":"ana@example.test"}}})";
    EXPECT_EQ(load().profile->value(QStringLiteral("profileName")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(server.received().size(), 1u);

    clock.setNow(clock.now().addDays(2));
    EXPECT_EQ(load().profile->value(QStringLiteral("profileName")).toString(), QStringLiteral("Ana B"));
    EXPECT_EQ(server.received().size(), 2u);
    EXPECT_EQ(prefs.readText(QStringLiteral("person_42_expiration")),
              clock.now().addDays(10).toString(Qt::ISODateWithMs));

    // A refresh asks the server even with a fresh copy.
    EXPECT_TRUE(load(true).profile);
    EXPECT_EQ(server.received().size(), 3u);
}

TEST_F(PersonRepositoryTest, ARefusedReadSaysExceptionTwice)
{
    client = createHttpClient({});
    const PersonResult result = load();
    EXPECT_FALSE(result.profile);
    EXPECT_EQ(result.error, QStringLiteral("Exception: Exception: Unauthorized"));
    EXPECT_FALSE(prefs.readText(QStringLiteral("person_42_data")));
}

TEST_F(PersonRepositoryTest, AProfileChangeIsMergedIntoTheCachedCopy)
{
    std::string changeAnswer = R"({"data":{"item":{"profileName":"Ana B","profileBio":"hi"}}})";
    server.server().Post("/api/v3/user/personal/42", [&changeAnswer](const httplib::Request&, httplib::Response& res) {
        res.set_content(changeAnswer, "application/json");
    });
    const TextPairs form{{"action", "changeprofile"}, {"id", "42"}, {"profileName", "Ana B"}, {"profileBio", "hi"}};

    // No cached copy: the server's profile becomes it.
    EXPECT_TRUE(answered([&](auto done) { service.updateProfile(form, done); }));
    EXPECT_EQ(server.received().size(), 2u);
    EXPECT_EQ(server.received()[0].body, "action=changeprofile&id=42&profileName=Ana%20B&profileBio=hi");
    EXPECT_EQ(cached().value(QStringLiteral("profileName")).toString(), QStringLiteral("Ana"));

    EXPECT_TRUE(answered([&](auto done) { service.updateProfile(form, done); }));
    EXPECT_EQ(server.received().size(), 3u);
    EXPECT_EQ(cached(),
              (QJsonObject{{"id", 42}, {"profileName", "Ana B"}, {"email", "ana@example.test"}, {"profileBio", "hi"}}));
}

TEST_F(PersonRepositoryTest, DeletingTheAccountClearsTheCacheOnlyWhenTheServerDid)
{
    int status = 403;
    server.server().Delete("/api/v3/user/personal/42",
                           [&status](const httplib::Request&, httplib::Response& res) { res.status = status; });
    ASSERT_TRUE(load().profile);
    PersonBloc bloc(service);
    bloc.add(PersonDeleteRequested{});
    ASSERT_TRUE(testing::waitUntil([&] { return server.received().size() == 2; }));
    testing::waitUntil([&] { return client->runningRequests() == 0; });
    testing::drainEvents();
    // Refused before the holder had shown anything: the profile is read again (here from the cache).
    ASSERT_TRUE(std::holds_alternative<PersonLoaded>(bloc.state()));
    EXPECT_EQ(std::get<PersonLoaded>(bloc.state()).data.value(QStringLiteral("profileName")).toString(),
              QStringLiteral("Ana"));
    EXPECT_EQ(server.received().size(), 2u);
    EXPECT_TRUE(prefs.readText(QStringLiteral("person_42_data")));

    status = 200;
    bloc.add(PersonDeleteRequested{});
    ASSERT_TRUE(testing::waitUntil([&] {
        const auto* loaded = std::get_if<PersonLoaded>(&bloc.state());
        return loaded && loaded->data.isEmpty();
    }));
    EXPECT_FALSE(prefs.readText(QStringLiteral("person_42_data")));
    EXPECT_FALSE(prefs.readText(QStringLiteral("person_42_expiration")));
}

TEST_F(PersonRepositoryTest, TheDeletionCarriesItsOwnTokenAndReportsAlsoWithoutItsHolder)
{
    std::atomic<bool> withToken = false;
    server.server().Delete("/api/v3/user/personal/42", [&](const httplib::Request& req, httplib::Response& res) {
        withToken = req.get_header_value("Authorization") == "Bearer t0ken";
        res.status = withToken ? 200 : 401;
    });
    ASSERT_TRUE(load().profile);
    // The account client no longer carries the token (the user signed out meanwhile, say).
    client = createHttpClient({});
    std::optional<bool> deleted;
    {
        PersonBloc bloc(service);
        bloc.add(PersonDeleteRequested{QStringLiteral("Bearer t0ken"), [&](bool ok) { deleted = ok; }});
        testing::drainEvents();
    }
    ASSERT_TRUE(testing::waitUntil([&] { return deleted.has_value(); }));
    EXPECT_TRUE(*deleted);
    EXPECT_TRUE(withToken);
    EXPECT_FALSE(prefs.readText(QStringLiteral("person_42_data")));
}

TEST_F(PersonRepositoryTest, ARefusedDeletionGivesBackTheProfile)
{
    server.server().Delete("/api/v3/user/personal/42",
                           [](const httplib::Request&, httplib::Response& res) { res.status = 403; });
    PersonBloc bloc(service);
    bloc.add(PersonLoadRequested{});
    ASSERT_TRUE(testing::waitUntil([&] { return std::holds_alternative<PersonLoaded>(bloc.state()); }));
    std::optional<bool> deleted;
    bloc.add(PersonDeleteRequested{QStringLiteral("Bearer t0ken"), [&](bool ok) { deleted = ok; }});
    ASSERT_TRUE(testing::waitUntil([&] { return deleted.has_value(); }));
    testing::drainEvents();
    EXPECT_FALSE(*deleted);
    ASSERT_TRUE(std::holds_alternative<PersonLoaded>(bloc.state()));
    EXPECT_EQ(std::get<PersonLoaded>(bloc.state()).data.value(QStringLiteral("profileName")).toString(),
              QStringLiteral("Ana"));
    EXPECT_TRUE(prefs.readText(QStringLiteral("person_42_data")));
}

TEST_F(PersonRepositoryTest, ASecondDeletionWhileTheFirstWaitsSendsNothingAndThePageComesBack)
{
    testing::SilentServer silent;
    PersonBloc bloc(service);
    bloc.add(PersonLoadRequested{});
    ASSERT_TRUE(testing::waitUntil([&] { return std::holds_alternative<PersonLoaded>(bloc.state()); }));
    // The server now takes the deletion and never answers.
    const ScopedServerOrigin away(silent.base());
    client = createHttpClient({}, {}, [] { return HttpTimeouts{.stall = 300ms, .total = 300ms}; });
    std::vector<bool> answers;
    for (int confirm = 0; confirm < 2; ++confirm)
        bloc.add(PersonDeleteRequested{QStringLiteral("Bearer t0ken"), [&](bool ok) { answers.push_back(ok); }});
    testing::drainEvents();
    EXPECT_TRUE(std::holds_alternative<PersonLoading>(bloc.state()));
    ASSERT_TRUE(testing::waitUntil([&] { return !answers.empty(); }));
    testing::drainEvents();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(silent.connections(), 1);
    ASSERT_TRUE(std::holds_alternative<PersonLoaded>(bloc.state()));
    EXPECT_EQ(std::get<PersonLoaded>(bloc.state()).data.value(QStringLiteral("profileName")).toString(),
              QStringLiteral("Ana"));

    // And the next one is sent.
    bloc.add(PersonDeleteRequested{QStringLiteral("Bearer t0ken"), [&](bool ok) { answers.push_back(ok); }});
    ASSERT_TRUE(testing::waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(silent.connections(), 2);
}

TEST_F(PersonRepositoryTest, TheHolderPublishesLoadingThenTheProfileOrTheError)
{
    PersonBloc bloc(service);
    std::vector<QString> states;
    bloc.listen(&lifetime, [&](const PersonState& state) { states.push_back(describeState(state)); });
    bloc.add(PersonLoadRequested{});
    ASSERT_TRUE(testing::waitUntil([&] { return std::holds_alternative<PersonLoaded>(bloc.state()); }));
    client = createHttpClient({});
    bloc.add(PersonFetchRequested{});
    ASSERT_TRUE(testing::waitUntil([&] { return std::holds_alternative<PersonFailed>(bloc.state()); }));
    EXPECT_EQ(std::get<PersonFailed>(bloc.state()).message, QStringLiteral("Exception: Exception: Unauthorized"));
    EXPECT_EQ(states, (std::vector<QString>{QStringLiteral("PersonLoaded"), QStringLiteral("PersonLoading"),
                                            QStringLiteral("PersonFailed")}));
}

}  // namespace
}  // namespace qv
