/*
 * Stores the agreement's acceptance, and runs the Agree flow. An asynchronous reachability check
 * answers on the application object. Its callback first refuses when there is no internet outside
 * the Linux sandbox. It then stops if the page is gone, and otherwise writes the preference and
 * routes home.
 */
#include "online/agreement/agreement_actions.h"

#include "online/page_host/context/app_services.h"
#include "core/controls/snack_bar.h"
#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"
#include "core/router/route_paths.h"
#include "core/router/router_app.h"
#include "online/connectivity/connectivity_check.h"

#include <QPointer>
#include <QWidget>

namespace qv {

void storeEulaAccepted(PreferenceStore& prefs, bool accepted)
{
    prefs.writeBool(prefkeys::eula, accepted);
}

void acceptAgreementAndContinue(QWidget& page, const AppContext& context)
{
    // Snack bar and routing go through the application, because the page may be gone when the
    // answer arrives.
    RouterApp* application = &context.app();
    checkInternetAccess(defaultConnectivityOptions(), context.services.timers, application,
                        [target = QPointer<QWidget>(&page), application, &context](bool reachable) {
                            // Inside the Linux sandbox an unreachable result is ignored and
                            // acceptance goes ahead.
                            if (!inLinuxSandbox(context.services.appConfig) && !reachable) {
                                application->messenger().showSnackBar(QStringLiteral("required permission INTERNET"),
                                                                      kSnackBarDuration);
                                return;
                            }
                            // The snack bar shows even after the page has gone, but storing and
                            // navigating need it.
                            if (!target)
                                return;
                            storeEulaAccepted(context.services.prefs, true);
                            application->router().go(routes::kHome);
                        });
}

}  // namespace qv
