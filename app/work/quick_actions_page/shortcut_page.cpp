/*
 * Lays out the quick-actions page and links it to a shared ShortcutBloc. Choosing an action copies
 * the path box's paths into the record, builds the tool command lines for it and, with RunNow
 * checked, sends the matching event to the bloc. onState answers the bloc's states: a busy state
 * builds the lines of its request and hands it to the run tracker, while idle and error states end
 * the busy mark. The page works on the bloc's record until a record is adopted from the Prefs
 * page; from then on it keeps that record and makes it the bloc's own. The help text is written
 * after the first frame, and only into an empty console.
 */
#include "work/quick_actions_page/shortcut_page.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/controls/first_frame.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/labeled_dropdown.h"
#include "core/controls/material_icons.h"
#include "core/controls/menu_button.h"
#include "core/controls/page_title.h"
#include "core/controls/snack_bar.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/enum_names.h"
#include "core/logger/app_logger.h"
#include "core/paths/extract_paths.h"
#include "core/preferences/pref_item.h"
#include "core/router/router_app.h"
#include "engine/platform/home_path.h"
#include "online/documents/help_link.h"
#include "platform/platform_services.h"
#include "settings/prefs/open_prefs_page.h"
#include "work/command_text/tool_command_lines.h"
#include "engine/desktop/run_environment.h"
#include "work/console/command_list_view.h"
#include "work/console/filter_summary.h"
#include "work/console/console_view.h"
#include "work/console/run_page_column.h"
#include "work/console/run_progress_row.h"
#include "work/console/run_tracker.h"
#include "work/launcher/path_launcher.h"
#include "work/path_box/path_box.h"
#include "work/quick_actions/shortcut_bloc.h"
#include "core/base/string_lists.h"
#include "work/quick_actions_page/action_yaml.h"
#include "core/preferences/plugin_actions.h"
#include "work/quick_actions_page/shortcut_help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

using qz::PathAction;

// The label under which guarded reports errors thrown in this page's slots.
const QString kWhere = QStringLiteral("shortcutPage");

