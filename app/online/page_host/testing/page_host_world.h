// What a test needs around a page host: a temporary documents folder, a fake clock, a quiet logger,
// preferences in the temporary folder, the configuration of a Linux desktop and the platform fakes
// the host reads. Header-only; used by the tests of the pages of every layer, and of the root.
#pragma once

#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "core/preferences/preference_store.h"
#include "online/page_host/page_host.h"
#include "platform/clipboard/testing/fake_clipboard.h"
#include "platform/platform_services.h"
#include "platform/token_vault/testing/fake_token_vault.h"
#include "testing/qt/fake_clock.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace qv::testing {

struct PageHostWorld {
    PageHostWorld()
    {
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        config.documentsBaseDir = dir.filePath(QStringLiteral("docs"));
        config.tempDir = dir.path();
        config.os = QStringLiteral("linux");
        config.isDesktop = true;
        platform.clipboard = &clipboard;
        platform.tokenVault = &vault;
    }

    using Pages = decltype(PageHostDeps::pages);
    using BoxOpener = decltype(PageHostServices::hashtableBox);

    // What the start-up hands a root over this world.
    PageHostServices services(BoxOpener hashtableBox = {})
    {
        return {
            logger, prefs, config, clock, clock, platform, qz::processEnvironment(), nullptr, std::move(hashtableBox)};
    }

    // A host over this world whose routes show `pages`, with no quick actions.
    std::unique_ptr<PageHost> makeHost(Pages pages, BoxOpener hashtableBox = {})
    {
        return std::make_unique<PageHost>(PageHostDeps{services(std::move(hashtableBox)), {}, std::move(pages)});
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
