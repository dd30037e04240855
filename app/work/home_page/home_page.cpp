/*
 * Shows the home page: an app bar with tool buttons and a menu, a source path field, a filter
 * summary, a command-line preview and a console. A submitted path is resolved and sent to
 * ShortcutBloc as a search event. The bloc's states come back through onShortcutState, which
 * starts a run through the run column or ends it. m_record is the shared ConfigRecord shown by the
 * filter and preview. Once settings are adopted, m_showPrefs stops bloc states from replacing it,
 * and runs are built from it. After the first frame, the help text is written into an empty
 * console and the notice and update checks start.
 */
#include "work/home_page/home_page.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/controls/first_frame.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "core/controls/menu_button.h"
#include "core/controls/page_title.h"
#include "core/l10n/app_localizations.h"
#include "core/logger/app_logger.h"
#include "core/router/route_paths.h"
#include "core/router/router_app.h"
#include "online/documents/help_link.h"
#include "online/notices/notice_check.h"
#include "online/update/update_check.h"
#include "platform/platform_services.h"
#include "engine/desktop/run_environment.h"
#include "engine/platform/home_path.h"
#include "work/command_text/tool_command_lines.h"
#include "work/console/command_line_preview_view.h"
#include "work/console/filter_summary.h"
#include "work/console/console_view.h"
#include "work/console/run_page_column.h"
#include "work/console/run_tracker.h"
#include "work/home_page/home_help_text.h"
#include "work/launcher/path_launcher.h"
#include "work/launcher/typed_path.h"
#include "work/path_box/source_path_field.h"
#include "work/quick_actions/shortcut_bloc.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

// The notice check runs with the "home" tag, and then the update check runs; both get the page.
void HomePageTools::startNoticeAndUpdateChecks(QWidget& page, const AppContext& context)
{
    checkLastNotice(page, context, QStringLiteral("home"));
    checkForUpdate(page, context);
}

void HomePageTools::quitApplication()
{
    // Every top-level window is asked to close before the event loop exits with code 0.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    QCoreApplication::exit(0);
}

const std::vector<MenuTool>& HomePage::menuItems()
{
    // Built once on first call; the returned reference stays valid for later calls.
    static const std::vector<MenuTool> items = {MenuTool::register_, MenuTool::account, MenuTool::config,
                                                MenuTool::help, MenuTool::quit};
    return items;
}

