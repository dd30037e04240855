// The home page: one source path, listed (or searched, when the record has a regular expression)
// through the quick actions' state holder into the shared console; the ways to the quick-actions
// page, the Prefs page, the scheduler, the account and settings pages; and, after its first frame,
// the help text in an empty console and the notice and update checks.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/context/app_variables.h"
#include "core/l10n/menu_tool.h"
#include "work/launcher/prefs_hand_over.h"
#include "work/quick_actions/shortcut_state.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;

namespace qv {

class CommandLinePreview;
class ConsoleView;
class FilterSummary;
class RunTracker;
class ShortcutBloc;
class SourcePathField;

// The checks the home page starts once after its first frame (the notice and the update check).
using FirstFrameChecks = std::function<void(QWidget& page, const AppContext& context)>;

struct HomePageTools {
    PrefsOpener openPrefs;  // without one, "Settings" does nothing
    FirstFrameChecks startChecks = startNoticeAndUpdateChecks;
    std::function<void()> quit = quitApplication;

    // The server notice of the UI language and the update check, over `page`.
    static void startNoticeAndUpdateChecks(QWidget& page, const AppContext& context);
    // Closes the window and ends the event loop with exit code 0.
    static void quitApplication();
};

class HomePage final : public QWidget {
    Q_OBJECT
public:
    HomePage(const AppContext& context, ShortcutBloc& bloc, AppVariables& variables, HomePageTools tools,
             QWidget* parent = nullptr);
    ~HomePage() override;

    const QString& sourceText() const { return m_sourceText; }
    const ConfigHandle& record() const { return m_record; }
    bool busy() const;
    bool showPrefs() const { return m_showPrefs; }
    static const std::vector<MenuTool>& menuItems();

    // The field's edit: a non-empty text, resolved, becomes the source and the record's one source.
    void onSourceChanged(const QString& text);
    // Enter and "list | search": lists or searches the typed path into the cleared console.
    void runListOrSearch(const QString& text);
    void onMenuItem(MenuTool item);

private:
    void onShortcutState(const ShortcutState& state);
    void takeRecord(const ShortcutStateBase& state);
    void onConsoleSettled();
    void onFirstFrame();
    void openSettings();
    void adoptRecord(qz::ConfigRecord record);
    void goShortcuts();
    void showSourceText();
    void showPreview();
    QString resolved(const QString& text) const;

    const AppContext& m_context;
    const AppServices& m_services;
    AppVariables& m_variables;
    HomePageTools m_tools;
    ShortcutBloc& m_bloc;
    QString m_os;
    QString m_sourceText;
    ConfigHandle m_record;
    ConsoleHandle m_console;
    bool m_showPrefs = false;
    bool m_firstBuild = true;
    SourcePathField* m_field;
    CommandLinePreview* m_preview;
    FilterSummary* m_filter;
    ConsoleView* m_consoleView;
    RunTracker* m_runs;
};

}  // namespace qv
