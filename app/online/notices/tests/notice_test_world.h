// A root over a test world with a recording URL launcher, showing the home and markdown-view routes
// as plain pages, for the tests of the notice dialog and the notice check.
#pragma once

#include "core/router/router_app.h"
#include "online/page_host/testing/page_host_world.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "testing/qt/event_loop.h"

#include <gtest/gtest.h>

namespace qv::testing {

class NoticeTestWorld : public ::testing::Test, protected PageHostWorld {
protected:
    void SetUp() override
    {
        platform.urlLauncher = &launcher;
        config.linuxSandbox = false;
        root = makeHost([](const AppContext&) { return QMap<QString, AppRouter::PageFactory>{}; });
        root->resize(900, 640);
        root->show();
        root->app().router().go(QStringLiteral("/home"));
        drainEvents();
    }
    void TearDown() override { root.reset(); }

    const AppContext& context() const { return root->context(); }
    QString location() { return root->app().router().currentLocation(); }

    FakeUrlLauncher launcher;
    std::unique_ptr<PageHost> root;
};

}  // namespace qv::testing
