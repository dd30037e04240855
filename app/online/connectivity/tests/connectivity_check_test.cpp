/*
 * Tests checkInternetAccess against a local fake server and a fake clock that drives the
 * time-outs. The server has three routes: /ok, /missing with a 404, and /slow, which blocks until
 * the test releases it. Each run of check resets the outcome and the call count, and done records
 * both.
 */
#include "online/connectivity/connectivity_check.h"
#include "online/http/testing/fake_server.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace qv {
namespace {

using namespace std::chrono_literals;

class ConnectivityCheckTest : public ::testing::Test {
protected:
    ConnectivityCheckTest()
    {
        server.server().Get(
            "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Answers only when the test lets it, so a time-out can pass first.
        server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Blocks the server's handler thread until released; the destructor releases it so the
            // server can shut down.
            while (!release)
                std::this_thread::sleep_for(1ms);
            res.set_content("late", "text/plain");
        });
    }
    ~ConnectivityCheckTest() override { release = true; }

    ConnectivityCheckOption option(const char* path)
    {
        QUrl url = server.base();
        url.setPath(QString::fromLatin1(path));
        return {url, 3s, {}, [](const HttpResponse& response) { return response.answered && response.status == 200; }};
    }
    void check(std::vector<ConnectivityCheckOption> options)
    {
        outcome.reset();
        calls = 0;
        checkInternetAccess(std::move(options), clock, nullptr, [this](bool reachable) {
            outcome = reachable;
            ++calls;
        });
    }

    testing::FakeServer server;
    testing::FakeClock clock;
    std::atomic<bool> release{false};
    std::optional<bool> outcome;
    int calls = 0;
};

TEST_F(ConnectivityCheckTest, OneGoodAnswerIsEnough)
{
    check({option("/missing"), option("/ok")});
    ASSERT_TRUE(testing::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    check({option("/missing")});
    ASSERT_TRUE(testing::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    // With no options the outcome is set synchronously, so no wait is needed.
    check({});
    EXPECT_EQ(outcome, false);
}

TEST_F(ConnectivityCheckTest, AnAddressThatDoesNotAnswerInTimeFails)
{
    check({option("/slow")});
    // Draining events without moving the clock leaves the slow request open, so no outcome exists
    // yet.
    testing::drainEvents();
    EXPECT_FALSE(outcome);
    // Advancing by the option's 3 s fires its timer: the only option fails and the check settles
    // false.
    clock.advance(3s);
    EXPECT_EQ(outcome, false);
    release = true;
    // Waits until the server has seen the request, then drains events so the late answer reaches
    // the callback, which must drop it.
    ASSERT_TRUE(testing::waitUntil([&] { return server.received().size() == 1; }));
    testing::drainEvents();
    EXPECT_EQ(calls, 1) << "the late answer changes nothing";
}

}  // namespace
}  // namespace qv
