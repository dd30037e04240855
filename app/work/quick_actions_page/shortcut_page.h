// The quick-actions page: the user puts source paths into the path box and chooses an action; the
// page shows the equivalent qz command lines and, with "RunNow" on, has the quick actions' state
// holder check the action and runs it in process, its result lines arriving in the console. It also
// runs the record's command and script lines as a batch, shows the record as YAML, opens help, and
// hands the record to the Prefs page.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/context/app_variables.h"
#include "work/launcher/prefs_hand_over.h"
#include "engine/vars/expand_variables.h"
#include "work/quick_actions/shortcut_state.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;

namespace qv {

class CommandListView;
class ConsoleView;
class FilterSummary;
class LabeledDropdown;
class PathBox;
class RunProgressRow;
class RunTracker;

// Shows a YAML text on the preview page and calls `done` once with the text it hands back, or none.
using YamlPreviewOpener =
    std::function<void(const QString& yaml, std::function<void(const std::optional<QString>& text)> done)>;

struct ShortcutPageTools {
    PrefsOpener openPrefs;
    YamlPreviewOpener openYamlPreview;
};

// The application's tools: the Prefs page and the YAML preview page pushed over the page.
ShortcutPageTools appShortcutPageTools(const AppContext& context);

class ShortcutPage final : public QWidget {
    Q_OBJECT
public:
    // `action` is a file action's name or empty, `source` the source paths joined by line feeds.
    ShortcutPage(const AppContext& context, ShortcutBloc& bloc, AppVariables& variables, ShortcutPageTools tools,
                 const QString& action, const QString& source, QWidget* parent = nullptr);
    ~ShortcutPage() override;

    const QStringList& sources() const { return m_sources; }
    const QStringList& commandLines() const { return m_commandLines; }
    const QStringList& scriptLines() const { return m_scriptLines; }
    const std::vector<qz::PathAction>& actions() const { return m_actions; }
    const ConfigHandle& record() const { return m_record; }
    bool busy() const;
    bool runNow() const { return m_runNow; }
    bool showPrefs() const { return m_showPrefs; }

    // The action chooser's change: ignored while busy and for a name that is empty, idle or no action.
    void onActionChosen(const QString& name);
    // The app bar's tools and the menu's items.
    void openSettings();
    void openPathLauncher();
    void showActionAsYaml();
    void openHelp();
    // The batch buttons.
    void runCommandLinesFromPage(const QStringList& lines);
    void runScriptLinesFromPage(const QStringList& lines);

private:
    QWidget* buildAppBar();
    QWidget* buildActionRow();
    void resetRunProgress();
    void applyChosenAction();
    void onState(const ShortcutState& state);
    void onConsoleSettled();
    void takeRecord(const ShortcutStateBase& state);
    void adoptRecord(qz::ConfigRecord record);
    void onRunProgress(const QString& line);
    // A batch line failed: its row says "failed", also at the end of the batch.
    void failRun();
    void finishRun();
    void startBatch();
    // The command lines of the chosen action made again from the path box, the record and the home
    // of the run, shown and returned; the record's sources become the path box's.
    QStringList rebuildCommandLines();
    // Builds and shows the lines of `action` for `sources` and the record, with the run's home.
    void buildCommandLines(qz::PathAction action, const std::vector<std::string>& sources);
    // Writes kArchivePasswordNote into the console when the lines leave out the archive password.
    void notePasswordLeftOut();
    // The home the page's lines write as the home prefix (commandLineHome).
    std::string lineHome() const;
    void onPathsEdited();
    void showProgress();
    void showBounds();
    void showChosenName();
    void showLines();
    void writeHelp();
    void snackBar(const QString& text);
    bool checkBatch(const QStringList& lines, bool commands, qz::VariableMap& variables);

    const AppContext& m_context;
    const AppServices& m_services;
    ShortcutBloc& m_bloc;
    AppVariables& m_variables;
    ShortcutPageTools m_tools;
    std::vector<qz::PathAction> m_actions;
    QString m_os;
    ConfigHandle m_record;
    ConsoleHandle m_console;
    bool m_showPrefs = false;
    QStringList m_sources;
    QStringList m_commandLines;
    // The action the command lines were built for; none while they are the record's own commands.
    std::optional<qz::PathAction> m_linesAction;
    bool m_batchFailed = false;
    QStringList m_scriptLines;
    std::optional<QString> m_chosenName;
    std::optional<qz::PathAction> m_chosenAction;
    bool m_runNow = false;
    QString m_progressText;
    int m_done = 0;
    int m_total = 0;
    bool m_showHelp = true;

    QLabel* m_bounds[4]{};
    FilterSummary* m_filter = nullptr;
    QCheckBox* m_runNowBox = nullptr;
    LabeledDropdown* m_chooser = nullptr;
    PathBox* m_pathBox = nullptr;
    CommandListView* m_commandView = nullptr;
    CommandListView* m_scriptView = nullptr;
    RunProgressRow* m_progress = nullptr;
    ConsoleView* m_consoleView = nullptr;
    RunTracker* m_runs = nullptr;
};

}  // namespace qv