// The app bar's button, as in a tool bar: clicked, never holding the keyboard focus.
QToolButton* barButton(const QString& name, const QString& tooltip, char32_t codePoint, QStyle::StandardPixmap fallback)
{
    QToolButton* button = glyphToolButton(name, codePoint, tooltip, fallback);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// The preview passes on only a string result; any other result, or none, reaches done as nullopt.
// The returned tools keep a reference to context.
ShortcutPageTools appShortcutPageTools(const AppContext& context)
{
    auto preview = [&context](const QString& yaml, std::function<void(const std::optional<QString>&)> done) {
        openYamlPreviewPage(context, yaml, [done = std::move(done)](const std::optional<QVariant>& result) {
            if (result && result->typeId() == QMetaType::QString)
                done(result->toString());
            else
                done(std::nullopt);
        });
    };
    return {prefsPageOpener(context), preview};
}

ShortcutPage::ShortcutPage(const AppContext& context, ShortcutBloc& bloc, AppVariables& variables,
                           ShortcutPageTools tools, const QString& action, const QString& source, QWidget* parent)
    : QWidget(parent), m_context(context), m_services(context.services), m_bloc(bloc), m_variables(variables),
      m_tools(std::move(tools))
{
    setObjectName(QStringLiteral("shortcutPage"));
    m_os = m_services.appConfig.os();
    // The page starts on the same record and console as the bloc's run request, so its edits are
    // seen by the bloc.
    m_record = m_bloc.runRequest().config();
    m_console = m_bloc.console();
    // A run that still works keeps its lines (a second start's page opened again for it).
    m_bloc.clearConsole();
    m_actions = effectivePluginActions(context.stores.plugins);

    QWidget* appBar = buildAppBar();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 4, 12, 8);
    column->setSpacing(6);
    column->addWidget(buildActionRow());
    // Compress and decompress work on archives, so the chooser offers their types then.
    const bool archives = std::find(m_actions.begin(), m_actions.end(), PathAction::compress) != m_actions.end() ||
                          std::find(m_actions.begin(), m_actions.end(), PathAction::decompress) != m_actions.end();
    // The path box edits m_sources in place; its callback also writes the chosen paths into the
    // record.
    m_pathBox = new PathBox(
        m_services, m_sources, [](const QString& text) { return extractPathsFromText(text); },
        archives ? std::optional<QStringList>(QStringList{"tgz", "tar", "zip", "tbz", "txz"}) : std::nullopt,
        [this](const QString&, const QStringList& paths) { m_record->sources = toStdStrings(paths); });
    connect(m_pathBox, &PathBox::pathsEdited, this, [this] { guarded(kWhere, [&] { onPathsEdited(); }); });
    column->addWidget(m_pathBox);
    m_commandView = new CommandListView(QStringLiteral("commandLines"),
                                        [this](const QStringList& lines) { runCommandLinesFromPage(lines); });
    m_scriptView = new CommandListView(QStringLiteral("scriptLines"),
                                       [this](const QStringList& lines) { runScriptLinesFromPage(lines); });
    m_progress = new RunProgressRow;
    m_consoleView = new ConsoleView(m_console, m_services.timers, [this] { onConsoleSettled(); });
    column->addWidget(m_commandView);
    column->addWidget(m_scriptView);
    column->addWidget(m_progress);
    column->addWidget(m_consoleView, 1);
    // The tracker returned here is used by every later busy check, so the page must not handle
    // states or run before this line.
    m_runs = layOutRunPage(*this, appBar, body, m_bloc, *m_consoleView, m_services);

    // The page listens only after all the widgets it updates exist.
    m_bloc.listen(this, [this](const ShortcutState& state) { guarded(kWhere, [&] { onState(state); }); });

    // A route's action only takes effect together with a source: "a\nb" gives two sources, and a
    // non-idle action then turns RunNow on, skips the help and runs at once.
    if (!action.isEmpty())
        m_chosenName = action;
    if (!source.isEmpty()) {
        m_sources = source.split(QLatin1Char('\n'));
        m_pathBox->refresh();
        if (const auto chosen = m_chosenName ? enumFromNameText<PathAction>(*m_chosenName) : std::nullopt) {
            if (*chosen != PathAction::idle) {
                m_runNow = true;
                m_showHelp = false;
            }
            m_chosenAction = chosen;
            resetRunProgress();
            applyChosenAction();
        }
    }
    // The box shows m_runNow; its toggled handler stores the same value back.
    m_runNowBox->setChecked(m_runNow);
    showChosenName();
    showLines();
    showProgress();
    showBounds();
    // Deferred to the first frame so the page's localizations are available when the help is
    // written.
    runAfterFirstFrame(*this, [this] { writeHelp(); });
}

ShortcutPage::~ShortcutPage() = default;

bool ShortcutPage::busy() const
{
    return m_runs->busy();
}

QWidget* ShortcutPage::buildAppBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("shortcutAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    auto* home =
        barButton(QStringLiteral("homeButton"), QStringLiteral("Home"), materialIcon::home, QStyle::SP_DirHomeIcon);
    QLabel* title = pageTitle(QStringLiteral("Shortcut"));
    auto* settings = barButton(QStringLiteral("settingsButton"), QStringLiteral("Settings"), materialIcon::settings,
                               QStyle::SP_FileDialogDetailedView);
    auto* launch = barButton(QStringLiteral("launchButton"), QStringLiteral("launch file|dir"), materialIcon::launch,
                             QStyle::SP_DialogOpenButton);
    auto* menu = new MenuButton;
    menu->setObjectName(QStringLiteral("shortcutMenu"));
    menu->setFocusPolicy(Qt::NoFocus);
    menu->setItems(std::vector<MenuTool>{MenuTool::view, MenuTool::help});
    menu->setLabelOf([this](const QString& name) { return appLocalizationsOf(*this).navMenuLabel(name); });
    menu->setOnSelected([this](MenuTool item, const QVariant&) {
        if (item == MenuTool::view)
            showActionAsYaml();
        else if (item == MenuTool::help)
            openHelp();
    });
    row->addWidget(home);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(settings);
    row->addWidget(launch);
    row->addWidget(menu);
    // Turns a member function into a slot that runs it through guarded.
    auto guard = [this](auto action) { return [this, action] { guarded(kWhere, [&] { (this->*action)(); }); }; };
    connect(home, &QToolButton::clicked, this,
            [this] { guarded(kWhere, [&] { m_context.app().router().goNamed(QStringLiteral("home")); }); });
    connect(settings, &QToolButton::clicked, this, guard(&ShortcutPage::openSettings));
    connect(launch, &QToolButton::clicked, this, guard(&ShortcutPage::openPathLauncher));
    return bar;
}

