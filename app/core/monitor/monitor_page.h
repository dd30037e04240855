// The Monitor page: an entry that opens the log viewer and one that downloads the command-line tool
// ("GetCliTools"), dimmed while the download runs; errors logged while it shows pop up as alerts.
#pragma once

#include "core/root/app_services.h"

#include <QWidget>

#include <functional>

class QStackedWidget;

namespace qv {

class BusyOverlay;
class LogViewer;

// Downloads the tool and calls `done` with the text to show, on the UI thread.
using CliToolsDownload = std::function<void(const AppContext& context, std::function<void(const QString&)> done)>;

class MonitorPage final : public QWidget {
    Q_OBJECT
public:
    MonitorPage(const AppContext& context, CliToolsDownload download, QWidget* parent = nullptr);

    bool busy() const { return m_busy; }

private:
    void getCliTools();
    void setBusy(bool busy);

    const AppContext& m_context;
    CliToolsDownload m_download;
    bool m_busy = false;
    QStackedWidget* m_stack;
    BusyOverlay* m_overlay;
    LogViewer* m_viewer;
};

}  // namespace qv
