#include "online/endpoints/server_endpoint.h"
#include "online/endpoints/server_origin.h"
#include "online/endpoints/testing/qstring_printer.h"
#include "online/http/header_interceptor.h"
#include "online/http/http_client.h"
#include "online/http/request_logger.h"
#include "online/http/http_timeouts.h"
#include "online/http/testing/fake_server.h"
#include "online/http/testing/silent_server.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "core/logger/app_logger.h"
#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"

#include <QTemporaryDir>

#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

namespace qv {
namespace {

using testing::FakeServer;

// Sends through `client` and waits for the outcome.
HttpResponse await(const std::function<void(HttpClient::Done)>& send)
{
    std::optional<HttpResponse> got;
    send([&](const HttpResponse& response) { got = response; });
    EXPECT_TRUE(testing::waitUntil([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
}

std::shared_ptr<Interceptor> bearer(const char* token)
{
    return std::make_shared<HeaderInterceptor>(HttpHeaders{{"Authorization", QByteArray("Bearer ") + token}});
}

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : origin(server.base())
    {
        server.server().Post("/api/v3/register", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"data":{"item":{"jwt":"a.b.c"}}})", "application/json");
        });
        server.server().Get("/api/v3/user/personal/7", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"data":{"item":{"id":7}}})", "application/json");
        });
    }
    FakeServer server;
    ScopedServerOrigin origin;
    testing::FakeClock clock;
    AppLogger appLogger{AppLoggerSettings{.useConsoleLogs = false}, clock};
    std::shared_ptr<RequestLogger> logger = std::make_shared<RequestLogger>(appLogger, RequestLogger::Settings{true});
    // A client whose time-outs are `timeouts`.
    std::shared_ptr<HttpClient> timedClient(HttpTimeouts timeouts)
    {
        return createHttpClient({logger}, {}, [timeouts] { return timeouts; });
    }
    // The messages logged so far.
    std::vector<QString> lines() const
    {
        std::vector<QString> out;
        for (const LogEntry& entry : appLogger.history())
            out.push_back(entry.message);
        return out;
    }
};

TEST_F(HttpClientTest, FormFieldsArriveEncodedInOrderAndIntact)
{
    auto client = createHttpClient({logger});
    const QUrl url = buildServerUri(accountApiEndpoint(), QStringLiteral("/register"));
    const TextPairs form{{"email", "ana@example.test"}, {"password", "Ab1!+&=%"}, {"action", "signin"}};
    const HttpResponse response = await([&](auto done) { client->sendForm("POST", url, form, nullptr, done); });
    ASSERT_TRUE(response.answered);
    EXPECT_EQ(response.status, 200);
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, "email=ana%40example.test&password=Ab1%21%2B%26%3D%25&action=signin");
    EXPECT_EQ(received[0].header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_FALSE(received[0].hasHeader("Authorization"));
    for (const QString& line : lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("Ab1!"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("a.b.c"))) << line.toStdString();
    }
}

TEST_F(HttpClientTest, TheTokenGoesOnlyToTheServersOrigin)
{
    FakeServer other;
    other.server().Get("/elsewhere",
                       [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    server.server().Get("/api/v3/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(other.base().toString().toStdString() + "/elsewhere");
    });
    auto client = createHttpClient({logger, bearer("e30.e30.sig")});

    const HttpResponse own =
        await([&](auto done) { client->get(buildServerUri(accountApiEndpoint(), "/user/personal/7"), nullptr, done); });
    EXPECT_EQ(own.status, 200);
    // The same server under another host name is another origin.
    QUrl aliased = server.base();
    aliased.setHost(QStringLiteral("localhost"));
    aliased.setPath(QStringLiteral("/api/v3/user/personal/7"));
    const HttpResponse byAlias = await([&](auto done) { client->get(aliased, nullptr, done); });
    EXPECT_EQ(byAlias.status, 200);
    const HttpResponse redirected =
        await([&](auto done) { client->get(buildServerUri(accountApiEndpoint(), "/moved"), nullptr, done); });
    EXPECT_FALSE(redirected.answered);
    EXPECT_TRUE(redirected.error.contains(QStringLiteral("another origin"))) << redirected.error.toStdString();

    const auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].header("Authorization"), "Bearer e30.e30.sig");
    EXPECT_FALSE(received[1].hasHeader("Authorization"));
    EXPECT_EQ(received[2].header("Authorization"), "Bearer e30.e30.sig");
    EXPECT_TRUE(other.received().empty());
    for (const QString& line : lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("e30.e30"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("Bearer"))) << line.toStdString();
    }
}

