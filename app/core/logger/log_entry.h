// One entry of the application log and the words that describe it.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace qv {

// From most to least severe.
enum class LogLevel { critical, error, warning, verbose, info, debug };

// What produced an entry. `error` and `exception` come from AppLogger::handle(); the others from the
// level calls and from the request, route and state-holder loggers.
enum class LogKind { log, error, exception, httpRequest, httpResponse, httpError, route, stateChange };

struct LogEntry {
    LogLevel level = LogLevel::info;
    LogKind kind = LogKind::log;
    QString message;
    QString error;       // the error's text, when there is one
    QString stackTrace;  // where the error was caught, when known
    QDateTime time;
};

// "critical", "error", ... as printed.
QString levelName(LogLevel level);

}  // namespace qv

Q_DECLARE_METATYPE(qv::LogEntry)
