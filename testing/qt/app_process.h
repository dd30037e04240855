// Runs the quarvello program as a child process for tests. An AppSandbox is one user's world: a
// home directory and a runtime directory of its own, removed when it ends; every process started
// from it sees them as HOME and XDG_RUNTIME_DIR, so two processes of one sandbox meet each other
// (a second start finds the first) and nothing touches the real user's files.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace qv::testing {

class AppProcess {
public:
    AppProcess(const QString& program, const QStringList& args, const QProcessEnvironment& environment);
    ~AppProcess();

    // Waits until standard error holds `text` (true) or the process ended or `timeout` passed.
    bool waitForError(const QString& text, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Asks the process to end (SIGTERM; on Windows, its windows are closed) and waits for its end.
    bool terminate(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits for the process to end by itself.
    bool waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // The exit code once it ended normally; -1 while it runs or when it crashed.
    int exitCode() const;
    QString standardError();
    QString standardOutput();

private:
    void collect();

    QProcess m_process;
    QString m_error;
    QString m_output;
};

class AppSandbox {
public:
    // `program` is the executable to run; the environment is the test's own with the sandbox's
    // directories and the offscreen platform (unless `platform` names another; "" leaves it unset).
    explicit AppSandbox(QString program, QString platform = QStringLiteral("offscreen"));

    QString home() const;
    QString runtimeDirectory() const;
    QProcessEnvironment& environment() { return m_environment; }

    std::unique_ptr<AppProcess> start(const QStringList& args = {});

private:
    QTemporaryDir m_root;
    QString m_program;
    QProcessEnvironment m_environment;
};

}  // namespace qv::testing