TEST_F(HttpClientTest, RedirectsWithoutTokenAreFollowed)
{
    FakeServer other;
    other.server().Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("moved here", "text/plain");
    });
    server.server().Get("/ulo/v1/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(other.base().toString().toStdString() + "/elsewhere");
    });
    auto client = createHttpClient({logger});
    const HttpResponse response =
        await([&](auto done) { client->get(buildServerUri(serviceEndpoint(), "/moved"), nullptr, done); });
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "moved here");
}

TEST_F(HttpClientTest, NoAnswerIsAFailedResponseAndALogEntry)
{
    int closedPort = 0;
    {
        FakeServer gone;
        closedPort = gone.port();
    }
    auto client = createHttpClient({logger});
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/ulo/v1/textfile").arg(closedPort));
    const HttpResponse response = await([&](auto done) { client->get(url, nullptr, done); });
    EXPECT_FALSE(response.answered);
    EXPECT_FALSE(response.error.isEmpty());
    const auto log = lines();
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().startsWith(QStringLiteral("<-- HTTP FAILED GET ") + url.toString()))
        << log.back().toStdString();
    EXPECT_EQ(appLogger.history().back().kind, LogKind::httpError);
}

TEST_F(HttpClientTest, ACutOffBodyIsAFailedResponseAndAnErrorStatusIsAnAnswer)
{
    server.server().set_keep_alive_max_count(1);
    server.server().Get("/ulo/v1/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(20, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0)
                return false;  // the connection ends half-way
            sink.write("half", 4);
            return true;
        });
    });
    server.server().Get("/ulo/v1/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such file", "text/plain");
    });
    auto client = createHttpClient({logger});

    const QUrl cut = buildServerUri(serviceEndpoint(), "/cut");
    const HttpResponse partial = await([&](auto done) { client->get(cut, nullptr, done); });
    EXPECT_FALSE(partial.answered);
    EXPECT_FALSE(partial.error.isEmpty());
    EXPECT_TRUE(partial.body.isEmpty());
    const auto log = lines();
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().startsWith(QStringLiteral("<-- HTTP FAILED GET ") + cut.toString()))
        << log.back().toStdString();
    EXPECT_EQ(appLogger.history().back().kind, LogKind::httpError);

    const HttpResponse missing =
        await([&](auto done) { client->get(buildServerUri(serviceEndpoint(), "/missing"), nullptr, done); });
    EXPECT_TRUE(missing.answered);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such file");
}

TEST_F(HttpClientTest, AccountBodiesAndCredentialHeadersStayOutOfTheLog)
{
    server.server().Get("/ulo/v1/textfile", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "session=s3cr3t");
        res.set_content("document text", "text/plain");
    });
    auto client = createHttpClient(
        {std::make_shared<HeaderInterceptor>(
             HttpHeaders{{"authorization", "Bearer t0k3n"}, {"COOKIE", "c=1"}, {"Proxy-Authorization", "Basic cHc="}}),
         logger});
    await([&](auto done) {
        client->sendForm("POST", buildServerUri(accountApiEndpoint(), "/register"), {{"password", "pw"}}, nullptr,
                         done);
    });
    await([&](auto done) { client->get(buildServerUri(serviceEndpoint(), "/textfile"), nullptr, done); });
    const std::vector<QString> masked{"--> authorization: *****", "--> COOKIE: *****", "--> Proxy-Authorization: *****",
                                      "<-- Set-Cookie: *****"};
    const auto log = lines();
    for (const QString& line : masked)
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line.toStdString();
    for (const QString& line : lines()) {
        for (const char* secret : {"t0k3n", "c=1", "cHc=", "s3cr3t", "password=pw", "jwt"})
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();
    }
    EXPECT_NE(std::find(log.begin(), log.end(), QStringLiteral("<-- document text")), log.end());
}

