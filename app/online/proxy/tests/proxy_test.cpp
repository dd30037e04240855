#include "core/base/uncaught.h"
#include "core/logger/app_logger.h"
#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"
#include "online/endpoints/testing/qstring_printer.h"
#include "online/http/http_clients.h"
#include "online/proxy/proxy_bloc.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

class ProxyTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PreferenceStore store{dir.filePath(QStringLiteral("prefs.ini"))};
    testing::FakeClock clock;
    AppLogger logger{AppLoggerSettings{.useConsoleLogs = false}, clock};

    ProxyState loaded()
    {
        auto bloc = createProxyBloc(store);
        testing::drainEvents();
        return bloc->state();
    }
};

TEST_F(ProxyTest, ReadingIsStrict)
{
    struct Case {
        const char* stored;  // nullptr: nothing stored
        ProxyState::Kind kind;
        ProxySettings settings;
        bool hasEnvironment;
    };
    const Case kCases[] = {
        {nullptr, ProxyState::ProxyDisabled, {}, false},
        {R"({"enableProxy": true, "httpProxy": "", "httpsProxy": "", "noProxy": ""})",
         ProxyState::ProxyLoaded,
         {true, "", "", ""},
         false},
        {R"({"enableProxy": "true", "httpProxy": "p:1", "httpsProxy": "p:2", "noProxy": ""})",
         ProxyState::ProxyDisabled,
         {},
         false},
        {R"({"enableProxy": true, "httpProxy": "p:1", "httpsProxy": "p:2"})", ProxyState::ProxyDisabled, {}, false},
        {R"({"enableProxy": true, "httpProxy": null, "httpsProxy": "p:2", "noProxy": ""})",
         ProxyState::ProxyDisabled,
         {},
         false},
        {R"({"enableProxy": false, "httpProxy": "p:1", "httpsProxy": "p:2", "noProxy": ""})",
         ProxyState::ProxyDisabled,
         {},
         false},
        {R"([1, 2])", ProxyState::ProxyDisabled, {}, false},
        {R"(7)", ProxyState::ProxyDisabled, {}, false},
        {R"({"enableProxy": true, "httpProxy": "", "httpsProxy": "p:2", "noProxy": "a.test"})",
         ProxyState::ProxyLoaded,
         {true, "", "p:2", "a.test"},
         true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing");
        if (c.stored)
            store.writeText(prefkeys::proxy, QString::fromUtf8(c.stored));
        else
            store.remove(prefkeys::proxy);
        const ProxyState state = loaded();
        EXPECT_EQ(state.kind, c.kind);
        EXPECT_EQ(state.settings, c.settings);
        HttpClients clients;
        onProxyChanged(state, clients, logger);
        ASSERT_TRUE(clients.downloadClient());
        EXPECT_EQ(clients.downloadClient()->hasProxyEnvironment(), c.hasEnvironment);
    }
}

TEST_F(ProxyTest, StoredTextThatIsNoJsonKeepsTheProxyOffAndIsReported)
{
    std::vector<QString> reports;
    const UncaughtSink previous =
        setUncaughtSink([&](const QString&, std::exception_ptr error) { reports.push_back(describeException(error)); });
    store.writeText(prefkeys::proxy, QStringLiteral("{enableProxy"));
    const ProxyState state = loaded();
    setUncaughtSink(previous);
    EXPECT_EQ(state, ProxyState{});
    EXPECT_EQ(reports.size(), 1u);
}

TEST(ProxyEnvironment, OnlyTheTextsThatAreSet)
{
    struct Case {
        ProxySettings settings;
        std::optional<TextPairs> want;
    };
    const Case kCases[] = {
        {{false, "p:1", "p:2", "x"}, std::nullopt},
        {{true, "", "", ""}, std::nullopt},
        {{true, "", "p:2", ""}, TextPairs{{"https_proxy", "p:2"}}},
        {{true, "p:1", "p:2", "x,.y"}, TextPairs{{"http_proxy", "p:1"}, {"https_proxy", "p:2"}, {"no_proxy", "x,.y"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(describeProxySettings(c.settings).toStdString());
        EXPECT_EQ(proxyEnvironment(c.settings), c.want);
    }
}

TEST(ProxyEnvironment, DescriptionsLeaveProxyCredentialsOut)
{
    const QString text = describeState(ProxyState{
        ProxyState::ProxyLoaded, {true, "ana:s3cret@proxy.test:3128", "http://bo:pw%40x@proxy.test:8080", ""}});
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(text.contains(QStringLiteral("pw%40x")));
    EXPECT_FALSE(text.contains(QStringLiteral("ana")));
    EXPECT_TRUE(text.contains(QStringLiteral("*****@proxy.test:3128")));
    EXPECT_TRUE(text.contains(QStringLiteral("http://*****@proxy.test:8080")));
}

}  // namespace
}  // namespace qv
