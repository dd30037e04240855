// The application as a new user meets it: the whole start-up with the packaged ".env", a first run
// that cannot reach the internet, and a way back from every page of a route group.
#include "shell/startup/app_start.h"

#include "core/app_config/testing/fake_directory_provider.h"
#include "core/controls/snack_bar.h"
#include "core/locator/service_locator.h"
#include "core/logger/app_logger.h"
#include "core/router/error_alert.h"
#include "core/router/location.h"
#include "core/router/route_table.h"
#include "core/router/router_app.h"
#include "online/auth/user_auth_bloc.h"
#include "online/endpoints/server_origin.h"
#include "platform/clipboard/testing/fake_clipboard.h"
#include "platform/device_info/testing/fake_device_info.h"
#include "platform/platform_services.h"
#include "platform/single_instance/testing/fake_single_instance_channel.h"
#include "platform/token_vault/testing/fake_token_vault.h"
#include "platform/window_manager/testing/fake_window_manager.h"
#include "shell/root/app_root.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv {
namespace {

// An address on this machine where nothing listens: every request to it is refused at once.
QUrl unreachableOrigin()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

// A sign-in token of a user whose session lasts until 2100 (the application reads only its payload).
QString signInToken()
{
    const auto part = [](const QByteArray& bytes) {
        return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return QStringLiteral("Bearer ") + part(R"({"alg":"HS256","typ":"JWT"})") + QLatin1Char('.') +
           part(R"({"exp":4102444800,"dat":{"id":42,"email":"ana@example.test","ctime":"2026-01-01T09:00:00"}})") +
           QStringLiteral(".c2lnbmF0dXJl");
}

class FirstRunTest : public ::testing::Test {
protected:
    FirstRunTest()
    {
        platform.windowManager = &window;
        platform.singleInstance = &channel;
        platform.deviceInfo = &device;
        platform.clipboard = &clipboard;
        platform.tokenVault = &vault;
    }

    // Starts the application and shows its window as the program does.
    void startShown()
    {
        ASSERT_EQ(start.run({}, {}), StartOutcome::running);
        // Start-up needs a home directory; the pages then see a machine without one, where the
        // command-line tool has no home bin directory to go to.
        environment.erase("HOME");
        window.becomeReady();
        ASSERT_TRUE(window.content);
        window.content->resize(1024, 720);
        window.content->show();
        testing::drainEvents();
    }
    AppRouter& router() { return start.root()->app().router(); }
    QString location() { return router().currentLocation(); }

    ScopedServerOrigin offline{unreachableOrigin()};
    QTemporaryDir dir;
    testing::FakeClock clock;
    AppLogger logger{{.useConsoleLogs = false}, clock};
    FakeWindowManager window;
    FakeSingleInstanceChannel channel;
    FakeDeviceInfo device;
    FakeClipboard clipboard;
    FakeTokenVault vault;
    PlatformServices platform;
    ServiceLocator locator;
    FakeDirectoryProvider directories{dir.path()};
    qz::VariableMap environment{{"HOME", dir.path().toStdString()}};
    AppStart start{
        {logger, platform, clock, clock, locator, directories, environment, {}, QStringLiteral("/opt/quarvello")}};
};

TEST_F(FirstRunTest, WithoutInternetTheAgreementLeadsHome)
{
    startShown();
    EXPECT_EQ(location(), QStringLiteral("/splash"));
    clock.advance(std::chrono::seconds(4));
    testing::drainEvents();
    ASSERT_EQ(location(), QStringLiteral("/eula"));

    testing::saveScreens(*window.content, QStringLiteral("first-run-agreement"));
    auto* agree = router().currentPage()->findChild<QPushButton*>(QStringLiteral("agreementAgree"));
    ASSERT_NE(agree, nullptr);
    QTest::mouseClick(agree, Qt::LeftButton);
    const SnackBarMessenger& messenger = start.root()->app().messenger();
    ASSERT_TRUE(testing::waitUntil(
        [&] { return location() == QStringLiteral("/home") || !messenger.currentText().isEmpty(); }));
    EXPECT_EQ(location(), QStringLiteral("/home")) << messenger.currentText().toStdString();

    // The next start goes home from the splash.
    router().go(QStringLiteral("/splash"));
    clock.advance(std::chrono::seconds(4));
    testing::drainEvents();
    EXPECT_EQ(location(), QStringLiteral("/home"));
}

TEST_F(FirstRunTest, EveryPageOfARouteGroupHasAWayBack)
{
    startShown();
    start.root()->context().blocs.userAuth.add(AuthTokenReceived{signInToken()});
    testing::drainEvents();
    int walked = 0;
    for (const RouteSpec& route : routeTable()) {
        const bool child = !route.parent.isEmpty();
        const bool group = std::any_of(routeTable().begin(), routeTable().end(),
                                       [&](const RouteSpec& other) { return other.parent == route.path; });
        if (!child && !group)
            continue;
        SCOPED_TRACE(route.path.toStdString());
        router().go(route.path);
        testing::drainEvents();
        ASSERT_EQ(location(), route.path);
        // A child goes back to its group's page, a group's page to the home page.
        const char* control = child ? "backButton" : "homeButton";
        auto* button = router().currentPage()->findChild<QToolButton*>(QString::fromLatin1(control));
        ASSERT_NE(button, nullptr) << control;
        ASSERT_TRUE(button->isVisible()) << control;
        QTest::mouseClick(button, Qt::LeftButton);
        testing::drainEvents();
        EXPECT_EQ(location(), child ? route.parent : QStringLiteral("/home"));
        ++walked;
    }
    EXPECT_EQ(walked, 16);
}

TEST_F(FirstRunTest, EveryRouteOfTheTableShowsAPageOfItsOwn)
{
    startShown();
    start.root()->context().blocs.userAuth.add(AuthTokenReceived{signInToken()});
    testing::drainEvents();
    for (const RouteSpec& route : routeTable()) {
        SCOPED_TRACE(route.path.toStdString());
        router().go(route.path);
        testing::drainEvents();
        ASSERT_NE(router().currentPage(), nullptr);
        EXPECT_NE(router().currentPage()->objectName().toStdString(), "notBuiltPage");
    }
}

TEST_F(FirstRunTest, WhileAMessageShowsTheAppBarStaysWithinReach)
{
    startShown();
    start.root()->context().blocs.userAuth.add(AuthTokenReceived{signInToken()});
    testing::drainEvents();
    QWidget& shown = *window.content;
    RouterApp& app = start.root()->app();
    for (const RouteSpec& route : routeTable()) {
        if (route.parent.isEmpty())
            continue;
        SCOPED_TRACE(route.path.toStdString());
        // The messages come up before the page changes under them.
        logger.handle(QStringLiteral("Host 127.0.0.1 not found ") + QString(400, QLatin1Char('e')), {},
                      QStringLiteral("Uncaught app exception"));
        app.messenger().showSnackBar(QStringLiteral("request failure \n") + QString(400, QLatin1Char('s')));
        router().go(route.path);
        testing::drainEvents();
        ASSERT_FALSE(app.errorAlert().message().isEmpty());
        ASSERT_FALSE(app.messenger().currentText().isEmpty());

        auto* back = router().currentPage()->findChild<QToolButton*>(QStringLiteral("backButton"));
        ASSERT_NE(back, nullptr);
        // What a click at the middle of each button of the bar meets: the button itself.
        const int barBottom = back->mapTo(&shown, back->rect().bottomLeft()).y();
        for (QAbstractButton* button : router().currentPage()->findChildren<QAbstractButton*>()) {
            const QPoint middle = button->mapTo(&shown, button->rect().center());
            if (!button->isVisible() || middle.y() > barBottom)
                continue;
            const QWidget* hit = shown.childAt(middle);
            EXPECT_TRUE(hit == button || button->isAncestorOf(hit))
                << button->objectName().toStdString() << " is covered by "
                << (hit ? hit->objectName().toStdString() : std::string("nothing"));
        }
        const QPoint middle = back->mapTo(&shown, back->rect().center());
        QWidget* hit = shown.childAt(middle);
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&shown, middle));
        testing::drainEvents();
        EXPECT_EQ(location(), route.parent);
        clock.advance(std::chrono::seconds(4));
    }
}

