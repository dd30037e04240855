// A root showing the agreement and markdown-view pages over a fake maker's server on 127.0.0.1,
// with a recording URL launcher and the run's page cache.
#pragma once

#include "core/router/router_app.h"
#include "online/agreement/agreement_page.h"
#include "online/agreement/markdown_view_page.h"
#include "online/documents/page_cache.h"
#include "online/endpoints/server_origin.h"
#include "online/http/testing/fake_server.h"
#include "online/page_host/testing/page_host_world.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "testing/qt/event_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace qv::testing {

// The fixture for both pages. The fake server and its routes are set up before the host is made,
// because the agreement page starts a request as soon as it opens.
class AgreementTestWorld : public ::testing::Test, protected PageHostWorld {
protected:
    void SetUp() override
    {
        // The recording launcher takes the platform's place, so a test can check that nothing was
        // launched.
        platform.urlLauncher = &launcher;
        // The sandbox flag starts off; one test turns it on to make Agree succeed without the
        // network.
        config.linuxSandbox = false;
        server.server().Get(
            "/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server.server().Get("/app/quarvello/matedata.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        // Echoes the `file` query parameter inside JSON, so a test can read which document was
        // asked for.
        server.server().Get("/ulo/v1/textfile", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(R"({"notif":[],"file":")" + req.get_param_value("file") + "\"}", "application/json");
        });
        // Counts the requests that reach the server, so the tests can tell a cached opening from a
        // fetch. The counter is atomic because the fake server's handler updates it.
        server.server().Get("/docs/guide.md", [this](const httplib::Request&, httplib::Response& res) {
            ++documentRequests;
            res.set_content("# Guide\n\nRead [more](https://example.test/more).\n", "text/markdown");
        });
        // Answers 404 with no body.
        server.server().Get("/docs/missing.md",
                            [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        auto pages = [this](const AppContext& context) {
            return QMap<QString, AppRouter::PageFactory>{
                {QStringLiteral("/eula"),
                 [this, &context](const RouteMatch&) { return new AgreementPage(context, [this] { ++exits; }); }},
                {QStringLiteral("/mdview"), [this, &context](const RouteMatch& match) {
                     // A missing `rtn` or `url` route parameter becomes the empty string.
                     return new MarkdownViewPage(context, cache,
                                                 match.params.value(QStringLiteral("rtn")).value_or(QString()),
                                                 match.params.value(QStringLiteral("url")).value_or(QString()));
                 }}};
        };
        root = makeHost(pages);
        root->resize(1024, 720);
        root->show();
    }
    // The host and its pages go here, while the server and cache they use still exist.
    void TearDown() override { root.reset(); }

    AppRouter& router() { return root->app().router(); }
    // The fake server's base address followed by `path`.
    QString documentUrl(const char* path) const { return server.base().toString() + QString::fromUtf8(path); }

    FakeServer server;
    // Declared after `server`, since its initializer reads server.base(). It points every server
    // document at the fake server for the fixture's whole life.
    ScopedServerOrigin origin{server.base()};
    FakeUrlLauncher launcher;
    PageCache cache;
    std::atomic<int> documentRequests{0};
    int exits = 0;
    std::unique_ptr<PageHost> root;
};

}  // namespace qv::testing
