// The one application log. Start-up, the root, the pages, the HTTP clients, the router and the state
// holders write to it; the exception guard hands it every escaped exception. While it is switched on
// an entry goes to the error observer (error and exception entries only), to the entryAdded stream,
// to a history of at most maxHistoryItems entries (the oldest goes first) and to the console. While it
// is switched off, every call returns without a trace.
#pragma once

#include "core/logger/log_entry.h"

#include <QMutex>
#include <QObject>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

class Clock;

// Told about each error and exception entry as it is logged (from the logging thread).
class LogObserver {
public:
    virtual ~LogObserver() = default;
    virtual void onError(const LogEntry& entry) = 0;
    virtual void onException(const LogEntry& entry) = 0;
};

struct AppLoggerSettings {
    bool enabled = true;
    bool useHistory = true;
    bool useConsoleLogs = true;
    int maxHistoryItems = 1000;
};

class AppLogger final : public QObject {
    Q_OBJECT
public:
    // Receives each printed line (without its end of line); the default writes to standard error.
    using ConsoleWriter = std::function<void(const QString& line)>;

    // `clock` stamps the entries and must outlive the logger.
    AppLogger(AppLoggerSettings settings, const Clock& clock, ConsoleWriter console = {}, QObject* parent = nullptr);
    ~AppLogger() override;

    bool enabled() const { return m_settings.enabled; }

    void critical(const QString& message);
    void error(const QString& message, const QString& error = {}, const QString& stackTrace = {});
    void warning(const QString& message);
    void verbose(const QString& message);
    void info(const QString& message);
    void debug(const QString& message);
    // Adds an entry of the given level and kind (the request, route and state-holder loggers use it).
    void log(LogLevel level, LogKind kind, const QString& message);

    // Adds an exception entry for a thrown std::exception, an error entry for anything else thrown.
    void handle(std::exception_ptr error, const QString& stackTrace, const QString& message = {});
    // Adds an error entry for an error known only by its text.
    void handle(const QString& error, const QString& stackTrace, const QString& message = {});

    // Installs the observer of error and exception entries; without one nothing is told.
    void configure(std::shared_ptr<LogObserver> observer);

    // The kept entries, oldest first.
    std::vector<LogEntry> history() const;
    void clearHistory();

Q_SIGNALS:
    // Each new entry, after the observer and before it is printed.
    void entryAdded(const qv::LogEntry& entry);

private:
    void add(LogEntry entry);

    const AppLoggerSettings m_settings;
    const Clock& m_clock;
    ConsoleWriter m_console;
    mutable QMutex m_lock;  // exceptions may be handled on worker threads
    std::shared_ptr<LogObserver> m_observer;
    std::deque<LogEntry> m_history;
};

// One printed line of an entry: "HH:mm:ss [level] message", then ": " and the error when there is one,
// then " (at <stack trace>)" when it is known.
QString formatLogLine(const LogEntry& entry);

// Writes one line to standard error (the debug console); the default console of the log.
void writeLineToStandardError(const QString& line);

}  // namespace qv
