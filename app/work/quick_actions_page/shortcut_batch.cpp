// The quick-actions page's batch: the record's command lines run in process on a worker thread, its
// script lines as child processes, each line's progress shown in the progress row.
#include "work/quick_actions_page/shortcut_page.h"

#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "cli/qz/run_command_lines.h"
#include "engine/desktop/config_directories.h"
#include "engine/desktop/run_environment.h"
#include "engine/loggers/password_mask.h"
#include "platform/platform_services.h"
#include "work/console/run_tracker.h"
#include "work/scheduler/job_checks.h"
#include "work/scheduler/script_lines.h"
#include "work/quick_actions/shortcut_bloc.h"
#include "core/base/string_lists.h"

#include <QPointer>

namespace qv {

void ShortcutPage::startBatch()
{
    m_batchFailed = false;
    m_bloc.runStarted();
}

bool ShortcutPage::checkBatch(const QStringList& lines, bool commands, qz::VariableMap& variables)
{
    // Until a record is adopted from the Prefs page the lines are checked as this system's.
    const std::string os = m_showPrefs ? m_record->os : m_os.toStdString();
    variables = qz::runVariables(m_variables.values(), *m_record);
    const std::string problems = checkCommandLines(toStdStrings(lines), os, variables, commands);
    if (!problems.empty()) {
        m_console->writeLine(qz::maskPasswords("e, check cmd, " + problems));
        return false;
    }
    return true;
}

void ShortcutPage::runCommandLinesFromPage(const QStringList& shownLines)
{
    if (m_bloc.refuseWhileRunning())
        return;
    // The page's lines of the chosen action are made again from the path box, the record and the
    // home of this run, so what runs is what the page shows now.
    const bool ownLines = m_linesAction && shownLines == m_commandLines;
    const QStringList lines = ownLines ? rebuildCommandLines() : shownLines;
    qz::VariableMap variables;
    if (!checkBatch(lines, true, variables))
        return;
    const std::string directories = qz::checkConfigDirectories(*m_record, m_variables.values());
    if (!directories.empty()) {
        m_console->writeLine("e, check dir, " + directories);
        return;
    }
    m_bloc.clearConsole();
    if (ownLines)
        notePasswordLeftOut();
    RunThreads& runner = m_bloc.runner();
    QPointer<ShortcutPage> self(this);
    QPointer<ShortcutBloc> bloc(&m_bloc);
    // The callbacks come on the worker thread; they are handed to the UI thread through the runner,
    // which outlives its workers, and dropped there when the page has gone.
    auto post = [&runner, self](std::function<void(ShortcutPage&)> step) {
        QMetaObject::invokeMethod(
            &runner,
            [self, step = std::move(step)] {
                if (self)
                    guarded(QStringLiteral("shortcutPage.batch"), [&] { step(*self); });
            },
            Qt::QueuedConnection);
    };
    startBatch();
    runner.start([&runner, lines = toStdStrings(lines), variables, ownNames = qz::namesOf(m_record->define),
                  errexit = m_record->errexit, buffer = m_console->buffer(), post, bloc,
                  environment = qz::runEnvironment(m_variables.values(), *m_record)] {
        qz::ConsoleBufferLogger buffered(buffer);
        // The console shows the lines ("i, cmd:", "i, run:") with their archive passwords hidden.
        qz::PasswordMaskingLogger console(buffered);
        qz::ExitStatus status;
        qz::CommandLineCallbacks callbacks{
            [post](const std::string& line) {
                post([line](ShortcutPage& page) { page.onRunProgress(QString::fromStdString(line)); });
            },
            [post](const std::string&) { post([](ShortcutPage& page) { page.failRun(); }); },
            [post] { post([](ShortcutPage& page) { page.finishRun(); }); }};
        try {
            qz::runCommandLines(lines, variables, console, errexit, callbacks, status, &ownNames, environment);
        } catch (const std::exception& error) {
            console.errorLine(std::string("e, ") + error.what());
            post([](ShortcutPage& page) {
                page.failRun();
                page.finishRun();
            });
        }
        // The holder counts the batch as working until here, also when the page has gone.
        QMetaObject::invokeMethod(
            &runner,
            [bloc] {
                if (bloc)
                    bloc->runEnded();
            },
            Qt::QueuedConnection);
    });
}

void ShortcutPage::runScriptLinesFromPage(const QStringList& lines)
{
    if (m_bloc.refuseWhileRunning())
        return;
    qz::VariableMap variables;
    if (!checkBatch(lines, false, variables))
        return;
    m_bloc.clearConsole();
    QPointer<ShortcutPage> self(this);
    QPointer<ShortcutBloc> bloc(&m_bloc);
    ScriptLines run;
    run.lines = toStdStrings(lines);
    run.variables = variables;
    run.ownNames = qz::namesOf(m_record->define);
    run.environment = qz::runEnvironment(m_variables.values(), *m_record);
    // The logger must outlive the run: it is kept by the run's end callback.
    auto masked = std::make_shared<qz::PasswordMaskingLogger>(*m_console);
    run.logger = masked.get();
    auto status = std::make_shared<qz::ExitStatus>();
    run.exitStatus = status.get();
    run.errexit = m_record->errexit;
    run.workingDirectory = m_services.appConfig.documentsBaseDir();
    run.callbacks.onLine = [self](const std::string& line) {
        if (self)
            self->onRunProgress(QString::fromStdString(line));
    };
    run.callbacks.onError = [self](const std::string&) {
        if (self)
            self->failRun();
    };
    run.callbacks.onDone = [self] {
        if (self)
            self->finishRun();
    };
    // The console outlives the page, so a run left behind still writes into it; the holder counts
    // the batch as working until its end, also when the page has gone.
    startBatch();
    qv::runScriptLines(*m_services.platform.programRunner, std::move(run),
                       [bloc, console = m_console, masked, status](std::exception_ptr) {
                           if (bloc)
                               bloc->runEnded();
                       });
}

}  // namespace qv