QWidget* ShortcutPage::buildActionRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_filter = new FilterSummary;
    layout->addWidget(m_filter, 1);
    // The four labels follow the order of showBounds: size at least, size at most, time at least,
    // time at most.
    const char* names[] = {"sizeGeLabel", "sizeLeLabel", "timeGeLabel", "timeLeLabel"};
    for (int i = 0; i < 4; ++i) {
        m_bounds[i] = new QLabel;
        m_bounds[i]->setObjectName(QString::fromLatin1(names[i]));
        layout->addWidget(m_bounds[i]);
    }
    auto* runNowText = new QLabel(QStringLiteral("RunNow"));
    m_runNowBox = new QCheckBox;
    m_runNowBox->setObjectName(QStringLiteral("runNowBox"));
    connect(m_runNowBox, &QCheckBox::toggled, this, [this](bool on) { m_runNow = on; });
    QStringList names2;
    for (PathAction action : m_actions)
        names2 << enumNameText(action);
    const QIcon bolt = glyphIcon(materialIcon::bolt, QStyle::SP_MediaPlay);
    // The chooser lists the enabled actions by name and starts with no selection.
    m_chooser = new LabeledDropdown({{}, QStringLiteral("RunAction"), bolt}, names2, QString(),
                                    [this](const QString& name) { onActionChosen(name); });
    m_chooser->setObjectName(QStringLiteral("actionChooser"));
    m_chooser->comboBox()->setMinimumWidth(140);
    m_chooser->setMaximumWidth(240);
    layout->addWidget(runNowText);
    layout->addWidget(m_runNowBox);
    layout->addWidget(m_chooser);
    return row;
}

void ShortcutPage::onActionChosen(const QString& name)
{
    // A choice is ignored while a run is busy, when the name is not an action, or when it is idle.
    const auto action = enumFromNameText<PathAction>(name);
    if (!m_runs->busy() && action && *action != PathAction::idle) {
        m_chosenAction = action;
        m_chosenName = name;
        resetRunProgress();
        applyChosenAction();
    }
    // An ignored choice does not stay in the chooser.
    showChosenName();
}

void ShortcutPage::showChosenName()
{
    QComboBox* box = m_chooser->comboBox();
    // findText returns -1 when the name is not listed, and index -1 clears the box.
    box->setCurrentIndex(m_chosenName ? box->findText(*m_chosenName) : -1);
}

// Progress counts one step per source: with 3 sources it shows 0 of 3 until lines arrive.
void ShortcutPage::resetRunProgress()
{
    m_bloc.clearConsole();
    m_commandLines.clear();
    m_linesAction.reset();
    m_done = 0;
    m_total = static_cast<int>(m_sources.size());
    m_progressText.clear();
    showLines();
    showProgress();
}

void ShortcutPage::applyChosenAction()
{
    // With no paths nothing is built or sent; only a notice is shown.
    if (m_sources.isEmpty()) {
        snackBar(QStringLiteral("empty source file/directory"));
        return;
    }
    m_bloc.clearConsole();
    // The record acts on what the path box shows, whichever record the page holds.
    m_record->sources = toStdStrings(m_sources);
    // The lines are built first, so they show even when RunNow is off.
    buildCommandLines(*m_chosenAction, m_record->sources);
    notePasswordLeftOut();
    m_progressText = QStringLiteral(" ");
    showProgress();
    if (!m_runNow)
        return;
    // The page is marked busy before the event is queued, so another choice is refused until a
    // state arrives.
    m_runs->setBusy(true);
    m_bloc.add(shortcutEventFor(*m_chosenAction, toStdStrings(m_sources)));
}

void ShortcutPage::takeRecord(const ShortcutStateBase& state)
{
    // Once the user has adopted a record of the Prefs page, the page keeps its own.
    if (!m_showPrefs)
        m_record = state.config;
}

