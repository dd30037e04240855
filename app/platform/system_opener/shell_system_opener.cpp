/*
 * Opens a target through shellOpen from the current directory and reports the outcome on the event
 * loop; started is always true here, and exitCode carries shellOpen's answer.
 */
#ifdef _WIN32

#include "platform/system_opener/shell_system_opener.h"

#include "platform/system_opener/shell_execute.h"

#include <QDir>
#include <QMetaObject>

namespace qv {

std::unique_ptr<SystemOpener> createSystemOpener()
{
    return std::make_unique<ShellSystemOpener>();
}

void ShellSystemOpener::open(const QString& target, Done done)
{
    const OpenerExit exit{
        true, shellOpen(target.toStdWString(), QDir::toNativeSeparators(QDir::currentPath()).toStdWString())};
    // ShellExecuteW has already returned, but queuing delays `done` until after open returns, so
    // callers always get the callback from the event loop.
    QMetaObject::invokeMethod(
        this, [done = std::move(done), exit] { done(exit); }, Qt::QueuedConnection);
}

}  // namespace qv

#endif