TEST_F(HttpClientTest, AHeaderWithALineBreakIsNotSent)
{
    auto client = createHttpClient({logger, bearer("x\r\nX-Injected: 1")});
    const HttpResponse response =
        await([&](auto done) { client->get(buildServerUri(accountApiEndpoint(), "/user/personal/7"), nullptr, done); });
    EXPECT_FALSE(response.answered);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(HttpClientTest, ADroppedClientFinishesItsRequestsAndAClosedPageGetsNothing)
{
    std::optional<HttpResponse> got;
    bool closedPageCalled = false;
    {
        auto client = createHttpClient({logger});
        auto page = std::make_unique<QObject>();
        client->get(buildServerUri(accountApiEndpoint(), "/user/personal/7"), nullptr,
                    [&](const HttpResponse& response) { got = response; });
        client->get(buildServerUri(accountApiEndpoint(), "/user/personal/7"), page.get(),
                    [&](const HttpResponse&) { closedPageCalled = true; });
        EXPECT_EQ(client->runningRequests(), 2);
    }
    ASSERT_TRUE(testing::waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 200);
    EXPECT_TRUE(testing::waitUntil([&] { return server.received().size() == 2; }));
    testing::drainEvents();
    EXPECT_FALSE(closedPageCalled);
}

TEST_F(HttpClientTest, AServerThatNeverAnswersEndsInAFailureAfterTheTimeOut)
{
    testing::SilentServer silent;
    auto client = timedClient({.stall = std::chrono::milliseconds(200), .total = std::chrono::milliseconds(400)});
    struct Case {
        const char* name;
        bool timedByProgress;
        const char* error;
    };
    constexpr Case kCases[] = {
        {"a request", false, "timed out: no progress for 0.2 s"},
        {"a download", true, "timed out: no progress for 0.2 s"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HttpRequest request{"GET", silent.base().resolved(QUrl(QStringLiteral("/file"))), {}, {}};
        request.timedByProgress = c.timedByProgress;
        const HttpResponse response = await([&](auto done) { client->send(request, nullptr, done); });
        EXPECT_FALSE(response.answered);
        EXPECT_EQ(response.error, QLatin1String(c.error));
        EXPECT_EQ(client->runningRequests(), 0);
    }
    EXPECT_GE(silent.connections(), 1);
    EXPECT_EQ(appLogger.history().back().kind, LogKind::httpError);
}

TEST_F(HttpClientTest, ARequestHasATotalLimitAndADownloadOnlyAProgressLimit)
{
    // Eight pieces 150 ms apart: always progressing, done only after more than a second.
    server.server().Get("/release/slow", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= 8) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            sink.write("x", 1);
            return true;
        });
    });
    auto client = timedClient({.stall = std::chrono::milliseconds(600),
                               .total = std::chrono::milliseconds(500),
                               .download = std::chrono::seconds(20)});
    HttpRequest request{"GET", buildServerUri(webRootEndpoint(), QStringLiteral("release/slow")), {}, {}};
    const HttpResponse plain = await([&](auto done) { client->send(request, nullptr, done); });
    EXPECT_FALSE(plain.answered);
    EXPECT_EQ(plain.error, QStringLiteral("timed out: no whole answer within 0.5 s"));

    request.timedByProgress = true;
    const HttpResponse download = await([&](auto done) { client->send(request, nullptr, done); });
    EXPECT_TRUE(download.answered) << download.error.toStdString();
    EXPECT_EQ(download.body, "xxxxxxxx");
}

