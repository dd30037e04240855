/*
 * Writes one marked line for each error or exception entry to its console writer; an empty writer
 * given to the constructor is replaced by the standard-error writer.
 */
#include "core/logger/app_error_observer.h"

namespace qv {

AppErrorObserver::AppErrorObserver(QString osName, AppLogger::ConsoleWriter console)
    : m_osName(std::move(osName)),
      m_console(console ? std::move(console) : AppLogger::ConsoleWriter(writeLineToStandardError))
{
}

void AppErrorObserver::onError(const LogEntry& entry)
{
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sign inside the message is
    // not substituted again.
    m_console(QStringLiteral("---AppErrorObserver--- %1 ---onError--- %2").arg(m_osName, entry.message));
}

void AppErrorObserver::onException(const LogEntry& entry)
{
    m_console(QStringLiteral("---AppErrorObserver--- %1 ---onException--- %2").arg(m_osName, entry.message));
}

}  // namespace qv
