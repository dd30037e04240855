
/*
 * Tests the application root built by RootTestWorld. Its only page route is "/shortcut", whose
 * factory counts builds and records the source parameter. The first test sends a command-line
 * event through the quick-actions holder and checks that the page opens once and stays put through
 * theme and locale changes. The second checks that an account route redirects to "/register". The
 * third checks that destroying the root disposes the lifecycle scheduler.
 */
#include "core/appearance/locale_bloc.h"
#include "core/appearance/theme_bloc.h"
#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "core/preferences/preference_store.h"
#include "platform/platform_services.h"
#include "platform/token_vault/testing/fake_token_vault.h"
#include "shell/root/testing/root_test_world.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "work/scheduler/app_lifecycle_scheduler.h"
#include "work/quick_actions/shortcut_bloc.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The page's "source" parameter, "" when it has none.
QString sourceOf(const RouteMatch& match)
{
    // A missing key and a key whose value is empty both give an empty string.
    const auto it = match.params.constFind(QStringLiteral("source"));
    return it != match.params.cend() && it->has_value() ? **it : QString();
}

class AppRootTest : public ::testing::Test, protected testing::RootTestWorld {
protected:
    std::unique_ptr<AppRoot> makeRoot()
    {
        auto pages = [this](const AppContext&) {
            return QMap<QString, AppRouter::PageFactory>{{QStringLiteral("/shortcut"), [this](const RouteMatch& m) {
                                                              ++shortcutPages;
                                                              lastSource = sourceOf(m);
                                                              return new QLabel(QStringLiteral("quick actions"));
                                                          }}};
        };
        // "1" is passed as the ".env" lifecycle log level.
        return RootTestWorld::makeRoot(pages, QStringLiteral("1"));
    }

    int shortcutPages = 0;
    QString lastSource;
};

TEST_F(AppRootTest, SecondStartOpensTheQuickActionsOnceAndAppearanceKeepsIt)
{
    auto root = makeRoot();
    testing::drainEvents();
    // A fresh root starts on the splash page.
    EXPECT_EQ(root->app().router().currentLocation(), QStringLiteral("/splash"));

    // A source with "&", "+", "#" and spaces must reach the page unchanged; the page receives both
    // sources joined by a newline.
    const std::vector<std::string> sources{"/tmp/R&D/a+b #1.txt", "/tmp/two"};
    // A command-line event on the holder is what the root's launch-request handling turns into
    // opening the quick-actions page.
    root->shortcut().add(ShortcutListEvent(sources, {}, true));
    testing::drainEvents();
    ASSERT_EQ(shortcutPages, 1);
    EXPECT_EQ(lastSource, QStringLiteral("/tmp/R&D/a+b #1.txt\n/tmp/two"));
    QWidget* page = root->app().router().currentPage();

    root->context().blocs.theme.add(ThemeModeChanged{ThemeMode::dark});
    root->context().blocs.locale.add(LocaleChanged{QStringLiteral("zh_CN")});
    testing::drainEvents();
    EXPECT_EQ(root->appearance().themeMode, ThemeMode::dark);
    EXPECT_EQ(root->appearance().locale->language, QStringLiteral("zh"));
    EXPECT_EQ(shortcutPages, 1);
    // Same pointer: the appearance changes neither rebuilt the page nor opened the request again.
    EXPECT_EQ(root->app().router().currentPage(), page);
    EXPECT_EQ(root->windowTitle(), QStringLiteral("Quarvello-夸维洛"));
    root->context().blocs.theme.add(ThemeModeChanged{ThemeMode::light});
    testing::drainEvents();
}

TEST_F(AppRootTest, AccountPagesFollowTheSignInState)
{
    auto root = makeRoot();
    testing::drainEvents();
    root->app().router().go(QStringLiteral("/account/profile"));
    // With the test world's sign-in state, the account route lands on "/register" instead.
    EXPECT_EQ(root->app().router().currentLocation(), QStringLiteral("/register"));
}

TEST_F(AppRootTest, EndDisposesTheLifecycleTimer)
{
    auto root = makeRoot();
    testing::drainEvents();
    // The root's constructor initialized the scheduler and started its periodic timer.
    EXPECT_TRUE(AppLifecycleScheduler::instance().isPeriodicRunning());
    root.reset();
    const auto history = logger.history();
    // Disposal is detected through the logger's history.
    const bool disposed = std::any_of(history.begin(), history.end(), [](const LogEntry& entry) {
        return entry.message == QStringLiteral("AppLifecycleScheduler disposed.");
    });
    EXPECT_TRUE(disposed);
    // Once disposed, instance() throws std::logic_error.
    EXPECT_THROW(AppLifecycleScheduler::instance(), std::logic_error);
}

}  // namespace
}  // namespace qv
