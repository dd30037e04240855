/*
 * Scheduler page widget: a top bar (home, title, Add Job, page menu) above a scrolling column with
 * one JobTile per job in the registry. The column is rebuilt whenever the page is shown and after
 * each add or remove. Adding runs chooseJobFile, then the dialog's callback, then addJobFile
 * (reading the file), then addJobFromText (parsing, checks, registry add); every refusal ends in
 * an "Error, ..." snack bar. Both the page menu (no name) and each tile's menu (the job's URI as
 * name) lead to onMenuItem, which opens paths with the system opener and the help document with
 * the URL launcher.
 */
#include "work/scheduler_page/cron_tab_page.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/controls/menu_button.h"
#include "core/controls/page_title.h"
#include "core/controls/snack_bar.h"
#include "core/l10n/app_localizations.h"
#include "core/logger/app_logger.h"
#include "core/paths/open_with_system.h"
#include "core/router/router_app.h"
#include "engine/config/config_error.h"
#include "engine/results/tool_error.h"
#include "online/documents/help_link.h"
#include "platform/file_dialogs/file_dialogs.h"
#include "platform/platform_services.h"
#include "platform/url_launcher/url_launcher.h"
#include "work/cron/cron_schedule.h"
#include "work/scheduler/cron_tab.h"
#include "work/scheduler/job_log.h"
#include "work/scheduler_page/job_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace qv {

namespace {

// Jobs are keyed by this text: the picked path as a file URL. The page tests expect the registry's
// names to equal these URLs.
QString fileUriText(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

}  // namespace

// The desktop flag is read once, so the page menu and every tile's menu agree on whether the log
// items appear.
CronTabPage::CronTabPage(const AppContext& context, CronTab& cronTab, QWidget* parent)
    : QWidget(parent), m_context(context), m_cronTab(cronTab), m_showLogMenus(context.services.appConfig.isDesktop())
{
    setObjectName(QStringLiteral("cronTabPage"));
    // Desktop gets crontab, cronlog and help; other platforms get help alone.
    m_menuItems = {MenuTool::crontab, MenuTool::cronlog, MenuTool::help};
    if (!m_showLogMenus)
        m_menuItems = {MenuTool::help};

    auto* home = glyphToolButton(QStringLiteral("cronTabHome"), materialIcon::home, QStringLiteral("Home"),
                                 QStyle::SP_DirHomeIcon);
    QLabel* title = pageTitle(QStringLiteral("CronTab"));
    auto* add = glyphToolButton(QStringLiteral("cronTabAddJob"), materialIcon::add, QStringLiteral("Add Job"),
                                QStyle::SP_FileDialogNewFolder);
    auto* menu = new MenuButton;
    menu->setObjectName(QStringLiteral("cronTabMenu"));
    menu->setItems(m_menuItems);
    // The page menu's items carry no job, so the name is nullopt; onMenuItem shows it as "null".
    menu->setOnSelected([this](MenuTool item, const QVariant&) { onMenuItem(item, std::nullopt); });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(8);
    bar->addWidget(home);
    bar->addWidget(title, 1);
    bar->addWidget(add);
    bar->addWidget(menu);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("cronTabJobs"));
    // Tiles and the closing stretch live in this layout. Its widget is handed to the scroll area,
    // which sizes it to the viewport's width because it is resizable.
    m_jobs = new QVBoxLayout(list);
    m_jobs->setContentsMargins(8, 0, 8, 8);
    m_jobs->setSpacing(0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);

    // Goes by route name; the page test expects the location "/home" afterwards.
    connect(home, &QToolButton::clicked, this, [this] { m_context.app().router().goNamed(QStringLiteral("home")); });
    connect(add, &QToolButton::clicked, this, &CronTabPage::chooseJobFile);
    rebuild();
}

// Rebuilding on each show makes the list match the registry as it is at that moment, not only as
// it was at construction.
void CronTabPage::showEvent(QShowEvent* event)
{
    rebuild();
    QWidget::showEvent(event);
}

// Empties the layout, including the stretch left by the last rebuild, so repeated rebuilds do not
// pile stretches up. Old tiles are hidden at once and deleted later, which is why the tests count
// only tiles that are not hidden.
void CronTabPage::rebuild()
{
    // A tile may be the one whose menu asked for the rebuild, so it goes once the event is over.
    while (QLayoutItem* item = m_jobs->takeAt(0)) {
        if (QWidget* tile = item->widget()) {
            tile->hide();
            tile->deleteLater();
        }
        delete item;
    }
    for (const QString& name : m_cronTab.names()) {
        // Relies on each name that names() returns resolving to a job, since the pointer is
        // dereferenced without a check.
        const std::shared_ptr<CronJob> job = m_cronTab.job(name);
        // A tile's menu hands back the job's URI as its extra, and it is passed on as the job's
        // name.
        m_jobs->addWidget(new JobTile(*job, m_showLogMenus, [this](MenuTool item, const QVariant& extra) {
            onMenuItem(item, extra.toString());
        }));
    }
    // The trailing stretch keeps the tiles packed at the top of the scroll area.
    m_jobs->addStretch();
}

