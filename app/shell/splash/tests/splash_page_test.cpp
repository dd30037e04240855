/*
 * Tests the splash page inside a test root whose router maps both "/" and "/splash" to a splash
 * page, with time driven by the fake clock. The cases cover the first start storing a locale and
 * landing on the agreement page, an accepted agreement landing on home, a screenshot with the icon
 * faded in, and the backdrop colour following the light and dark palettes.
 */
#include "shell/splash/splash_page.h"

#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"
#include "core/style/colours.h"
#include "core/style/palettes.h"
#include "platform/platform_services.h"
#include "platform/token_vault/testing/fake_token_vault.h"
#include "shell/root/testing/root_test_world.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

class SplashPageTest : public ::testing::Test, protected testing::RootTestWorld {
protected:
    std::unique_ptr<AppRoot> makeRoot()
    {
        auto pages = [this](const AppContext& context) {
            // Each splash built reports its set-up call by incrementing `setups`, so a test can
            // check the set-up ran once.
            auto splash = [this, &context](const RouteMatch&) { return new SplashPage(context, [this] { ++setups; }); };
            return QMap<QString, AppRouter::PageFactory>{{QStringLiteral("/"), splash},
                                                         {QStringLiteral("/splash"), splash}};
        };
        auto root = RootTestWorld::makeRoot(pages);
        root->resize(1024, 720);
        root->show();
        testing::drainEvents();
        return root;
    }

    int setups = 0;
};

TEST_F(SplashPageTest, FirstStartStoresTheLocaleAndGoesToTheAgreement)
{
    auto root = makeRoot();
    EXPECT_TRUE(prefs.contains(prefkeys::localeName));
    auto* splash = qobject_cast<SplashPage*>(root->app().router().currentPage());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(setups, 1);
    // At 150 ms the 200 ms fade delay has not elapsed, so the icon is still fully transparent.
    clock.advance(150ms);
    EXPECT_EQ(splash->iconOpacity(), 0.0);
    // At 1400 ms the fade has run 1200 of its 2000 ms, a linear value of 0.6 that lies between the
    // two bounds.
    clock.advance(1250ms);
    EXPECT_GT(splash->iconOpacity(), 0.4);
    EXPECT_LT(splash->iconOpacity(), 0.7);
    // At 3900 ms the 4000 ms leave timer has not fired, so the page is still the splash.
    clock.advance(2500ms);
    EXPECT_EQ(root->app().router().currentLocation(), QStringLiteral("/splash"));
    // At 4100 ms the timer has fired and, with no stored agreement, the splash was replaced by the
    // agreement page, leaving nothing to pop back to.
    clock.advance(200ms);
    EXPECT_EQ(root->app().router().currentLocation(), QStringLiteral("/eula"));
    EXPECT_FALSE(root->app().router().canPop());
}

TEST_F(SplashPageTest, AcceptedAgreementGoesHome)
{
    prefs.writeBool(prefkeys::eula, true);
    prefs.writeText(prefkeys::localeName, QStringLiteral("en_US"));
    auto root = makeRoot();
    clock.advance(4100ms);
    EXPECT_EQ(root->app().router().currentLocation(), QStringLiteral("/home"));
    EXPECT_EQ(prefs.readText(prefkeys::localeName), std::optional<QString>(QStringLiteral("en_US")));
}

TEST_F(SplashPageTest, Screens)
{
    auto root = makeRoot();
    // 2300 ms is past the 200 ms delay plus the 2000 ms fade, so the icon is fully opaque.
    clock.advance(2300ms);
    testing::saveScreens(*root, QStringLiteral("splash"), QSize(1024, 720));
    // Faded in: the page's centre lies inside the packaged icon's ring, where it is blue.
    auto* splash = qobject_cast<SplashPage*>(root->app().router().currentPage());
    ASSERT_NE(splash, nullptr);
    const QImage shot = splash->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.rect().center()), QColor(0x1E, 0x6A, 0xC0));
}

TEST_F(SplashPageTest, TheBackdropFollowsTheTheme)
{
    auto root = makeRoot();
    auto* splash = qobject_cast<SplashPage*>(root->app().router().currentPage());
    ASSERT_NE(splash, nullptr);
    for (PaletteMode mode : {PaletteMode::light, PaletteMode::dark}) {
        SCOPED_TRACE(mode == PaletteMode::dark ? "dark" : "light");
        splash->setPalette(paletteFor(mode));
        const QImage shot = splash->grab().toImage();
        EXPECT_EQ(shot.pixelColor(2, 2), mode == PaletteMode::dark ? kDarkGrey : kGrey);
    }
}

}  // namespace
}  // namespace qv
