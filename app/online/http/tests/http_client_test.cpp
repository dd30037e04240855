#include "online/endpoints/server_endpoint.h"
#include "online/endpoints/server_origin.h"
#include "online/endpoints/tests/qstring_printer.h"
#include "online/http/header_interceptor.h"
#include "online/http/http_client.h"
#include "online/http/request_logger.h"
#include "online/http/http_timeouts.h"
#include "online/http/tests/fake_server.h"
#include "online/http/tests/silent_server.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "core/logger/app_logger.h"

#include <QObject>

#include <gtest/gtest.h>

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
    const TextMap form{{"email", "ana@example.test"}, {"password", "Ab1!+&=%"}, {"action", "signin"}};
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
    other.server().Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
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
    other.server().Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) { res.set_content("moved here", "text/plain"); });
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
    EXPECT_TRUE(log.back().startsWith(QStringLiteral("<-- HTTP FAILED GET ") + url.toString())) << log.back().toStdString();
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
    EXPECT_TRUE(log.back().startsWith(QStringLiteral("<-- HTTP FAILED GET ") + cut.toString())) << log.back().toStdString();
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
    auto client = createHttpClient({std::make_shared<HeaderInterceptor>(
                                        HttpHeaders{{"authorization", "Bearer t0k3n"}, {"COOKIE", "c=1"},
                                                    {"Proxy-Authorization", "Basic cHc="}}),
                                    logger});
    await([&](auto done) {
        client->sendForm("POST", buildServerUri(accountApiEndpoint(), "/register"), {{"password", "pw"}}, nullptr, done);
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
    const ScopedHttpTimeouts timeouts({.stall = std::chrono::milliseconds(200), .total = std::chrono::milliseconds(400)});
    testing::SilentServer silent;
    auto client = createHttpClient({logger});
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
    const ScopedHttpTimeouts timeouts({.stall = std::chrono::milliseconds(600), .total = std::chrono::milliseconds(500)});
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
    auto client = createHttpClient({logger});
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
    other.server().Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) { res.set_content("moved", "text/plain"); });
    server.server().Get("/release/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(other.base().toString().toStdString() + "/elsewhere");
    });
    server.server().Get("/release/here", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/release/there"); });
    server.server().Get("/release/there", [](const httplib::Request&, httplib::Response& res) { res.set_content("same", "text/plain"); });
    auto client = createHttpClient({logger});

    HttpRequest away{"GET", buildServerUri(webRootEndpoint(), QStringLiteral("release/moved")), {}, {}};
    away.sameOriginOnly = true;
    const HttpResponse refused = await([&](auto done) { client->send(away, nullptr, done); });
    EXPECT_FALSE(refused.answered);
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("redirect to another origin not followed"))) << refused.error.toStdString();
    EXPECT_TRUE(other.received().empty());

    HttpRequest within{"GET", buildServerUri(webRootEndpoint(), QStringLiteral("release/here")), {}, {}};
    within.sameOriginOnly = true;
    const HttpResponse followed = await([&](auto done) { client->send(within, nullptr, done); });
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "same");
}

}  // namespace
}  // namespace qv