void CronTabPage::chooseJobFile()
{
    FileDialogOptions options;
    options.confirmLabel = QStringLiteral("Choose");
    // The first group has no patterns, so it lets any file through; the second filters by YAML
    // extension and by MIME type.
    options.groups = {{QStringLiteral("all files"), {}, {}},
                      {QStringLiteral("yaml files"),
                       {QStringLiteral("*.yml"), QStringLiteral("*.yaml")},
                       {QStringLiteral("application/yaml"), QStringLiteral("application/x-yaml")}}};
    // The dialog answers through a callback; the guard skips the add if the page was destroyed
    // before then.
    QPointer<CronTabPage> self(this);
    m_context.services.platform.fileDialogs->chooseFiles(options, false, [self](const QStringList& paths) {
        // An empty list means the chooser was closed, so nothing is added and no snack bar
        // appears.
        if (!self || paths.isEmpty())
            return;
        guarded(QStringLiteral("cronTab.addJob"), [&] { self->addJobFile(paths.first()); });
    });
}

// A file that cannot be read, such as a folder or a named pipe in the tests, is refused with the
// error's text.
void CronTabPage::addJobFile(const QString& path)
{
    QByteArray text;
    try {
        text = readJobFileText(path);
    } catch (const JobFileError& e) {
        showRefusal(QString::fromUtf8(e.what()));
        return;
    }
    addJobFromText(QString::fromUtf8(text), path);
}

// The file URL is given as the job's source; the tests show parse errors prefixed with it, for
// example "<uri>: the document is not a mapping (it is a list)".
void CronTabPage::addJobFromText(const QString& text, const QString& pickedPath)
{
    std::shared_ptr<CronJob> job;
    try {
        job = CronJob::fromYaml(text.toStdString(), fileUriText(pickedPath), *m_cronTab.services().environment);
    } catch (const qz::ConfigError& e) {
        showRefusal(QString::fromUtf8(e.what()));
        return;
    }
    const bool notRun = !job->runsOnSchedule();
    const bool exists = m_cronTab.contains(job->uri());
    // All three reasons are gathered into one message, so the user sees each of them. For an "os:
    // windows" file, the message is "required job action run.\n" plus "job: invalid os". For a
    // "stop" job with no problems, only the first line appears.
    if (!job->problems().empty() || notRun || exists) {
        QString message;
        if (notRun)
            message += QStringLiteral("required job action run.\n");
        if (exists)
            message += QStringLiteral("exist job.\n");
        showRefusal(message + QString::fromStdString(job->problems()));
        return;
    }
    // The registry still refuses an expression the cron parser cannot read, or directories that
    // cannot be made.
    try {
        // Checks that pass the parse can still fail here: for example, a step of 61 in the minute
        // field, or day 31 in month 2, throw CronParseError. The page test also expects the log
        // folder of such a job not to be made.
        m_cronTab.add(job);
    } catch (const CronParseError& e) {
        showRefusal(QString::fromUtf8(e.what()));
        return;
    } catch (const qz::ArgumentError& e) {
        showRefusal(QString::fromStdString(e.value()));
        return;
    }
    // The new job shows up at once in the rebuilt list.
    rebuild();
    showSnackBar(QStringLiteral("Success, add job."));
}

void CronTabPage::onMenuItem(MenuTool item, const std::optional<QString>& name)
{
    // The acknowledgement is shown before anything runs, so it appears even when nothing can be
    // opened: the page menu's crontab gives "id null, crontab, ok.".
    showSnackBar(QStringLiteral("id %1, %2, ok.").arg(name.value_or(QStringLiteral("null")), menuToolLabel(item)));
    // The job is null for page items and for a name the registry no longer holds; the cases that
    // need a job then do nothing.
    const std::shared_ptr<CronJob> job = name ? m_cronTab.job(*name) : nullptr;
    const AppConfig& config = m_context.services.appConfig;
    switch (item) {
    case MenuTool::view:
        if (job)
            openJobPath(QUrl(job->uri()).toLocalFile());
        break;
    case MenuTool::remove:
        // The list is rebuilt only when the registry actually removed the job.
        if (name && m_cronTab.remove(*name))
            rebuild();
        break;
    case MenuTool::help:
        if (!openHelpDocument(*m_context.services.platform.urlLauncher, LinkFile::qvoDocCrontab,
                              appLocalizationsOf(*this).localeName()))
            m_context.services.logger.warning(QStringLiteral("cronTab: the help document could not be opened."));
        break;
    case MenuTool::crontab:
        openJobPath(config.jobfileDir());
        break;
    case MenuTool::cronlog:
        openJobPath(config.joblogsDir());
        break;
    case MenuTool::lastlog:
        // A job that has not run yet has no latest log path, so nothing opens.
        if (job && !job->lastLogPath().isEmpty())
            openJobPath(job->lastLogPath());
        break;
    case MenuTool::alllogs:
        if (job) {
            // The job's own log folder; in the page test this is joblogs/minute for minute.yaml.
            const std::filesystem::path dir = jobLogDirectory(*job, *m_cronTab.services().environment);
            openJobPath(QString::fromStdString(dir.string()));
        }
        break;
    default:
        break;
    }
}

// Opening reports back through a callback. The logger is captured by reference, so it has to
// outlive the open; any status other than done is logged with the opener's message.
void CronTabPage::openJobPath(const QString& path)
{
    AppLogger& logger = m_context.services.logger;
    openWithSystem(*m_context.services.platform.systemOpener, path, [&logger](const ShellOpenResult& result) {
        if (result.status != ShellOpenResult::Status::done)
            logger.handle(QStringLiteral("Unsupported operation: ") + result.message, {},
                          QStringLiteral("openJobPath"));
    });
}

void CronTabPage::showRefusal(const QString& reason)
{
    showSnackBar(QStringLiteral("Error, ") + reason);
}

void CronTabPage::showSnackBar(const QString& text)
{
    m_context.app().messenger().showSnackBar(text);
}

}  // namespace qv
