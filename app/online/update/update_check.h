// The home page's update check: reads the "version" section of the stored metadata (it makes no
// request of its own) and, when the maker announces a newer version of this application for the
// running system, shows the update dialog over the pages.
#pragma once

class QWidget;

namespace qv {

class UpdateDialog;
struct AppContext;

// Checks for `page` and returns the dialog it shows, or null. Malformed stored versions end the
// check and are reported as an uncaught error.
UpdateDialog* checkForUpdate(QWidget& page, const AppContext& context);

}  // namespace qv
