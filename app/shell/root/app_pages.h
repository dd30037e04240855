// The pages of the routes (core/router/route_table holds the routes themselves): what the router
// shows at each path, made over the context the root hands it. Paths without a page show the
// not-built page.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/router/app_router.h"
#include "engine/platform/environment.h"

#include <QMap>
#include <QString>

#include <functional>

namespace qv {

class AppRoot;
class ServiceLocator;

// The splash's set-up runs once per process (`splashSetUp` remembers it), however often the splash
// shows; its installer goes with the application object. `locator` holds the page cache and the
// cron table; `root` is the root the pages show in (its variables and its quick actions' holder),
// read when a page is made.
QMap<QString, AppRouter::PageFactory> appPages(const AppContext& context, const qz::VariableMap& environment,
                                               bool& splashSetUp, ServiceLocator& locator,
                                               std::function<AppRoot&()> root);

}  // namespace qv
