// What a test of a work page needs: the page host's world with the quick actions' state holder made
// from the configuration file in its documents folder, and its launch requests followed, as the
// application root does. Header-only.
#pragma once

#include "core/router/router_app.h"
#include "engine/loggers/sink_logger.h"
#include "online/page_host/testing/page_host_world.h"
#include "work/quick_actions/create_shortcut_bloc.h"
#include "work/quick_actions/launch_requests.h"

#include <QPointer>

#include <memory>

namespace qv::testing {

struct ShortcutWorld : PageHostWorld {
    // A host over this world whose routes show `pages`, with the quick actions. The holder outlives
    // the host: it ends with the world.
    std::unique_ptr<PageHost> makeHost(Pages pages)
    {
        auto makeShortcut = [this](AppVariables& variables) {
            shortcutBloc = createShortcutBloc(config, logger, variables, std::make_shared<qz::ConsoleBufferLogger>());
            followLaunchRequests(*shortcutBloc, shortcutBloc.get(),
                                 [this](const QString& action, const QStringList& sources) {
                                     if (launchTarget)
                                         launchTarget->app().openLaunchRequest(action, sources);
                                 });
        };
        auto host = std::make_unique<PageHost>(PageHostDeps{services(), makeShortcut, std::move(pages)});
        launchTarget = host.get();
        return host;
    }

    std::unique_ptr<ShortcutBloc> shortcutBloc;
    QPointer<PageHost> launchTarget;
};

}  // namespace qv::testing
