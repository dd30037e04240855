// The Monitor page: under a title bar with the way back to the settings landing page, an entry that
// opens the log viewer and one that downloads the command-line tool ("GetCliTools"), dimmed while the
// download runs; errors logged while it shows pop up as alerts over that body.
#pragma once

#include "online/page_host/context/app_services.h"
#include "online/tool_install/get_cli_tools.h"

#include <QWidget>

#include <functional>

class QStackedWidget;

namespace qv {

class BusyOverlay;
class LogViewer;

// Runs the tool download for the page (getCliTools in the application; tests pass their own).
using CliToolsDownload = std::function<void(CliToolsPage& page, const AppContext& context)>;

// The application's download: getCliTools with the configuration, the log and the download client
// of the moment.
void downloadCliTools(CliToolsPage& page, const AppContext& context);

class MonitorPage final : public QWidget, public CliToolsPage {
    Q_OBJECT
public:
    MonitorPage(const AppContext& context, CliToolsDownload download = downloadCliTools, QWidget* parent = nullptr);

    bool busy() const override { return m_busy; }
    void setBusy(bool busy) override;
    void showSnackBar(const QString& text) override;
    QObject* context() override { return this; }

private:
    void onGetCliTools();

    const AppContext& m_context;
    CliToolsDownload m_download;
    bool m_busy = false;
    QStackedWidget* m_stack;
    BusyOverlay* m_overlay;
    LogViewer* m_viewer;
};

}  // namespace qv
