/*
 * Wraps QProcess for tests. Each AppProcess starts its program on construction and appends the
 * child's standard error and output to strings whenever a waiting or reading method runs. It kills
 * a still-running child on destruction. AppSandbox makes one temporary home and runtime directory
 * and an environment that points to them. start() gives that environment to each new AppProcess.
 */
#include "testing/qt/app_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace qv::testing {

AppProcess::AppProcess(const QString& program, const QStringList& args, const QProcessEnvironment& environment)
{
    m_process.setProcessEnvironment(environment);
    m_process.start(program, args);
}

AppProcess::~AppProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        // kill() is SIGKILL on Unix, and the wait is capped at 5 s.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void AppProcess::collect()
{
    // readAll drains the pipes, so the text is appended and the strings keep everything seen so
    // far.
    m_error += QString::fromUtf8(m_process.readAllStandardError());
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
}

bool AppProcess::waitForError(const QString& text, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    for (;;) {
        collect();
        if (m_error.contains(text))
            return true;
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        // Each pass waits at most 200 ms, so the loop rechecks the process state and the deadline
        // regularly.
        m_process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 200)));
    }
}

bool AppProcess::terminate(std::chrono::milliseconds timeout)
{
    m_process.terminate();
    return waitForExit(timeout);
}

bool AppProcess::waitForExit(std::chrono::milliseconds timeout)
{
    // A process that has already ended is not waited on again, but its last output is still
    // collected.
    const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(int(timeout.count()));
    collect();
    return ended;
}

int AppProcess::exitCode() const
{
    // -1 covers both a running child and one that did not exit normally.
    if (m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

QString AppProcess::standardError()
{
    collect();
    return m_error;
}

QString AppProcess::standardOutput()
{
    collect();
    return m_output;
}

AppSandbox::AppSandbox(QString program, QString platform)
    : m_program(std::move(program)), m_environment(QProcessEnvironment::systemEnvironment())
{
    QDir root(m_root.path());
    root.mkpath(QStringLiteral("home"));
    root.mkpath(QStringLiteral("runtime"));
    // A runtime directory is private to its user.
    QFile::setPermissions(runtimeDirectory(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_environment.insert(QStringLiteral("HOME"), home());
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory());
    // An empty platform removes QT_QPA_PLATFORM rather than setting it to an empty string.
    if (platform.isEmpty())
        m_environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    else
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
}

QString AppSandbox::home() const
{
    return m_root.filePath(QStringLiteral("home"));
}

QString AppSandbox::runtimeDirectory() const
{
    return m_root.filePath(QStringLiteral("runtime"));
}

std::unique_ptr<AppProcess> AppSandbox::start(const QStringList& args)
{
    return std::make_unique<AppProcess>(m_program, args, m_environment);
}

}  // namespace qv::testing
