/*
 * Builds the Monitor page as a two-widget stack. The first widget is the settings title bar above
 * a body; the body holds two entry buttons inside a busy overlay, with error alerts attached. The
 * second widget is the log viewer. The log-viewer entry refreshes the viewer and switches the
 * stack to it, and the viewer's back signal switches back. The tool entry calls the injected
 * download with the page itself as the CliToolsPage. The download reports back through setBusy and
 * showSnackBar, and m_busy is the only thing that keeps a second download from starting.
 */
#include "shell/monitor/monitor_page.h"

#include "core/controls/busy_overlay.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/controls/snack_bar.h"
#include "core/router/error_alert.h"
#include "core/router/router_app.h"
#include "online/http/http_clients.h"
#include "platform/platform_services.h"
#include "settings/setting_pages/setting_title_bar.h"
#include "shell/monitor/log_viewer.h"

#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Makes a flat tool button with its icon beside its text. The object name is what tests pass to
// findChild to reach it.
QToolButton* entry(const QString& name, char32_t codePoint, const QString& label, QStyle::StandardPixmap fallback)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(glyphIcon(codePoint, fallback));
    button->setIconSize(QSize(24, 24));
    button->setText(label);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// The configuration, logger and download client are read from the context's services on each call,
// not kept by the page.
void downloadCliTools(CliToolsPage& page, const AppContext& context)
{
    const AppServices& services = context.services;
    getCliTools(page, {services.appConfig, services.logger, services.clients.downloadClient()});
}

MonitorPage::MonitorPage(const AppContext& context, CliToolsDownload download, QWidget* parent)
    : QWidget(parent), m_context(context), m_download(std::move(download)), m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("monitorPage"));
    // Back to the settings landing page, as from the other setting pages.
    auto* bar =
        new SettingTitleBar(QStringLiteral("Monitor"), [&context]() -> AppRouter& { return context.app().router(); });

    auto* entries = new QWidget;
    auto* column = new QVBoxLayout(entries);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(20);
    auto* viewerEntry = entry(QStringLiteral("logViewerEntry"), materialIcon::logViewer, QStringLiteral("Log viewer"),
                              QStyle::SP_FileDialogDetailedView);
    auto* toolEntry = entry(QStringLiteral("getCliToolsEntry"), materialIcon::mobileOff, QStringLiteral("GetCliTools"),
                            QStyle::SP_ArrowDown);
    column->addWidget(viewerEntry, 0, Qt::AlignLeft);
    column->addWidget(toolEntry, 0, Qt::AlignLeft);
    column->addStretch();
    const AppServices& services = context.services;
    // The overlay wraps only the entries column, so dimming covers the two buttons but not the
    // title bar.
    m_overlay = new BusyOverlay(entries, false, services.clock, services.timers);

    // The alerts wrap the body: they show under the title bar and leave its back arrow free.
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_overlay);
    // Not stored: the alert attaches to body, and the test finds it among the page's children.
    new ErrorAlert(*body, services.logger, *services.platform.clipboard);

    auto* main = new QWidget;
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(bar);
    // Stretch factor 1 gives the body all the height left below the bar.
    mainLayout->addWidget(body, 1);

    // Created without a parent; adding it to the stack reparents it under the page.
    m_viewer = new LogViewer(services.logger);
    // Main is added first, so the page opens on the entries rather than the viewer.
    m_stack->addWidget(main);
    m_stack->addWidget(m_viewer);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(viewerEntry, &QToolButton::clicked, this, [this] {
        // Refreshing before the switch makes the viewer show entries logged since it was last
        // opened.
        m_viewer->refresh();
        m_stack->setCurrentWidget(m_viewer);
    });
    // main is captured as a raw pointer; the stack owns it, so it lives as long as this
    // connection's context.
    connect(m_viewer, &LogViewer::backRequested, this, [this, main] { m_stack->setCurrentWidget(main); });
    connect(toolEntry, &QToolButton::clicked, this, &MonitorPage::onGetCliTools);
}

// The guard only works if the download calls setBusy(true) before returning, as the test's
// download does.
void MonitorPage::onGetCliTools()
{
    // One download at a time: a tap while one runs is ignored.
    if (!m_busy)
        m_download(*this, m_context);
}

void MonitorPage::showSnackBar(const QString& text)
{
    // The message goes through the application's messenger, not a widget on this page.
    m_context.app().messenger().showSnackBar(text);
}

void MonitorPage::setBusy(bool busy)
{
    // The flag and the overlay change together, so busy() always matches what the user sees.
    m_busy = busy;
    m_overlay->setLoading(busy);
}

}  // namespace qv
