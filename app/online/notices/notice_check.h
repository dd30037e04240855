// The home page's notice check: shows the server notice of the UI language from the stored metadata
// unless the user asked not to see that notice again and the period has not ended. Never on the
// account pages.
#pragma once

#include <QString>

class QWidget;

namespace qv {

class NoticeDialog;
struct AppContext;

// Checks for a notice for `page`, shown under the route named `routeName`, and shows it in the
// notice dialog, whose close button then stores the user's choice. Returns the dialog, or null when
// no notice is shown. Malformed stored notices or memo end the check and are reported as an
// uncaught error.
NoticeDialog* checkLastNotice(QWidget& page, const AppContext& context, const QString& routeName);

}  // namespace qv
