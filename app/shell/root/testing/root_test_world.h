// What a test needs around an application root: a temporary documents folder, a fake clock, a quiet
// logger, preferences in the temporary folder, the configuration of a Linux desktop and the platform
// fakes the root reads. Header-only; used by the tests of the root and of the pages it shows.
#pragma once

#include "core/config/app_config.h"
#include "core/logger/app_logger.h"
#include "core/prefs/preference_store.h"
#include "engine/loggers/sink_logger.h"
#include "platform/clipboard/fake_clipboard.h"
#include "platform/platform_services.h"
#include "platform/token_vault/fake_token_vault.h"
#include "shell/root/app_root.h"
#include "testing/qt/fake_clock.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace qv::testing {

struct RootTestWorld {
    RootTestWorld()
    {
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        config.documentsBaseDir = dir.filePath(QStringLiteral("docs"));
        config.tempDir = dir.path();
        config.os = QStringLiteral("linux");
        config.isDesktop = true;
        platform.clipboard = &clipboard;
        platform.tokenVault = &vault;
    }

    // A root over this world whose routes show `pages`; `lifecycleLevel` is the ".env" level.
    std::unique_ptr<AppRoot> makeRoot(decltype(AppRootDeps::pages) pages,
                                      std::optional<QString> lifecycleLevel = std::nullopt)
    {
        return std::make_unique<AppRoot>(AppRootDeps{logger, prefs, config, clock, clock, platform, nullptr, {},
                                                     std::move(lifecycleLevel),
                                                     std::make_shared<qz::ConsoleBufferLogger>(), std::move(pages)});
    }

    QTemporaryDir dir;
    FakeClock clock;
    AppLogger logger{{.useConsoleLogs = false}, clock};
    PreferenceStore prefs{QDir(dir.path()).filePath(QStringLiteral("prefs.ini"))};
    AppConfig config;
    FakeClipboard clipboard;
    FakeTokenVault vault;
    PlatformServices platform;
};

}  // namespace qv::testing