void ShortcutPage::onState(const ShortcutState& state)
{
    // A busy state builds the lines of its request and hands the state to the tracker; the run
    // starts only with RunNow checked.
    if (const auto* busy = std::get_if<ShortcutStateBusy>(&state)) {
        m_services.logger.debug(QStringLiteral("shortcutOnState, ShortcutStateBusy, _showPrefs: ") +
                                (m_showPrefs ? QStringLiteral("true") : QStringLiteral("false")));
        takeRecord(*busy);
        // A page with an adopted record runs it on the paths its box shows (without one, the
        // holder's record already holds the event's paths); a second start's request keeps the
        // paths it came with.
        if (m_showPrefs && !busy->fromCommandLine)
            m_record->sources = toStdStrings(m_sources);
        // With an adopted record the request is copied onto it, so the run uses the page's record
        // rather than the bloc's.
        const RunRequest request = m_showPrefs ? copyRunRequest(busy->runRequest, m_record) : busy->runRequest;
        m_progressText = QStringLiteral(" ");
        // The lines follow the request, not the state: a search without an expression shows busy
        // as list, but its request still holds search.
        buildCommandLines(request.action(), request.config()->sources);
        m_runs->take(*busy);
        showProgress();
        if (m_runNow)
            m_runs->run(request, m_variables.values());
    } else if (const auto* idle = std::get_if<ShortcutStateIdle>(&state)) {
        takeRecord(*idle);
        // An idle state from the command line brings its own paths, which the path box then shows.
        if (idle->fromCommandLine) {
            m_sources = toQStrings(idle->config->sources);
            m_pathBox->refresh();
        }
        m_runs->setBusy(false);
    } else if (const auto* error = std::get_if<ShortcutStateError>(&state)) {
        takeRecord(*error);
        // The root writes the refusals of a second start's requests itself.
        if (!error->fromCommandLine)
            error->console->writeLine(error->message);
        m_runs->setBusy(false);
    }
    // Filter bounds are shown again after every state, since any state may bring a different
    // record.
    showBounds();
}

void ShortcutPage::buildCommandLines(PathAction action, const std::vector<std::string>& sources)
{
    m_linesAction = action;
    // Home paths in the lines are written for the home of the current run's environment.
    m_commandLines = toQStrings(buildToolCommandLines(action, sources, *m_record, lineHome()));
    showLines();
}

QStringList ShortcutPage::rebuildCommandLines()
{
    // Lines from an adopted record's commands have no action, so they come back unchanged.
    if (m_linesAction) {
        m_record->sources = toStdStrings(m_sources);
        buildCommandLines(*m_linesAction, m_record->sources);
    }
    return m_commandLines;
}

void ShortcutPage::notePasswordLeftOut()
{
    // The note is written only for lines built from an action whose tool lines leave out the
    // record's archive password.
    if (m_linesAction && dropsArchivePassword(*m_linesAction, *m_record))
        m_console->writeLine(kArchivePasswordNote);
}

std::string ShortcutPage::lineHome() const
{
    // The run environment's home is used, with the home of the start environment passed as the
    // other source.
    return commandLineHome(qz::runEnvironment(m_variables.values(), *m_record),
                           qz::homeDirectory(m_variables.startEnvironment()));
}

void ShortcutPage::onPathsEdited()
{
    // The lines follow the box: what the run button runs is what the box shows.
    m_record->sources = toStdStrings(m_sources);
    rebuildCommandLines();
}

void ShortcutPage::onConsoleSettled()
{
    // The tracker decides when the page returns to idle; the idle event carries the box's paths
    // and is not sent when the box is empty.
    m_runs->onConsoleSettled([this] {
        if (!m_sources.isEmpty())
            m_bloc.add(ShortcutIdleEvent(toStdStrings(m_sources)));
    });
}

void ShortcutPage::openSettings()
{
    // Without a Prefs opener the button does nothing, and the record is left unchanged.
    if (!m_tools.openPrefs)
        return;
    // The Prefs page gets the record with the paths and lines the page shows now; empty ones do
    // not overwrite what the record holds.
    if (!m_sources.isEmpty())
        m_record->sources = toStdStrings(m_sources);
    if (!m_commandLines.isEmpty())
        m_record->commands = toStdStrings(m_commandLines);
    openPrefsFor(*this, m_tools.openPrefs, *m_record, m_os, m_services.logger,
                 [this](qz::ConfigRecord adopted) { adoptRecord(std::move(adopted)); });
}

