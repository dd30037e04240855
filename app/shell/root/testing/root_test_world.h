// What a test needs around an application root: the page host's world and a root over it.
// Header-only; used by the tests of the root and of the shell's pages.
#pragma once

#include "engine/loggers/sink_logger.h"
#include "online/page_host/testing/page_host_world.h"
#include "shell/root/app_root.h"

#include <memory>
#include <optional>

namespace qv::testing {

struct RootTestWorld : PageHostWorld {
    // A root over this world whose routes show `pages`; `lifecycleLevel` is the ".env" level.
    std::unique_ptr<AppRoot> makeRoot(decltype(AppRootDeps::pages) pages,
                                      std::optional<QString> lifecycleLevel = std::nullopt)
    {
        return std::make_unique<AppRoot>(AppRootDeps{services(), std::move(lifecycleLevel),
                                                     std::make_shared<qz::ConsoleBufferLogger>(), std::move(pages)});
    }
};

}  // namespace qv::testing