TEST_F(FirstRunTest, Screens)
{
    startShown();
    QWidget& shown = *window.content;
    router().go(QStringLiteral("/setting/demomonitor"));
    testing::drainEvents();
    testing::saveScreens(shown, QStringLiteral("first-run-monitor"));

    // The tool cannot be installed here: the page says so at the bottom; an uncaught failure of the
    // moment pops up under the title bar.
    router().currentPage()->findChild<QToolButton*>(QStringLiteral("getCliToolsEntry"))->click();
    testing::drainEvents();
    EXPECT_EQ(start.root()->app().messenger().currentText(), QStringLiteral("cli tool unsupport home bin directory."));
    logger.handle(std::make_exception_ptr(std::runtime_error("Host example.test not found")), {},
                  QStringLiteral("Uncaught app exception"));
    testing::drainEvents();
    testing::saveScreens(shown, QStringLiteral("first-run-monitor-failure"));
    clock.advance(std::chrono::seconds(4));
    start.root()->app().errorAlert().findChild<QPushButton*>(QStringLiteral("errorAlertClose"))->click();

    // Offline, the font page says why it has no list in its body, and nothing pops up.
    router().go(QStringLiteral("/setting/font"));
    const auto fontError = [&] { return router().currentPage()->findChild<QLabel*>(QStringLiteral("fontError")); };
    ASSERT_TRUE(testing::waitUntil([&] { return fontError() != nullptr; }));
    EXPECT_TRUE(fontError()->text().startsWith(QStringLiteral("Error: "))) << fontError()->text().toStdString();
    EXPECT_EQ(start.root()->app().errorAlert().message(), QString());
    testing::saveScreens(shown, QStringLiteral("first-run-font-offline"));

    const QString source = QStringLiteral(
        "/home/ana/Documents/projects/archive/2026/december/reports/quarterly/"
        "final/drafts/with a very long folder name");
    router().go(launchLocation(QStringLiteral("idle"), {source, QStringLiteral("/home/ana/b")}));
    testing::drainEvents();
    testing::saveScreens(shown, QStringLiteral("first-run-shortcut-long-command-line"));
}

}  // namespace
}  // namespace qv