void ShortcutPage::adoptRecord(qz::ConfigRecord record)
{
    // A new shared record, so later edits no longer touch the bloc's previous record.
    m_record = std::make_shared<qz::ConfigRecord>(std::move(record));
    // An adopted record without sources leaves the path box as it is.
    if (!m_record->sources.empty()) {
        m_sources = toQStrings(m_record->sources);
        m_pathBox->refresh();
    }
    if (!m_record->scripts.empty())
        m_scriptLines = toQStrings(m_record->scripts);
    m_showPrefs = true;
    // The adopted record is the quick actions' from now on, so the home page and the next page of
    // this kind use the filter the user saved.
    m_bloc.setRunRequest(copyRunRequest(m_bloc.runRequest(), m_record));
    // These rules take the target directory and home from the adopted record into the bloc and the
    // app variables.
    applyTargetDirRule(m_bloc, m_record, m_variables);
    applyHomeRule(*m_record, m_variables);
    // The record's commands replace the shown lines; clearing the action keeps rebuildCommandLines
    // from overwriting them.
    if (!m_record->commands.empty()) {
        m_commandLines = toQStrings(m_record->commands);
        m_linesAction.reset();
    }
    // Lines of the chosen action follow the adopted filter and home.
    rebuildCommandLines();
    showLines();
    showBounds();
}

void ShortcutPage::openPathLauncher()
{
    qv::openPathLauncher(*this, m_services, m_variables);
}

void ShortcutPage::showActionAsYaml()
{
    // The preview needs both a chosen action and at least one path.
    if (!m_chosenName || m_sources.isEmpty()) {
        snackBar(QStringLiteral("required file/directory and action"));
        return;
    }
    if (!m_tools.openYamlPreview)
        return;
    const QString yaml =
        QString::fromStdString(actionYaml(*m_record, m_sources, m_commandLines, m_os.toStdString(), lineHome()));
    QPointer<ShortcutPage> self(this);
    m_tools.openYamlPreview(yaml, [self](const std::optional<QString>& text) {
        // The page only logs the text the preview returns, and only while the page still exists.
        if (self && text)
            self->m_services.logger.debug(QStringLiteral("rtn : ") + *text);
    });
}

void ShortcutPage::openHelp()
{
    openHelpDocument(*m_services.platform.urlLauncher, LinkFile::qvoDocSuites, appLocalizationsOf(*this).localeName());
}

// Each progress line counts one step: with a total of 3, the third line shows 3 of 3. Paths in the
// line are abbreviated under the run's home.
void ShortcutPage::onRunProgress(const QString& line)
{
    m_runs->setBusy(true);
    ++m_done;
    m_progressText = QString::fromStdString(qz::abbreviateHomePath(line.toStdString(), lineHome()));
    showProgress();
}

void ShortcutPage::failRun()
{
    // The flag makes a later finishRun still show "failed"; startBatch clears it for the next
    // batch.
    m_batchFailed = true;
    m_runs->setBusy(false);
    m_progressText = QStringLiteral("failed");
    showProgress();
}

void ShortcutPage::finishRun()
{
    m_runs->setBusy(false);
    m_progressText = m_batchFailed ? QStringLiteral("failed") : QStringLiteral("run done.");
    showProgress();
}

void ShortcutPage::showProgress()
{
    m_progress->setProgress(m_progressText, m_done, m_total);
}

void ShortcutPage::showBounds()
{
    // A bound is shown as its sign and value, and its label is hidden while the value is empty.
    const std::pair<const char*, const std::string*> bounds[] = {
        {">=", &m_record->sizeGe}, {"<=", &m_record->sizeLe}, {">=", &m_record->timeGe}, {"<=", &m_record->timeLe}};
    for (int i = 0; i < 4; ++i) {
        m_bounds[i]->setText(QString::fromLatin1(bounds[i].first) + QString::fromStdString(*bounds[i].second));
        m_bounds[i]->setVisible(!bounds[i].second->empty());
    }
    m_filter->showRecord(*m_record);
}

void ShortcutPage::showLines()
{
    m_commandView->setLines(m_commandLines);
    m_scriptView->setLines(m_scriptLines);
    // The script view is hidden while there are no script lines.
    m_scriptView->setVisible(!m_scriptLines.isEmpty());
}

void ShortcutPage::writeHelp()
{
    // The help is written at most once, and only into an empty console, so the lines of a run
    // still working are kept.
    if (!m_showHelp)
        return;
    m_showHelp = false;
    if (m_console->empty())
        m_console->write(shortcutHelpText(appLocalizationsOf(*this).kind()));
}

void ShortcutPage::snackBar(const QString& text)
{
    m_context.app().messenger().showSnackBar(text);
}

}  // namespace qv
