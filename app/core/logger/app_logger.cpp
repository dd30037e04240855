/*
 * Implements the application log. Each public call checks the enabled switch and builds a LogEntry
 * for add(). add() stamps the time, keeps the entry in the bounded history under the mutex, then,
 * outside the lock, tells the observer about error and exception kinds, emits entryAdded and
 * prints a line. formatLogLine builds that line and escapes it when its text fails the engine's
 * visibility rule.
 */
#include "core/logger/app_logger.h"

#include "core/base/clock.h"
#include "core/base/uncaught.h"
#include "engine/loggers/visible_text.h"

#include <cstdio>

namespace qv {

namespace {

// Rethrows the stored exception only to learn its type: a null pointer or a thrown non-std value
// such as an int gives false.
bool holdsStdException(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception&) {
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace

AppLogger::AppLogger(AppLoggerSettings settings, const Clock& clock, ConsoleWriter console, QObject* parent)
    : QObject(parent), m_settings(settings), m_clock(clock),
      m_console(console ? std::move(console) : ConsoleWriter(writeLineToStandardError))
{
    // Registers LogEntry with Qt's type system so entryAdded can carry it through queued
    // connections and signal spies.
    qRegisterMetaType<LogEntry>();
}

AppLogger::~AppLogger() = default;

void AppLogger::critical(const QString& message)
{
    log(LogLevel::critical, LogKind::log, message);
}

void AppLogger::error(const QString& message, const QString& error, const QString& stackTrace)
{
    if (!m_settings.enabled)
        return;
    // The kind stays log, so the observer is not told of these entries even though their level is
    // error.
    add({LogLevel::error, LogKind::log, message, error, stackTrace, {}});
}

void AppLogger::warning(const QString& message)
{
    log(LogLevel::warning, LogKind::log, message);
}

void AppLogger::verbose(const QString& message)
{
    log(LogLevel::verbose, LogKind::log, message);
}

void AppLogger::info(const QString& message)
{
    log(LogLevel::info, LogKind::log, message);
}

void AppLogger::debug(const QString& message)
{
    log(LogLevel::debug, LogKind::log, message);
}

void AppLogger::log(LogLevel level, LogKind kind, const QString& message)
{
    if (!m_settings.enabled)
        return;
    add({level, kind, message, {}, {}, {}});
}

void AppLogger::handle(std::exception_ptr error, const QString& stackTrace, const QString& message)
{
    if (!m_settings.enabled)
        return;
    // Example: runtime_error("boom") gives an exception entry, a thrown 42 an error entry; both
    // are at error level.
    const LogKind kind = holdsStdException(error) ? LogKind::exception : LogKind::error;
    add({LogLevel::error, kind, message, describeException(error), stackTrace, {}});
}

void AppLogger::handle(const QString& error, const QString& stackTrace, const QString& message)
{
    if (!m_settings.enabled)
        return;
    add({LogLevel::error, LogKind::error, message, error, stackTrace, {}});
}

void AppLogger::configure(std::shared_ptr<LogObserver> observer)
{
    QMutexLocker lock(&m_lock);
    m_observer = std::move(observer);
}

std::vector<LogEntry> AppLogger::history() const
{
    QMutexLocker lock(&m_lock);
    return {m_history.begin(), m_history.end()};
}

void AppLogger::clearHistory()
{
    QMutexLocker lock(&m_lock);
    m_history.clear();
}

void AppLogger::add(LogEntry entry)
{
    // The time is read before the lock is taken, so entries from two threads may be kept slightly
    // out of time order.
    entry.time = m_clock.now();
    std::shared_ptr<LogObserver> observer;
    {
        QMutexLocker lock(&m_lock);
        // Copying the shared pointer under the lock keeps this observer alive for the call even if
        // configure() replaces it meanwhile.
        observer = m_observer;
        // The > 0 test matters: with a limit of zero the while condition below would hold even on
        // an empty deque.
        if (m_settings.useHistory && m_settings.maxHistoryItems > 0) {
            // Example: with the default limit of 1000 and 1000 kept, the oldest goes before the
            // next is pushed, so 1005 calls leave "5" to "1004".
            while (m_history.size() >= static_cast<std::size_t>(m_settings.maxHistoryItems))
                m_history.pop_front();
            m_history.push_back(entry);
        }
    }
    // The observer and the listeners run outside the lock, so they may log themselves.
    if (observer && entry.kind == LogKind::error)
        observer->onError(entry);
    else if (observer && entry.kind == LogKind::exception)
        observer->onException(entry);
    Q_EMIT entryAdded(entry);
    if (m_settings.useConsoleLogs)
        m_console(formatLogLine(entry));
}

// One line, whatever the entry's texts hold (file names, job names): shown by the engine's line rule.
QString formatLogLine(const LogEntry& entry)
{
    QString line = entry.time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" [") + levelName(entry.level) +
                   QStringLiteral("] ") + entry.message;
    if (!entry.error.isEmpty())
        line += QStringLiteral(": ") + entry.error;
    if (!entry.stackTrace.isEmpty())
        line += QStringLiteral(" (at ") + entry.stackTrace + QLatin1Char(')');
    const QByteArray bytes = line.toUtf8();
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // When the UTF-8 text fails qz::isVisible, the line is rebuilt from qz::visibleText; in the
    // tests a line break then prints as a backslash and "n". The entry keeps its texts unchanged.
    return qz::isVisible(text) ? line : QString::fromStdString(qz::visibleText(text));
}

void writeLineToStandardError(const QString& line)
{
    // The line is passed through %s, so percent signs in it are printed, not read as format
    // directives.
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

}  // namespace qv