// The source starts as the bloc's work directory, m_record shares the config of the bloc's run
// request, and m_console is the bloc's console.
HomePage::HomePage(const AppContext& context, ShortcutBloc& bloc, AppVariables& variables, HomePageTools tools,
                   QWidget* parent)
    : QWidget(parent), m_context(context), m_services(context.services), m_variables(variables),
      m_tools(std::move(tools)), m_bloc(bloc), m_os(context.services.appConfig.os()),
      m_sourceText(QString::fromStdString(m_bloc.workDir())), m_record(m_bloc.runRequest().config()),
      m_console(m_bloc.console())
{
    setObjectName(QStringLiteral("homePage"));
    // A run that still works keeps its lines.
    m_bloc.clearConsole();

    QLabel* title = pageTitle(QStringLiteral("Home"));
    auto* shortcuts = glyphToolButton(QStringLiteral("homeShortcuts"), materialIcon::apps, QStringLiteral("Shortcuts"),
                                      QStyle::SP_FileDialogListView);
    auto* settings = glyphToolButton(QStringLiteral("homeSettings"), materialIcon::settings, QStringLiteral("Settings"),
                                     QStyle::SP_FileDialogDetailedView);
    auto* scheduler = glyphToolButton(QStringLiteral("homeScheduler"), materialIcon::schedule,
                                      QStringLiteral("Scheduler"), QStyle::SP_BrowserReload);
    auto* launcher = glyphToolButton(QStringLiteral("homePathLauncher"), materialIcon::launch,
                                     QStringLiteral("launch file|dir"), QStyle::SP_DirOpenIcon);
    auto* menu = new MenuButton;
    menu->setObjectName(QStringLiteral("homeMenu"));
    menu->setItems(menuItems());
    // The label callback asks the page's localizations on every call instead of holding fixed
    // strings.
    menu->setLabelOf([this](const QString& name) { return appLocalizationsOf(*this).navMenuLabel(name); });
    menu->setOnSelected([this](MenuTool item, const QVariant&) { onMenuItem(item); });

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("homeAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 8, 8, 8);
    row->setSpacing(0);
    row->addWidget(title, 1);
    for (QToolButton* button : {shortcuts, settings, scheduler, launcher})
        row->addWidget(button);
    row->addWidget(menu);

    // Edits go to onSourceChanged, which only refreshes the preview. A submitted text goes to
    // runListOrSearch, which starts a run.
    m_field = new SourcePathField(
        m_services, m_variables, m_sourceText, [this](const QString& text) { onSourceChanged(text); },
        [this](const QString& text) { runListOrSearch(text); });
    m_preview = new CommandLinePreview;
    m_preview->setObjectName(QStringLiteral("homePreview"));
    // Hidden until settings are adopted; showPreview switches it with m_showPrefs.
    m_preview->setVisible(false);
    m_filter = new FilterSummary;
    m_consoleView = new ConsoleView(m_console, m_services.timers, [this] { onConsoleSettled(); });

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(8);
    column->addWidget(m_field);
    column->addWidget(m_filter);
    column->addWidget(m_preview);
    column->addWidget(m_consoleView, 1);
    // layOutRunPage places the bar and body and returns the run column. busy, take, run and
    // setBusy all go through it.
    m_runs = layOutRunPage(*this, bar, body, m_bloc, *m_consoleView, m_services);

    connect(shortcuts, &QToolButton::clicked, this, [this] { goShortcuts(); });
    connect(settings, &QToolButton::clicked, this,
            [this] { guarded(QStringLiteral("homeOpenSettings"), [this] { openSettings(); }); });
    connect(scheduler, &QToolButton::clicked, this,
            [this] { m_context.app().router().goNamed(QStringLiteral("plan")); });
    connect(launcher, &QToolButton::clicked, this, [this] { openPathLauncher(*this, m_services, m_variables); });
    // Each bloc state is handled inside guarded, under its own name.
    m_bloc.listen(this, [this](const ShortcutState& state) {
        guarded(QStringLiteral("homeOnShortcutState"), [&] { onShortcutState(state); });
    });
    // Shows the filter for the starting record before any bloc state arrives.
    showPreview();
    runAfterFirstFrame(*this, [this] { onFirstFrame(); });
}

HomePage::~HomePage() = default;

bool HomePage::busy() const
{
    return m_runs->busy();
}

QString HomePage::resolved(const QString& text) const
{
    return QString::fromStdString(resolveTypedPath(text.toStdString(), m_variables));
}

void HomePage::onSourceChanged(const QString& text)
{
    // Empty text is ignored, so the last source and preview stay.
    if (text.isEmpty())
        return;
    m_sourceText = resolved(text);
    m_record->sources = {m_sourceText.toStdString()};
    showPreview();
}

void HomePage::runListOrSearch(const QString& text)
{
    if (text.isEmpty())
        return;
    // For example, "~user/x", with nothing before the tilde, becomes "%USERPROFILE%user/x". Only
    // the first '~' is looked at, and only when just blanks come before it.
    m_sourceText = resolved(text);
    // A "~" the home prefix did not take ("~user", or after blanks) is handed on as the Windows
    // prefix, which the file actions expand.
    const qsizetype tilde = m_sourceText.indexOf(QLatin1Char('~'));
    if (tilde >= 0 && m_sourceText.left(tilde).trimmed().isEmpty())
        m_sourceText.replace(tilde, 1, QStringLiteral("%USERPROFILE%"));
    // While a run works the console keeps its lines, and the holder refuses the request.
    m_bloc.clearConsole();
    const std::vector<std::string> sources = {m_sourceText.toStdString()};
    m_record->sources = sources;
    showPreview();
    // The results return as bloc states through onShortcutState.
    m_bloc.add(ShortcutSearchEvent(sources, {}, false));
}

void HomePage::takeRecord(const ShortcutStateBase& state)
{
    // After settings are adopted, the user's record is kept instead of each state's config.
    if (!m_showPrefs)
        m_record = state.config;
}

void HomePage::onShortcutState(const ShortcutState& state)
{
    // States coming from a command line are not handled by this page.
    if (stateFields(state).fromCommandLine)
        return;
    if (const auto* busy = std::get_if<ShortcutStateBusy>(&state)) {
        m_services.logger.debug(QStringLiteral("home: ") + describeState(state) + QStringLiteral(", showPrefs: ") +
                                (m_showPrefs ? QStringLiteral("true") : QStringLiteral("false")));
        takeRecord(*busy);
        // With adopted settings the run request is copied with m_record, so the run uses the saved
        // filter. Otherwise the bloc's request runs as it is.
        const RunRequest request = m_showPrefs ? copyRunRequest(busy->runRequest, m_record) : busy->runRequest;
        m_runs->take(*busy);
        m_runs->run(request, m_variables.values());
    } else if (const auto* idle = std::get_if<ShortcutStateIdle>(&state)) {
        takeRecord(*idle);
        m_runs->setBusy(false);
    } else if (const auto* error = std::get_if<ShortcutStateError>(&state)) {
        takeRecord(*error);
        // The error is written to the state's own console before busy is cleared.
        error->console->writeLine(error->message);
        m_runs->setBusy(false);
    }
    showPreview();
}

void HomePage::onConsoleSettled()
{
    // The run column decides whether the callback runs. When it does, the source is resolved again
    // and sent as an idle event, unless it is empty.
    m_runs->onConsoleSettled([this] {
        if (m_sourceText.isEmpty())
            return;
        m_sourceText = resolved(m_sourceText);
        m_bloc.add(ShortcutIdleEvent({m_sourceText.toStdString()}, {}, false));
    });
}

void HomePage::onFirstFrame()
{
    // Only the first call acts, even if the first-frame callback fires again.
    if (!m_firstBuild)
        return;
    m_firstBuild = false;
    // Help is written only into an empty console, so output already there stays.
    if (m_console->empty())
        m_console->write(homeHelpText(appLocalizationsOf(*this)).toStdString());
    m_tools.startChecks(*this, m_context);
}

void HomePage::goShortcuts()
{
    // Opens the shortcut page in idle mode with the current source.
    m_context.app().router().goNamed(QStringLiteral("shortcut"), {{QStringLiteral("action"), QStringLiteral("idle")},
                                                                  {QStringLiteral("source"), m_sourceText}});
}

void HomePage::openSettings()
{
    // Without a prefs opener the Settings button does nothing.
    if (!m_tools.openPrefs)
        return;
    // The record is adopted only through this callback, via adoptRecord.
    openPrefsFor(*this, m_tools.openPrefs, *m_record, m_os, m_services.logger,
                 [this](qz::ConfigRecord adopted) { adoptRecord(std::move(adopted)); });
}

void HomePage::adoptRecord(qz::ConfigRecord record)
{
    // A new shared object replaces the old one instead of overwriting it. Holders of the old
    // pointer keep the old values until they are handed the new one.
    m_record = std::make_shared<qz::ConfigRecord>(std::move(record));
    // Only the first source is taken into the field.
    if (!m_record->sources.empty())
        m_sourceText = resolved(QString::fromStdString(m_record->sources.front()));
    m_showPrefs = true;
    // The adopted record is the quick actions' from now on, so the quick-actions page uses the
    // filter the user saved here.
    m_bloc.setRunRequest(copyRunRequest(m_bloc.runRequest(), m_record));
    // The target-directory rule can override the source just taken from the record.
    if (const std::optional<std::string> directory = applyTargetDirRule(m_bloc, m_record, m_variables))
        m_sourceText = QString::fromStdString(*directory);
    // The home rule changes the record before the field and preview show it.
    applyHomeRule(*m_record, m_variables);
    showSourceText();
    showPreview();
}

void HomePage::onMenuItem(MenuTool item)
{
    AppRouter& router = m_context.app().router();
    switch (item) {
    case MenuTool::register_:
        router.go(routes::kRegister);
        break;
    case MenuTool::account:
        router.go(routes::kAccount);
        break;
    case MenuTool::config:
        router.go(routes::kSetting);
        break;
    case MenuTool::help:
        // Help opens the document index in the page's locale. A failure is only logged as a
        // warning.
        if (!openHelpDocument(*m_services.platform.urlLauncher, LinkFile::qvoDocIndex,
                              appLocalizationsOf(*this).localeName()))
            m_services.logger.warning(QStringLiteral("home: the help document could not be opened."));
        break;
    case MenuTool::quit:
        m_tools.quit();
        break;
    default:
        break;
    }
}

void HomePage::showSourceText()
{
    m_field->setText(m_sourceText);
}

void HomePage::showPreview()
{
    // The filter summary is refreshed every time. The preview's command line is built only after
    // settings are adopted, with home taken from the run environment and from the start
    // environment's home directory.
    m_filter->showRecord(*m_record);
    m_preview->setVisible(m_showPrefs);
    if (m_showPrefs)
        m_preview->setInputs(*m_record, {m_sourceText.toStdString()},
                             commandLineHome(qz::runEnvironment(m_variables.values(), *m_record),
                                             qz::homeDirectory(m_variables.startEnvironment())));
}

}  // namespace qv