TEST_F(HttpClientTest, ARequestAskedToStayOnItsOriginRefusesARedirectElsewhere)
{
    FakeServer other;
    other.server().Get("/elsewhere",
                       [](const httplib::Request&, httplib::Response& res) { res.set_content("moved", "text/plain"); });
    server.server().Get("/release/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(other.base().toString().toStdString() + "/elsewhere");
    });
    server.server().Get("/release/here",
                        [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/release/there"); });
    server.server().Get("/release/there",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("same", "text/plain"); });
    auto client = createHttpClient({logger});

    HttpRequest away{"GET", buildServerUri(webRootEndpoint(), QStringLiteral("release/moved")), {}, {}};
    away.sameOriginOnly = true;
    const HttpResponse refused = await([&](auto done) { client->send(away, nullptr, done); });
    EXPECT_FALSE(refused.answered);
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("redirect to another origin not followed")))
        << refused.error.toStdString();
    EXPECT_TRUE(other.received().empty());

    HttpRequest within{"GET", buildServerUri(webRootEndpoint(), QStringLiteral("release/here")), {}, {}};
    within.sameOriginOnly = true;
    const HttpResponse followed = await([&](auto done) { client->send(within, nullptr, done); });
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "same");
}

TEST_F(HttpClientTest, AnAccountCallFollowsNoRedirectToAnotherOrigin)
{
    FakeServer other;
    other.server().Post(
        "/stolen", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    other.server().Put(
        "/stolen", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    const std::string elsewhere = other.base().toString().toStdString() + "/stolen";
    for (const char* path : {"/api/v3/register/307", "/api/v3/emailverify/307"})
        server.server().Post(
            path, [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(elsewhere, 307); });
    server.server().Put("/api/v3/emailverify/308",
                        [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(elsewhere, 308); });
    server.server().Post("/api/v3/register/within", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/api/v3/register", 307);
    });
    auto client = createHttpClient({logger});
    struct Case {
        const char* method;
        const char* path;
    };
    constexpr Case kCases[] = {{"POST", "/register/307"}, {"POST", "/emailverify/307"}, {"PUT", "/emailverify/308"}};
    const TextPairs form{{"email", "ana@example.test"}, {"password", "Ab1!+&=%"}, {"action", "signin"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        const QUrl url = buildServerUri(accountApiEndpoint(), QString::fromLatin1(c.path));
        const HttpResponse response = await([&](auto done) { client->sendForm(c.method, url, form, nullptr, done); });
        EXPECT_FALSE(response.answered);
        EXPECT_EQ(response.error,
                  QStringLiteral("redirect to another origin not followed: ") + other.base().toString());
        const auto log = lines();
        ASSERT_FALSE(log.empty());
        EXPECT_TRUE(log.back().startsWith(QStringLiteral("<-- HTTP FAILED ") + QLatin1String(c.method)))
            << log.back().toStdString();
    }
    EXPECT_TRUE(other.received().empty());

    // Within the server's origin the call goes on, with its body.
    const HttpResponse followed = await([&](auto done) {
        client->sendForm("POST", buildServerUri(accountApiEndpoint(), "/register/within"), form, nullptr, done);
    });
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(server.received().back().body, "email=ana%40example.test&password=Ab1%21%2B%26%3D%25&action=signin");
}

TEST_F(HttpClientTest, AnAnswerPastItsLimitIsAFailure)
{
    constexpr std::size_t kHundredMiB = 100 * 1024 * 1024;
    const std::string block(64 * 1024, 'x');
    // Announced: the length says it all before the body comes.
    server.server().Get("/ulo/v1/announced", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(kHundredMiB, "text/plain",
                                 [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     sink.write(block.data(), std::min({length, block.size(), kHundredMiB - offset}));
                                     return true;
                                 });
    });
    // Unannounced and endless: only what arrives tells.
    std::atomic<std::size_t> sent = 0;
    server.server().Get("/ulo/v1/endless", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
            sent += block.size();
            return sink.write(block.data(), block.size());
        });
    });
    server.server().Get("/ulo/v1/picture", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kPictureAnswerLimit + 1, 'p'), "image/png");
    });
    server.server().Get("/ulo/v1/fits", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kApiAnswerLimit, 'f'), "text/plain");
    });
    auto client = createHttpClient({logger});
    struct Case {
        const char* path;
        qint64 limit;
        bool answered;
    };
    constexpr Case kCases[] = {
        {"/announced", kApiAnswerLimit, false},
        {"/endless", kApiAnswerLimit, false},
        {"/picture", kPictureAnswerLimit, false},
        {"/fits", kApiAnswerLimit, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        HttpRequest request{"GET", buildServerUri(serviceEndpoint(), QString::fromLatin1(c.path)), {}, {}};
        request.answerLimit = c.limit;
        const HttpResponse response = await([&](auto done) { client->send(request, nullptr, done); });
        EXPECT_EQ(response.answered, c.answered) << response.error.toStdString();
        if (c.answered) {
            EXPECT_EQ(response.body.size(), c.limit);
            continue;
        }
        EXPECT_EQ(response.error, QStringLiteral("answer refused: larger than %1 bytes").arg(c.limit));
        EXPECT_TRUE(response.body.isEmpty());
    }
    // The endless body stopped being read soon after the limit (the server's send buffers aside).
    EXPECT_LT(sent.load(), 64u * 1024 * 1024);
}

