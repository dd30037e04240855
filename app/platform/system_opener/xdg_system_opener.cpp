#ifndef _WIN32

#include "platform/system_opener/xdg_system_opener.h"

#include <QDir>
#include <QProcess>

namespace qv {

namespace {

// xdg-open reads a leading "-" as an option; a relative path that starts with one is written so
// that it cannot be.
QString argumentFor(const QString& target)
{
    return target.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + target : target;
}

}  // namespace

XdgSystemOpener::XdgSystemOpener(QString program) : m_program(std::move(program)) {}

XdgSystemOpener::~XdgSystemOpener()
{
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        delete process;
    }
}

std::unique_ptr<SystemOpener> createSystemOpener()
{
    return std::make_unique<XdgSystemOpener>();
}

void XdgSystemOpener::open(const QString& target, Done done)
{
    auto* process = new QProcess(this);
    process->setProgram(m_program);
    process->setArguments({argumentFor(target)});
    process->setWorkingDirectory(QDir::currentPath());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::finished, this, [process, done](int exitCode, QProcess::ExitStatus status) {
        process->deleteLater();
        // A crashed opener may leave exit code 0 behind; it did not hand the path over.
        done(OpenerExit{true, status == QProcess::NormalExit ? exitCode : 1});
    });
    connect(process, &QProcess::errorOccurred, this, [process, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        done(OpenerExit{false, 0});
    });
    process->start();
}

}  // namespace qv

#endif
