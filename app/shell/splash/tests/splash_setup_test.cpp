#include "shell/splash/splash_setup.h"

#include "core/config/app_config.h"
#include "core/logger/app_logger.h"
#include "core/prefs/preference_store.h"
#include "online/http/http_clients.h"
#include "platform/platform_services.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SplashSetupTest, ExtractsTheTemplatesAndReportsTheMissingArchive)
{
    QTemporaryDir dir;
    testing::FakeClock clock;
    AppLogger logger{{.useConsoleLogs = false}, clock};
    AppConfig config;
    config.resourceDir = dir.path();
    config.isDesktop = false;  // the desktop steps change the user's PATH set-up
    HttpClients clients;
    PlatformServices platform;
    PreferenceStore prefs(QDir(dir.path()).filePath(QStringLiteral("prefs.ini")));
    const AppServices services{logger, prefs, QString(), config, clients, clock, clock, platform};
    onSplashInit(services);
    testing::drainEvents();
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("install.reg"))));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("remove.reg"))));
    const auto history = logger.history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].message, QStringLiteral("splash screen started"));
    EXPECT_TRUE(history[1].message.startsWith(QStringLiteral("extractAssets, [(, cannot read asset")));
    EXPECT_FALSE(config.homeBinDir.isSet());
}

}  // namespace
}  // namespace qv