TEST_F(HttpClientTest, ATricklingDownloadEndsAtTheDownloadLimit)
{
    std::atomic<bool> stop = false;
    // A byte every 50 ms: never stalled, never done.
    server.server().Get("/release/trickle", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [&](std::size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return !stop && sink.write("x", 1);
        });
    });
    auto client = timedClient({.stall = std::chrono::milliseconds(400),
                               .total = std::chrono::milliseconds(200),
                               .download = std::chrono::milliseconds(700)});
    HttpRequest request{"GET", buildServerUri(webRootEndpoint(), QStringLiteral("release/trickle")), {}, {}};
    request.timedByProgress = true;
    const HttpResponse response = await([&](auto done) { client->send(request, nullptr, done); });
    stop = true;
    EXPECT_FALSE(response.answered);
    EXPECT_EQ(response.error, QStringLiteral("timed out: no whole download within 0.7 s"));
    EXPECT_EQ(client->runningRequests(), 0);
}

TEST(HttpTimeoutsTest, TheTimeOutsAreASettingReadAtEveryRequest)
{
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("prefs.ini")));
    struct Case {
        const char* stored;
        HttpTimeouts expected;
    };
    using std::chrono::milliseconds;
    const Case kCases[] = {
        {"", {}},
        {"not json", {}},
        {R"({"stall": 0.25, "total": 2, "download": 90})",
         {milliseconds(250), milliseconds(2000), milliseconds(90000)}},
        {R"({"stall": 0, "total": -1, "download": "60"})", {}},
        {R"({"total": 1e300})", {}},
        {R"({"total": 5})", {.total = milliseconds(5000)}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored);
        prefs.writeText(prefkeys::httpTimeouts, QString::fromLatin1(c.stored));
        EXPECT_EQ(readHttpTimeouts(prefs), c.expected);
    }

    testing::SilentServer silent;
    auto client = createHttpClient({}, {}, [&prefs] { return readHttpTimeouts(prefs); });
    const QUrl url = silent.base().resolved(QUrl(QStringLiteral("/file")));
    for (const char* stall : {"0.2", "0.3"}) {
        prefs.writeText(prefkeys::httpTimeouts, QStringLiteral(R"({"stall": %1})").arg(QLatin1String(stall)));
        const HttpResponse response = await([&](auto done) { client->get(url, nullptr, done); });
        EXPECT_EQ(response.error, QStringLiteral("timed out: no progress for %1 s").arg(QLatin1String(stall)));
    }
}

}  // namespace
}  // namespace qv
