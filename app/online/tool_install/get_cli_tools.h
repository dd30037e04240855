// The Monitor page's "GetCliTools" action: checks that the tool can and should be installed here,
// then downloads it into the user bin directory and tells the user how it went.
#pragma once

#include <QString>

#include <memory>

class QObject;

namespace qv {

struct AppConfig;
class AppLogger;
class HttpClient;

// What the action needs of the page that runs it.
class CliToolsPage {
public:
    virtual ~CliToolsPage() = default;

    virtual bool busy() const = 0;
    // Shows or hides the page's busy overlay.
    virtual void setBusy(bool busy) = 0;
    // Shows a snack bar for 4 s.
    virtual void showSnackBar(const QString& text) = 0;
    // Lives as long as the page is shown; an answer that comes later is dropped.
    virtual QObject* context() = 0;
};

struct CliToolServices {
    const AppConfig& config;
    AppLogger& logger;
    std::shared_ptr<HttpClient> downloadClient;  // follows the proxy settings
};

// Runs the action. A request while a download of this page runs is ignored.
void getCliTools(CliToolsPage& page, const CliToolServices& services);

}  // namespace qv
