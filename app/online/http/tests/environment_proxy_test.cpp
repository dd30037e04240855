#include "online/endpoints/testing/qstring_printer.h"
#include "online/http/environment_proxy.h"
#include "online/http/http_client.h"
#include "online/http/testing/fake_server.h"
#include "testing/qt/event_loop.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

TEST(EnvironmentProxy, NoProxyEntries)
{
    struct Case {
        const char* noProxy;
        const char* host;
        int port;
        bool direct;
    };
    const Case kCases[] = {
        {"*", "anything.test", 443, true},
        {"", "example.test", 443, false},
        {"example.test", "example.test", 443, true},
        {"example.test", "www.example.test", 443, true},
        {"example.test", "badexample.test", 443, false},
        {".example.test", "example.test", 443, true},
        {".example.test", "a.b.example.test", 80, true},
        {" other.test , Example.TEST ", "www.example.test", 443, true},
        {"example.test:8080", "example.test", 8080, true},
        {"example.test:8080", "example.test", 443, false},
        {"127.0.0.1", "127.0.0.1", 9000, true},
        {"[::1]:9000", "::1", 9000, true},
        {"::1", "::1", 9000, true},
        {"[::1]:9000", "::1", 9001, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.noProxy) + " / " + c.host + ":" + std::to_string(c.port));
        EXPECT_EQ(bypassesProxy(QString::fromUtf8(c.noProxy), QString::fromUtf8(c.host), c.port), c.direct);
    }
}

TEST(EnvironmentProxy, ProxyAddresses)
{
    struct Case {
        const char* text;
        const char* host;  // "" when no proxy results
        int port;
        const char* user;
        const char* password;
    };
    const Case kCases[] = {
        {"proxy.test:3128", "proxy.test", 3128, "", ""},
        {"http://proxy.test:8080", "proxy.test", 8080, "", ""},
        {"http://ana:p%40ss@proxy.test:8080/", "proxy.test", 8080, "ana", "p@ss"},
        {"proxy.test", "proxy.test", 1080, "", ""},
        {"   ", "", 0, "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const auto proxy = parseProxyAddress(QString::fromUtf8(c.text));
        if (!*c.host) {
            EXPECT_FALSE(proxy);
            continue;
        }
        ASSERT_TRUE(proxy);
        EXPECT_EQ(proxy->type(), QNetworkProxy::HttpProxy);
        EXPECT_EQ(proxy->hostName(), QString::fromUtf8(c.host));
        EXPECT_EQ(proxy->port(), c.port);
        EXPECT_EQ(proxy->user(), QString::fromUtf8(c.user));
        EXPECT_EQ(proxy->password(), QString::fromUtf8(c.password));
    }
}

TEST(EnvironmentProxy, ChoosesByScheme)
{
    EnvironmentProxyFactory factory({{"https_proxy", "secure.test:3128"}, {"no_proxy", "direct.test"}});
    struct Case {
        const char* url;
        const char* proxyHost;  // "" for direct
    };
    const Case kCases[] = {
        {"https://far.test/x", "secure.test"},
        {"https://www.direct.test/x", ""},
        {"http://far.test/x", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.url);
        const QList<QNetworkProxy> proxies = factory.queryProxy(QNetworkProxyQuery(QUrl(QString::fromUtf8(c.url))));
        ASSERT_EQ(proxies.size(), 1);
        if (*c.proxyHost) {
            EXPECT_EQ(proxies[0].hostName(), QString::fromUtf8(c.proxyHost));
        } else {
            EXPECT_EQ(proxies[0].type(), QNetworkProxy::NoProxy);
        }
    }
}

TEST(EnvironmentProxy, ClientGoesThroughTheProxyExceptForNoProxyHosts)
{
    testing::FakeServer proxy;
    proxy.server().Get(
        R"(.*)", [](const httplib::Request&, httplib::Response& res) { res.set_content("via proxy", "text/plain"); });
    testing::FakeServer direct;
    direct.server().Get(
        "/doc", [](const httplib::Request&, httplib::Response& res) { res.set_content("direct", "text/plain"); });

    const TextPairs environment{{"http_proxy", QStringLiteral("127.0.0.1:%1").arg(proxy.port())},
                                {"no_proxy", "127.0.0.1"}};
    auto client = createHttpClient({}, environment);
    EXPECT_TRUE(client->hasProxyEnvironment());
    EXPECT_FALSE(createHttpClient({})->hasProxyEnvironment());

    std::optional<HttpResponse> far;
    std::optional<HttpResponse> near;
    client->get(QUrl(QStringLiteral("http://downloads.example.test/qz.zip")), nullptr,
                [&](const HttpResponse& r) { far = r; });
    client->get(QUrl(direct.base().toString() + QStringLiteral("/doc")), nullptr,
                [&](const HttpResponse& r) { near = r; });
    ASSERT_TRUE(testing::waitUntil([&] { return far && near; }));
    EXPECT_EQ(far->body, "via proxy");
    EXPECT_EQ(near->body, "direct");
    const auto viaProxy = proxy.received();
    ASSERT_EQ(viaProxy.size(), 1u);
    EXPECT_EQ(viaProxy[0].header("Host"), "downloads.example.test");
    EXPECT_EQ(direct.received().size(), 1u);
}

}  // namespace
}  // namespace qv
